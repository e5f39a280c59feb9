// SPDX-License-Identifier: MIT
#include "win32/win32_desktop.h"

#include <shellapi.h>

#include <cctype>
#include <string>

#include "win32/wide_text.h"

namespace nestora::win32 {

namespace {

void Box(HWND owner, const std::string& title, const std::string& message, UINT icon) {
    // Without an owner the box still blocks every window of the program.
    const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    ::MessageBoxW(owner, Wide(message).c_str(), Wide(title).c_str(),
                  MB_OK | icon | modality | MB_SETFOREGROUND);
}

}  // namespace

// The window in front, when it is one of the program's; else the main one.
HWND Win32Desktop::owner() const {
    const HWND active = ::GetActiveWindow();
    if (active != nullptr) return active;
    return owner_ != nullptr && ::IsWindowVisible(owner_) ? owner_ : nullptr;
}

void Win32Desktop::warning(const std::string& message) {
    Box(owner(), "Warning", message, MB_ICONWARNING);
}

void Win32Desktop::beep() { ::MessageBeep(MB_OK); }

void Win32Desktop::errorBox(const std::string& title, const std::string& message) {
    if (::GetCapture() != nullptr) ::ReleaseCapture();
    Box(owner(), title, message, MB_ICONSTOP);
}

namespace {

// "&Close Without Saving" becomes "Yes: close without saving."
std::string Choice(const char* button, std::string name) {
    std::erase(name, '&');
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::string(button) + ": " + name + ".";
}

}  // namespace

bool Win32Desktop::ask(const std::string& title, const std::string& question,
                       const std::string& yes, const std::string& no) {
    if (::GetCapture() != nullptr) ::ReleaseCapture();
    const HWND box = owner();
    const std::string text = question + "\n\n" + Choice("Yes", yes) + "\n" + Choice("No", no);
    return ::MessageBoxW(box, Wide(text).c_str(), Wide(title).c_str(),
                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_SETFOREGROUND |
                             (box != nullptr ? MB_APPLMODAL : MB_TASKMODAL)) == IDYES;
}

void Win32Desktop::openAddress(const std::string& address) {
    ::ShellExecuteW(owner_, L"open", Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace nestora::win32
