// SPDX-License-Identifier: MIT
// A window's keyboard across a box: when the window is left (a message box
// comes up over it, another window is chosen) the control that has the
// keyboard is kept, and when the window is active again that control has
// it again, as a dialog's does. Without this the window itself would take
// the keyboard back, and keys typed after OK would go nowhere.
#pragma once

#include <windows.h>

namespace nestora::win32 {

class KeyboardFocus {
  public:
    // For `window`'s WM_ACTIVATE, with its WPARAM: true when the control was
    // given the keyboard back, and the message is then handled.
    bool activate(HWND window, WPARAM w);

  private:
    HWND control_ = nullptr;
};

}  // namespace nestora::win32
