// SPDX-License-Identifier: MIT
#include "win32/keyboard_focus.h"

namespace nestora::win32 {

bool KeyboardFocus::activate(HWND window, WPARAM w) {
    // Leaving keeps the focused control only if it lies in this window; otherwise the control kept
    // earlier stays.
    if (LOWORD(w) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window, focus)) control_ = focus;
        return false;
    }
    // A kept control that has since been destroyed, moved, disabled or hidden is skipped.
    if (control_ == nullptr || !::IsWindow(control_) || !::IsChild(window, control_) ||
        !::IsWindowEnabled(control_) || !::IsWindowVisible(control_))
        return false;
    ::SetFocus(control_);
    return true;
}

}  // namespace nestora::win32
