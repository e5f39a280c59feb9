// SPDX-License-Identifier: MIT
// Reads a running Nestora window from outside, as a screen reader or a test
// tool on Windows would: finds the top-level window of the class given
// (TNestoraF by default), then prints its caption and client size and, for
// each child control, its number, class, place in its parent's client area,
// size and text (WM_GETTEXT), one control a line:
//   caption Tobrel
//   client 510 530
//   203 Edit 365 163 113 27 3
// With --file, reads instead what Explorer shows of a program file: the
// version of its properties and the strings beside it, and how many icons
// it holds, one a line:
//   version 1.0.0.0
//   ProductName Nestora
//   icons 2
// Usage: nestora_read_window.exe [CLASS]
//        nestora_read_window.exe --file PATH
#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

std::wstring TextOf(HWND window) {
    const auto length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got =
        ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    wchar_t type[64] = {};
    ::GetClassNameW(child, type, 64);
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    std::string text = Utf8(TextOf(child));
    for (char& c : text)
        if (c == '\r' || c == '\n') c = '|';
    std::printf("%d %s %ld %ld %ld %ld %s\n", ::GetDlgCtrlID(child), Utf8(type).c_str(), place.left,
                place.top, place.right - place.left, place.bottom - place.top, text.c_str());
    return TRUE;
}

// The fixed version and the US English strings of the file's version
// resource, as its Properties show them, and the count of its icons.
int ReadFile(const wchar_t* path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) {
        std::fprintf(stderr, "no version resource in %s\n", Utf8(path).c_str());
        return 1;
    }
    std::string block(size, '\0');
    if (!::GetFileVersionInfoW(path, 0, size, block.data())) return 1;
    void* value = nullptr;
    UINT length = 0;
    if (::VerQueryValueW(block.data(), L"\\", &value, &length) &&
        length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        std::printf("version %d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS),
                    LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                    LOWORD(fixed->dwFileVersionLS));
    }
    for (const wchar_t* name :
         {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription", L"CompanyName"}) {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (::VerQueryValueW(block.data(), key.c_str(), &value, &length) && length > 0)
            std::printf("%s %s\n", Utf8(name).c_str(),
                        Utf8(static_cast<const wchar_t*>(value)).c_str());
    }
    std::printf("icons %u\n", ::ExtractIconExW(path, -1, nullptr, nullptr, 0));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv);
int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--file") return ReadFile(argv[2]);
    const wchar_t* type = argc > 1 ? argv[1] : L"TNestoraF";
    HWND window = nullptr;
    for (int tries = 0; tries < 100 && window == nullptr; ++tries) {
        window = ::FindWindowW(type, nullptr);
        if (window == nullptr) ::Sleep(100);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "no window of class %s\n", Utf8(type).c_str());
        return 1;
    }
    RECT client{}, outer{};
    ::GetClientRect(window, &client);
    ::GetWindowRect(window, &outer);
    std::printf("caption %s\n", Utf8(TextOf(window)).c_str());
    std::printf("client %ld %ld\n", client.right, client.bottom);
    std::printf("outer %ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top);
    std::printf("visible %d\n", ::IsWindowVisible(window) ? 1 : 0);
    ::EnumChildWindows(window, PrintChild, 0);
    return 0;
}
