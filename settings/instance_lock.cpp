// SPDX-License-Identifier: MIT
#include "settings/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace nestora {

namespace {

// An unset variable gives nullopt, while a set but empty one gives "". IsAbsolute rejects both.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// Only a non-empty path that starts with '/' passes; "run/x" and "" do not.
bool IsAbsolute(const std::optional<std::string>& path) {
    return path.has_value() && !path->empty() && path->front() == '/';
}

// The mask keeps the permission and special bits and drops the file type, so a folder with mode
// 040755 gives "0755". The buffer holds four digits and the terminator.
std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

// The checks run in order, and the first that fails is the one reported. With lstat a link shows
// up as a link; with stat the link is followed and its target is checked. errno is read right
// after the failing call.
std::string PrivateFolderProblem(const std::string& path, bool followLink) {
    struct stat status {};
    const int result = followLink ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    const std::string keeps = "Nestora keeps its one-window lock in " + path;
    if (result != 0) return keeps + ", which cannot be used: " + std::strerror(errno) + ".";
    if (S_ISLNK(status.st_mode))
        return keeps +
               ", which is a link that nobody should have put there: remove it and start "
               "Nestora again.";
    if (!S_ISDIR(status.st_mode))
        return keeps + ", which is not a folder: remove it and start Nestora again.";
    // The owner is compared with the effective user id.
    if (status.st_uid != ::geteuid())
        return keeps + ", which belongs to another user (" + std::to_string(status.st_uid) +
               "): have it removed, or set XDG_RUNTIME_DIR to a folder of your own.";
    // Any group or other bit fails the check: mode 0750 is reported as "mode 0750".
    if ((status.st_mode & 077) != 0)
        return keeps + ", which other users may enter (mode " + Octal(status.st_mode) +
               "): make it yours alone (chmod 700 " + path + ") and start Nestora again.";
    return {};
}

InstanceFolder ChooseInstanceFolder(const std::optional<std::string>& runtimeFolder,
                                    const std::optional<std::string>& temporaryFolder) {
    if (IsAbsolute(runtimeFolder)) return {*runtimeFolder, PrivateFolderProblem(*runtimeFolder)};
    std::string base = IsAbsolute(temporaryFolder) ? *temporaryFolder : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::string folder =
        (base == "/" ? "" : base) + "/nestora-" + std::to_string(::geteuid());
    // Made here, or already there: either way it is checked as it stands,
    // never through a link.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {folder, "Nestora cannot make " + folder +
                            " for its one-window lock: " + std::strerror(errno) + "."};
    return {folder, PrivateFolderProblem(folder, false)};
}

InstanceFolder ProcessInstanceFolder() {
    return ChooseInstanceFolder(Variable("XDG_RUNTIME_DIR"), Variable("TMPDIR"));
}

// A refusal keeps any descriptor already opened, and the destructor closes it.
InstanceLock::InstanceLock(const std::string& path) : path_(path) {
    const auto refuse = [this](const std::string& why) {
        problem_ = "The lock file " + path_ + " cannot be used (" + why +
                   "): if no other Nestora is running, remove it and start Nestora again.";
        state_ = State::Refused;
    };
    // O_NOFOLLOW makes open fail on a link at the path, so the lock is refused. O_NONBLOCK keeps
    // open from waiting on a special file. A file that is created gets mode 0600.
    descriptor_ =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (descriptor_ < 0) {
        refuse(std::strerror(errno));
        return;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        refuse(std::strerror(errno));
        return;
    }
    // These checks use fstat on the open descriptor, so they apply to the very file that was
    // opened.
    if (!S_ISREG(status.st_mode)) {
        refuse("not an ordinary file");
        return;
    }
    if (status.st_uid != ::geteuid()) {
        refuse("it belongs to another user");
        return;
    }
    // EWOULDBLOCK means another process holds the lock, which gives Held with no problem text. Any
    // other failure refuses.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            state_ = State::Held;
            return;
        }
        {
            refuse(std::strerror(errno));
            return;
        }
    }
    // The file is emptied and rewritten only once the lock is ours, so a later start reads this
    // process's id. A failed write is ignored, since the id only names the holder in a message.
    state_ = State::Ours;
    // The holder's process id, for the message of a later start.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor_, pid.data(), pid.size(), 0);
    }
}

InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

// Reads at most 23 bytes into a zeroed buffer, so the text is always terminated. strtol takes the
// leading digits: "1234\n" gives 1234, while an empty file or a non-number gives 0.
long InstanceLock::holder() const {
    if (descriptor_ < 0) return 0;
    char text[24] = {};
    const ssize_t read = ::pread(descriptor_, text, sizeof text - 1, 0);
    if (read <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

}  // namespace nestora
