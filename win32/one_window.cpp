// SPDX-License-Identifier: MIT
#include "win32/one_window.h"

#include <cstdint>
#include <cstdio>

#include "win32/wide_text.h"

namespace nestora::win32 {

namespace {

// Message-only windows of this class are titled with name_, so FindWindowExW finds the window for
// one settings file.
constexpr wchar_t ClassName[] = L"NestoraOneWindow";
// WM_COPYDATA's dwData for a request: "NEST"; anything else is not ours.
constexpr ULONG_PTR RequestTag = 0x4E455354;
// Posted to the object's own window, so that requests are answered from the message loop.
constexpr UINT AnswerPending = WM_APP + 1;

// 64-bit FNV-1a over the UTF-16 units of the lower-cased full path: the
// same file however its name is cased, as Windows names it.
std::wstring NameOf(const std::string& settingsPath) {
    std::wstring path = Wide(FullPath(settingsPath));
    if (!path.empty()) ::CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const wchar_t unit : path) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= 0x100000001b3ULL;
    }
    // Sixteen hex digits and a terminator; the name is "Nestora-" followed by the zero-padded
    // hash.
    wchar_t digits[17] = {};
    std::swprintf(digits, 17, L"%016llx", static_cast<unsigned long long>(hash));
    return std::wstring(L"Nestora-") + digits;
}

}  // namespace

std::string FullPath(const std::string& path) {
    const std::wstring wide = Wide(path);
    // A first call with no buffer gives the size including the terminator; any failure returns the
    // path as it was given.
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return Utf8(full);
}

OneWindow::OneWindow(HINSTANCE instance, const std::string& settingsPath)
    : name_(NameOf(settingsPath)) {
    // The name lives in the session's Local namespace; an existing mutex means another start on
    // the same settings file holds it.
    mutex_ = ::CreateMutexW(nullptr, FALSE, (L"Local\\" + name_).c_str());
    // Without a mutex this process still runs its window, alone as far as
    // it can tell.
    if (mutex_ != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        first_ = false;
        return;
    }
    static const ATOM registered = [instance] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = Proc;
        type.hInstance = instance;
        type.lpszClassName = ClassName;
        return ::RegisterClassExW(&type);
    }();
    (void)registered;
    // HWND_MESSAGE makes a window that is never shown but can still be found by its class and
    // title.
    window_ = ::CreateWindowExW(0, ClassName, name_.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, this);
}

OneWindow::~OneWindow() {
    if (window_ != nullptr) ::DestroyWindow(window_);
    if (mutex_ != nullptr) ::CloseHandle(mutex_);
}

// Polls every 50 ms for the first start's window until the deadline; holder_ keeps that window's
// process id for holder().
bool OneWindow::handOver(const std::string& document, int timeoutMs) const {
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    HWND first = nullptr;
    // A first that is still starting is given the time to make its window.
    while ((first = ::FindWindowExW(HWND_MESSAGE, nullptr, ClassName, name_.c_str())) == nullptr) {
        if (::GetTickCount64() >= end) return false;
        ::Sleep(50);
    }
    ::GetWindowThreadProcessId(first, &holder_);
    // This start has the foreground; the first may take it for its window.
    if (holder_ != 0) ::AllowSetForegroundWindow(holder_);
    COPYDATASTRUCT data{};
    data.dwData = RequestTag;
    // The path goes as its UTF-8 bytes without a terminator; take rebuilds it from cbData, and an
    // empty path asks only for the window to come to the front.
    data.cbData = static_cast<DWORD>(document.size());
    data.lpData = const_cast<char*>(document.data());
    const ULONGLONG now = ::GetTickCount64();
    // With 4980 ms of a 5000 ms limit spent finding the window, the send gets 20 ms; once past the
    // limit, it gets 1 ms.
    const UINT wait = now < end ? static_cast<UINT>(end - now) : 1;
    DWORD_PTR answer = 0;
    // True only when the first start answered TRUE in time; a hung first start, or one that
    // refuses the request, gives false.
    return ::SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_ABORTIFHUNG, wait, &answer) != 0 &&
           answer == TRUE;
}

void OneWindow::onRequest(std::function<void(const std::string& document)> open) {
    open_ = std::move(open);
    // Requests queued before the callback was set are answered once it is.
    if (!pending_.empty() && window_ != nullptr) ::PostMessageW(window_, AnswerPending, 0, 0);
}

void OneWindow::request(const std::string& document) {
    pending_.push_back(document);
    // Posting rather than opening here lets Proc answer WM_COPYDATA at once, while the sending
    // start is still waiting.
    if (window_ != nullptr) ::PostMessageW(window_, AnswerPending, 0, 0);
}

void OneWindow::take(const COPYDATASTRUCT& data) {
    std::string document;
    if (data.cbData > 0 && data.lpData != nullptr)
        document.assign(static_cast<const char*>(data.lpData), data.cbData);
    request(document);
}

void OneWindow::answerPending() {
    // Each request is popped before it is opened, so one added while opening is handled in the
    // same pass.
    while (open_ && !pending_.empty()) {
        const std::string document = pending_.front();
        pending_.pop_front();
        open_(document);
    }
}

LRESULT CALLBACK OneWindow::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<OneWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<OneWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(l);
        // A request holds a path, at most 32767 UTF-16 units as UTF-8.
        if (data == nullptr || data->dwData != RequestTag || data->cbData > 3 * 32767) return FALSE;
        self->take(*data);
        return TRUE;
    }
    if (self != nullptr && message == AnswerPending) {
        self->answerPending();
        return 0;
    }
    return ::DefWindowProcW(window, message, w, l);
}

}  // namespace nestora::win32
