// SPDX-License-Identifier: MIT
// One window per settings file on Windows, as on Linux. The first start on a
// file holds a named mutex, Local\Nestora-<16 hexadecimal digits of a hash
// of the file's full path>, and a message-only window of the same name. A
// later start on the same file finds the mutex taken, finds that window,
// hands it the plan document it was started on with WM_COPYDATA (or asks
// only for the window to come to the front) and ends. The first answers as
// soon as it has copied the request and does what was asked from its message
// loop afterwards, so a box it then shows keeps nobody waiting. The mutex
// and the window go with the first's process, however it ends. Two copies
// that keep their settings in different files run side by side.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

namespace nestora::win32 {

class OneWindow {
  public:
    OneWindow(HINSTANCE instance, const std::string& settingsPath);
    ~OneWindow();
    OneWindow(const OneWindow&) = delete;
    OneWindow& operator=(const OneWindow&) = delete;

    // True when this process runs the window for the file.
    bool first() const { return first_; }

    // For a later start: asks the first to show its window and to open
    // `document` (a full path, UTF-8) when one is given; true once it has
    // answered, false when it has not within `timeoutMs`.
    bool handOver(const std::string& document, int timeoutMs) const;
    // For a later start: the first's process id, 0 when not known.
    DWORD holder() const { return holder_; }

    // For the first: `open` runs from the message loop for each request,
    // with the document asked for ("" when none); requests that came
    // before it was given wait for it.
    void onRequest(std::function<void(const std::string& document)> open);
    // A request of this process's own, answered from the message loop like
    // a later start's (the document the program was started on).
    void request(const std::string& document);

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l);
    void take(const COPYDATASTRUCT& data);
    void answerPending();

    std::wstring name_;
    HANDLE mutex_ = nullptr;
    HWND window_ = nullptr;
    bool first_ = true;
    mutable DWORD holder_ = 0;
    std::deque<std::string> pending_;
    std::function<void(const std::string& document)> open_;
};

// The full path of `path` (relative to the current folder), UTF-8.
std::string FullPath(const std::string& path);

}  // namespace nestora::win32
