// SPDX-License-Identifier: MIT
#include "settings/settings_location.h"

#ifdef _WIN32
#include <windows.h>

#include "number/platform_file_win32.h"
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <string_view>
#include <vector>

#include "number/errors.h"

namespace nestora {
namespace {

std::optional<std::string> Variable(const char* name) {
#ifdef _WIN32
    // Windows keeps the environment in wide characters: read that way, a
    // folder name outside the ANSI code page arrives whole, as UTF-8.
    const std::wstring wide = WidePath(name);
    // Asked with no buffer, the call returns the size needed including the terminating null; 0
    // means the variable is not set or could not be read, both reported as nothing.
    const DWORD size = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    // Given room, the call returns the count without the terminating null, so the resize drops the
    // one extra character that the first call counted.
    value.resize(::GetEnvironmentVariableW(wide.c_str(), value.data(), size));
    return Utf8Path(value);
#else
    // An unset variable gives nothing; a variable set to an empty value comes back as an empty
    // string, which the absolute-path checks later refuse.
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
#endif
}

std::optional<std::string> AccountHome() {
#ifdef _WIN32
    return std::nullopt;  // Windows keeps no user database of home folders
#else
    // sysconf answers -1 when the system sets no bound for an entry's strings; 16384 bytes are
    // then used instead.
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // An error from the lookup, no entry for the user, or an entry with no home folder all give
    // nothing, so ConfigFolder falls through to its last step.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr)
        return std::nullopt;
    return std::string(found->pw_dir);
#endif
}

// Only an absolute path names a folder here: a relative one would depend on
// the folder the program happens to be started from.
bool IsAbsolute(const std::optional<std::string>& path) {
    // Only a POSIX path passes: "C:\..." fails here and is checked by IsWindowsAbsolute, and an
    // empty string is refused before front() is read.
    return path.has_value() && !path->empty() && path->front() == '/';
}

// "C:\Users\me\AppData\Roaming", "C:/...", or a share's "\\server\..."
bool IsWindowsAbsolute(const std::optional<std::string>& path) {
    // Fewer than three characters can be neither "X:\" nor "\\x", and the check also keeps the
    // p[2] read below in range.
    if (!path.has_value() || path->size() < 3) return false;
    const std::string& p = *path;
    const bool drive = ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) &&
                       p[1] == ':' && (p[2] == '\\' || p[2] == '/');
    // A drive letter needs a separator after its colon, so "C:folder" is refused, while any string
    // starting with two backslashes passes.
    return drive || (p[0] == '\\' && p[1] == '\\');
}

// "/home/me/" and "/home/me" name the same folder.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The folder for per-user configuration, or nothing when none can be named.
std::optional<std::string> ConfigFolder(const HomeFolders& homes) {
    // XDG_CONFIG_HOME is taken as it stands, without "/.config"; HOME and then the user database's
    // home are tried only when it is not absolute.
    if (IsAbsolute(homes.xdgConfigHome)) return WithoutTrailingSlashes(*homes.xdgConfigHome);
    for (const auto* home : {&homes.home, &homes.accountHome}) {
        if (IsAbsolute(*home)) {
            const std::string folder = WithoutTrailingSlashes(**home);
            // "/" would give "//.config", so it is emptied first and gives "/.config"; "/home/me/"
            // becomes "/home/me/.config".
            return (folder == "/" ? "" : folder) + "/.config";
        }
    }
    // No candidate is absolute: ChooseSettingsLocation then keeps the file beside the program.
    return std::nullopt;
}

}  // namespace

HomeFolders ProcessHomeFolders() {
    // accountHome starts empty, and appData is read only on Windows, so elsewhere it stays empty
    // and the %APPDATA% branch never runs.
    HomeFolders homes{Variable("XDG_CONFIG_HOME"), Variable("HOME"), std::nullopt};
#ifdef _WIN32
    homes.appData = Variable("APPDATA");
#endif
    // The user database is consulted only when HOME cannot serve, so an absolute HOME is always
    // preferred to the account's entry.
    if (!IsAbsolute(homes.home)) homes.accountHome = AccountHome();
    return homes;
}

std::string InstalledMarkPath(const std::string& executablePath) {
    std::string mark = SettingsPath(executablePath);
    // Cuts the four characters of ".fig" off SettingsPath's result, which must therefore end in
    // ".fig"; ".../nestora.fig" becomes ".../nestora.installed".
    mark.resize(mark.size() - std::string_view(".fig").size());
    return mark + ".installed";
}

SettingsLocation ChooseSettingsLocation(const std::string& executablePath, const HomeFolders& homes,
                                        FileSystem& files) {
    const std::string beside = SettingsPath(executablePath);
    // The mark is checked first, so an installed copy skips the file beside it even when one
    // exists there.
    const bool installed = files.exists(InstalledMarkPath(executablePath));
    // An empty folder means a save never creates the program's own folder.
    if (!installed && (files.exists(beside) || files.mayCreate(beside))) return {beside, {}};
    if (IsWindowsAbsolute(homes.appData)) {
        std::string parent = *homes.appData;
        // Stops at three characters so that "C:\" keeps its separator;
        // "C:\Users\me\AppData\Roaming\" becomes "C:\Users\me\AppData\Roaming".
        while (parent.size() > 3 && (parent.back() == '\\' || parent.back() == '/'))
            parent.pop_back();
        // Only a drive root such as "C:\" can still end in a separator here, and no second one is
        // added to it.
        const char* separator = parent.back() == '\\' || parent.back() == '/' ? "" : "\\";
        const std::string folder = parent + separator + "Nestora";
        return {folder + "\\nestora.fig", folder};
    }
    const auto config = ConfigFolder(homes);
    // With no per-user folder named, the file beside the program is kept, even if it can be
    // neither found nor created.
    if (!config) return {beside, {}};
    const std::string folder = *config + "/nestora";
    return {folder + "/nestora.fig", folder};
}

void SaveSettings(const Planner& planner, const WindowPlace& window,
                  const SettingsLocation& location, FileSystem& files,
                  const std::string& keepOldAs) {
    if (!location.folder.empty()) {
        // A failure code from makeFolders is thrown before writecfg runs, so a missing folder
        // never leaves a half-written file.
        if (const auto code = files.makeFolders(location.folder)) throw EInOutError(code);
    }
    writecfg(planner, window, location.path, files, keepOldAs);
}

}  // namespace nestora
