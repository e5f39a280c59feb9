// SPDX-License-Identifier: MIT
// Where the one-window check keeps its lock and socket, and the lock itself
// (POSIX only).
//
// The folder belongs to the user and to nobody else: owned by the user,
// with no permission for the group or others. $XDG_RUNTIME_DIR when it is
// set (the session's own folder, /run/user/1000); without it, the folder
// nestora-<uid> in the temporary folder ($TMPDIR, else /tmp), made with mode
// 0700 when missing. A folder that fails the check (another user's, one
// open to others, a link planted in its place) is never used, nor followed:
// the caller refuses to start and says which folder and what to do.
//
// The lock is an advisory lock (flock) on a file in that folder. It goes
// with its process, however that process ends, so a lock file left behind,
// empty or not, holds nothing; the file keeps the process id of its holder
// only to name it in a message.
#pragma once

#include <optional>
#include <string>

namespace nestora {

struct InstanceFolder {
    std::string path;
    std::string problem;  // empty when the folder may be used
};

// The folder for `runtimeFolder` ($XDG_RUNTIME_DIR) or, when that is unset,
// empty or not absolute, nestora-<uid> in `temporaryFolder` ($TMPDIR, "/tmp"
// when that is unset, empty or not absolute).
InstanceFolder ChooseInstanceFolder(const std::optional<std::string>& runtimeFolder,
                                    const std::optional<std::string>& temporaryFolder);
// The same from the process's environment.
InstanceFolder ProcessInstanceFolder();
// `path` as it stands: a folder (a link to one is followed only when
// `followLink`), the user's, closed to everyone else. Empty when it is;
// otherwise what is wrong and what to do, for a person.
std::string PrivateFolderProblem(const std::string& path, bool followLink = true);

class InstanceLock {
  public:
    enum class State {
        Ours,     // this process holds the lock
        Held,     // another process holds it
        Refused,  // the lock file cannot be used: problem() says why
    };

    // Tries once to take the lock at `path`; never waits.
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }
    // For a lock held by another: the process id its file names, 0 when it
    // names none.
    long holder() const;

  private:
    std::string path_;
    int descriptor_ = -1;
    State state_ = State::Refused;
    std::string problem_;
};

}  // namespace nestora
