// SPDX-License-Identifier: MIT
// Where the one-window lock lives, and the lock itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/instance_lock.h"
#include "support/scratch_folder.h"

namespace nestora::testing {
namespace {

mode_t ModeOf(const std::string& path) {
    // lstat reports a link as a link rather than as its target. A failed call returns 0, so a
    // missing path has no type and no permission bits.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

std::string Own(const ScratchFolder& shared) {
    // This is the private folder's expected path: nestora- followed by the effective uid, inside
    // the shared folder.
    return shared.file("nestora-" + std::to_string(::geteuid()));
}

TEST(InstanceFolder, TheRuntimeFolderWhenItIsTheUsersAlone) {
    const ScratchFolder runtime;  // mkdtemp: 0700, the user's
    const InstanceFolder chosen = ChooseInstanceFolder(runtime.path().string(), "/nowhere");
    EXPECT_EQ(chosen.path, runtime.path().string());
    EXPECT_EQ(chosen.problem, "");

    // Once the folder is opened to group and others it is no longer the user's alone. The problem
    // must name the folder and give its mode in octal.
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0755), 0);
    const InstanceFolder open = ChooseInstanceFolder(runtime.path().string(), "/nowhere");
    EXPECT_NE(open.problem.find(runtime.path().string()), std::string::npos) << open.problem;
    EXPECT_NE(open.problem.find("0755"), std::string::npos) << open.problem;
}

// Without a runtime folder (unset, empty or relative): nestora-<uid> in the
// temporary folder, made private.
TEST(InstanceFolder, WithoutARuntimeFolderAPrivateOneIsMade) {
    const ScratchFolder shared;
    // Mode 01777 makes the folder sticky and writable by everyone, like a shared temporary folder.
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"run/user"}}) {
        // The shared folder is given with a trailing slash. The result must still equal the path
        // that shared.file builds.
        const InstanceFolder chosen = ChooseInstanceFolder(runtime, shared.path().string() + "/");
        EXPECT_EQ(chosen.path, Own(shared));
        EXPECT_EQ(chosen.problem, "");
        // Masking with 07777 keeps the special bits, so a stray setuid or sticky bit would also
        // fail the check.
        EXPECT_EQ(ModeOf(chosen.path) & 07777, 0700u);
    }
}

// What another user (or a mistake) leaves where the private folder goes is
// refused, named, and never followed or used.
TEST(InstanceFolder, APlantedFolderIsRefusedAndNamed) {
    struct Planted {
        const char* what;
        void (*plant)(const std::string& own, const ScratchFolder& shared);
        const char* said;
    };
    // The folder case calls chmod after mkdir because mkdir's mode is reduced by the umask. Each
    // case pairs what it plants with a word the problem must contain.
    const Planted cases[] = {
        {"a folder open to everyone",
         [](const std::string& own, const ScratchFolder&) {
             ::mkdir(own.c_str(), 0777);
             ::chmod(own.c_str(), 0777);
         },
         "0777"},
        {"a link to a folder of the user's",
         [](const std::string& own, const ScratchFolder& shared) {
             const std::string target = shared.file("elsewhere");
             ::mkdir(target.c_str(), 0700);
             // The link points at a private folder of the user's own. Only following the link
             // would make the planted path look acceptable.
             ASSERT_EQ(::symlink(target.c_str(), own.c_str()), 0);
         },
         "link"},
        {"a file",
         [](const std::string& own, const ScratchFolder& shared) {
             // The file's name is the last part of own, written inside shared.
             shared.write(own.substr(own.rfind('/') + 1), "");
         },
         "not a folder"},
        {"another user's folder",
         [](const std::string& own, const ScratchFolder&) {
             ::mkdir(own.c_str(), 0700);
             // Changing the owner needs root, so the loop skips this case when not running as
             // root.
             ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
         },
         "another user"},
    };
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.what);
        if (std::string(planted.said) == "another user" && ::geteuid() != 0) continue;
        const ScratchFolder shared;
        const std::string own = Own(shared);
        planted.plant(own, shared);
        // With no runtime folder given, the private folder in the shared folder is always the one
        // chosen.
        const InstanceFolder chosen = ChooseInstanceFolder(std::nullopt, shared.path().string());
        EXPECT_NE(chosen.problem.find(own), std::string::npos) << chosen.problem;
        EXPECT_NE(chosen.problem.find(planted.said), std::string::npos) << chosen.problem;
    }
}

TEST(InstanceLockFile, OneHolderAtATimeAndTheLockGoesWithIt) {
    const ScratchFolder folder;
    const std::string path = folder.file("nestora-x.lock");
    {
        const InstanceLock first(path);
        EXPECT_EQ(first.state(), InstanceLock::State::Ours);
        // While first still holds the lock, a second lock on the same file reports Held and names
        // this process's pid as the holder.
        const InstanceLock second(path);
        EXPECT_EQ(second.state(), InstanceLock::State::Held);
        EXPECT_EQ(second.holder(), static_cast<long>(::getpid()));
    }
    // Left behind, empty or not, the file holds nothing.
    folder.write("nestora-x.lock", "");
    EXPECT_EQ(InstanceLock(path).state(), InstanceLock::State::Ours);
}

TEST(InstanceLockFile, ALockFileThatCannotBeUsedIsNamedWithWhatToDo) {
    const ScratchFolder folder;
    const std::string path = folder.file("nestora-x.lock");
    // A folder stands at the lock's path, so it must be refused with a problem that names the path
    // and says to remove it.
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    const InstanceLock folderInPlace(path);
    EXPECT_EQ(folderInPlace.state(), InstanceLock::State::Refused);
    EXPECT_NE(folderInPlace.problem().find(path), std::string::npos) << folderInPlace.problem();
    EXPECT_NE(folderInPlace.problem().find("remove it"), std::string::npos);

    const std::string linked = folder.file("nestora-y.lock");
    // The link dangles. Following it would create target, which the final check shows never
    // happens.
    ASSERT_EQ(::symlink(folder.file("target").c_str(), linked.c_str()), 0);
    EXPECT_EQ(InstanceLock(linked).state(), InstanceLock::State::Refused) << "a link was followed";
    EXPECT_FALSE(std::filesystem::exists(folder.file("target")));
}

}  // namespace
}  // namespace nestora::testing
