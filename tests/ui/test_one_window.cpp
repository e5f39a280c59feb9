// SPDX-License-Identifier: MIT
// One window per settings file, and the signals that close it: a later start
// on the same file asks the first to show itself instead of opening a second
// window on the same plan; SIGTERM, SIGHUP and SIGINT close the window as its
// close box does, from the message loop.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "settings/instance_lock.h"
#include "settings/settings_location.h"
#include "support/scoped_environment.h"
#include "ui/close_signals.h"
#include "ui/program.h"
#include "ui/qt_test_support.h"
#include "ui/single_instance.h"

namespace nestora::testing {
namespace {

// Asks from another thread, as a second process would, while this one's
// message loop answers.
bool AskFromAnotherStart(const SingleInstance& later, const std::string& document = {}) {
    std::atomic<bool> done = false;
    bool answered = false;
    std::thread asking([&] {
        answered = later.askFirstToShow(5000, document);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    asking.join();
    return answered;
}

// A client of the socket at `path` that is not a Nestora; -1 when it
// cannot connect.
int ConnectTo(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(client);
        return -1;
    }
    return client;
}

int OpenDescriptors() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator()));
}

double ProcessSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// True once the other side has closed `client`: a read finds the end at once.
bool ClosedByTheOtherSide(int client) {
    pollfd readable{client, POLLIN, 0};
    if (::poll(&readable, 1, 0) != 1) return false;
    char byte = 0;
    return ::recv(client, &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(OneWindow, ALaterStartOnTheSameFileAsksTheFirstToShow) {
    App();
    QTemporaryDir runtime;
    const std::string plan = runtime.filePath("plan/nestora.fig").toStdString();
    SingleInstance first(plan, runtime.path());
    ASSERT_TRUE(first.first());
    int shown = 0;
    std::vector<std::string> documents;
    first.onShowRequest([&](const std::string& document) {
        ++shown;
        documents.push_back(document);
    });

    const SingleInstance later(plan, runtime.path());
    EXPECT_FALSE(later.first());
    EXPECT_TRUE(AskFromAnotherStart(later));
    EXPECT_EQ(shown, 1);
    // A later start on a plan document hands it over, its path made whole
    // and byte for byte, whether or not its name is text.
    EXPECT_TRUE(AskFromAnotherStart(later, "retire ü\n%.nestora"));
    EXPECT_TRUE(AskFromAnotherStart(later, "/plans/caf\xe9 \xff.nestora"));
    const std::string here = QFile::encodeName(QDir::currentPath()).toStdString();
    EXPECT_EQ(documents, (std::vector<std::string>{"", here + "/retire ü\n%.nestora",
                                                   "/plans/caf\xe9 \xff.nestora"}));

    // Another settings file has a window of its own.
    const SingleInstance other(runtime.filePath("other/nestora.fig").toStdString(), runtime.path());
    EXPECT_TRUE(other.first());
    EXPECT_EQ(InstanceName(plan),
              InstanceName(runtime.filePath("plan/./nestora.fig").toStdString()))
        << "one file, one name";
}

TEST(OneWindow, TheLockGoesWithTheFirstAndNobodyAnswersForAFileWithoutOne) {
    App();
    QTemporaryDir runtime;
    const std::string plan = runtime.filePath("nestora.fig").toStdString();
    {
        const SingleInstance first(plan, runtime.path());
        ASSERT_TRUE(first.first());
    }
    const SingleInstance next(plan, runtime.path());
    EXPECT_TRUE(next.first()) << "the first has ended, so the next start runs the window";
    const SingleInstance later(plan, runtime.path());
    ASSERT_FALSE(later.first());
    EXPECT_EQ(later.holder(), static_cast<long>(::getpid()));
    // A lock whose owner never listens: the later start gives up in time.
    QTemporaryDir elsewhere;
    const InstanceLock silent(
        QFile::encodeName(elsewhere.filePath(InstanceName(plan) + ".lock")).toStdString());
    ASSERT_EQ(silent.state(), InstanceLock::State::Ours);
    const SingleInstance unanswered(plan, elsewhere.path());
    ASSERT_FALSE(unanswered.first());
    EXPECT_TRUE(unanswered.problem().empty());
    EXPECT_FALSE(unanswered.askFirstToShow(300));
}

// Whatever else reaches the socket (a connection that says nothing, or
// something other than the request) is closed without showing the window,
// and the first still answers the next start.
TEST(OneWindow, StrayConnectionsNeitherShowTheWindowNorStopTheAnswers) {
    App();
    QTemporaryDir runtime;
    const std::string plan = runtime.filePath("nestora.fig").toStdString();
    SingleInstance first(plan, runtime.path());
    ASSERT_TRUE(first.first());
    int shown = 0;
    first.onShowRequest([&shown](const std::string&) { ++shown; });
    const QByteArray socketPath =
        QFile::encodeName(runtime.filePath(InstanceName(plan) + ".socket"));
    for (const std::string_view said :
         {std::string_view{}, std::string_view{"open\n"}, std::string_view{"sh"},
          std::string_view{"showing more\n"}}) {
        SCOPED_TRACE(std::string(said));
        const int stray = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(),
                    static_cast<std::size_t>(socketPath.size()));
        ASSERT_EQ(::connect(stray, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::write(stray, said.data(), said.size()), static_cast<ssize_t>(said.size()));
        QTest::qWait(50);
        ::close(stray);
    }
    EXPECT_EQ(shown, 0);
    const SingleInstance later(plan, runtime.path());
    EXPECT_TRUE(AskFromAnotherStart(later));
    EXPECT_EQ(shown, 1);
}

// Half a line that never ends ("sho", the sender gone or waiting): the
// window neither spins on it nor keeps its descriptor, and a sender that
// waits is cut off after a short time.
TEST(OneWindow, HalfALineIsDroppedWithoutSpinningOrKeepingItsDescriptor) {
    App();
    QTemporaryDir runtime;
    const std::string plan = runtime.filePath("nestora.fig").toStdString();
    SingleInstance first(plan, runtime.path());
    ASSERT_TRUE(first.first());
    const QString socket = runtime.filePath(InstanceName(plan) + ".socket");
    QCoreApplication::processEvents();
    const int before = OpenDescriptors();

    const int gone = ConnectTo(socket);
    ASSERT_GE(gone, 0);
    ASSERT_EQ(::write(gone, "sho", 3), 3);
    ::close(gone);
    const int waiting = ConnectTo(socket);
    ASSERT_GE(waiting, 0);
    ASSERT_EQ(::write(waiting, "sho", 3), 3);

    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = ProcessSeconds();
    bool cutOff = false;
    while (wall.elapsed() < 4000 && !cutOff) {
        QTest::qWait(20);
        cutOff = ClosedByTheOtherSide(waiting);
    }
    const double cpu = ProcessSeconds() - cpuBefore;
    EXPECT_TRUE(cutOff) << "the waiting sender was never cut off";
    EXPECT_LT(cpu, 0.25 * static_cast<double>(wall.elapsed()) / 1000)
        << "the loop spent " << cpu << " s of processor in " << wall.elapsed() << " ms";
    ::close(waiting);
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenDescriptors(), before) << "a descriptor of a dropped connection was kept";

    const SingleInstance later(plan, runtime.path());
    EXPECT_TRUE(AskFromAnotherStart(later));
}

// A lock file with nobody behind it (left empty by a crash, say) is no
// reason to refuse the window; one that cannot be used at all is named at
// once, with what to do, instead of being waited on.
TEST(OneWindow, AnEmptyLockLeftBehindIsTakenOverAndABrokenOneIsNamedAtOnce) {
    App();
    QTemporaryDir runtime;
    const std::string plan = runtime.filePath("nestora.fig").toStdString();
    const QString lockPath = runtime.filePath(InstanceName(plan) + ".lock");
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    {
        const SingleInstance first(plan, runtime.path());
        EXPECT_TRUE(first.first());
        EXPECT_TRUE(first.problem().empty());
    }
    ASSERT_TRUE(QFile::remove(lockPath));
    ASSERT_TRUE(QDir(runtime.path()).mkdir(InstanceName(plan) + ".lock"));
    const SingleInstance broken(plan, runtime.path());
    EXPECT_FALSE(broken.first());
    EXPECT_NE(broken.problem().find(lockPath.toStdString()), std::string::npos) << broken.problem();
    EXPECT_NE(broken.problem().find("remove it"), std::string::npos) << broken.problem();
}

// Without a runtime folder the lock and the socket go to a folder of the
// user's own, never straight into the shared temporary folder, whatever
// another user left there.
TEST(OneWindow, WithoutARuntimeFolderTheLockAndSocketStayOutOfTheSharedFolder) {
    App();
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    // What another user plants where a runtime folder would go.
    for (const QString& planted :
         {"runtime-" + qEnvironmentVariable("USER", "root"), QString("runtime-root")}) {
        const QByteArray path = QFile::encodeName(shared.filePath(planted));
        ::mkdir(path.constData(), 0777);
        ::chmod(path.constData(), 0777);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
        }
    }
    const ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", nullptr);
    const ScopedEnvironment temporary("TMPDIR", QFile::encodeName(shared.path()).constData());
    const std::string plan = shared.filePath("nestora.fig").toStdString();
    {
        const SingleInstance first(plan);
        EXPECT_TRUE(first.first());
        for (const QString& name : QDir(shared.path()).entryList(QDir::Files | QDir::System))
            EXPECT_FALSE(name.startsWith("nestora-"))
                << name.toStdString() << " in the shared folder";
    }
    // The folder of the user's own, planted open to everyone before the
    // user's first start: refused, and named.
    const QString own = shared.filePath(QString("nestora-%1").arg(::geteuid()));
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);
    const SingleInstance refused(plan);
    EXPECT_FALSE(refused.first());
    EXPECT_NE(refused.problem().find(own.toStdString()), std::string::npos) << refused.problem();
    EXPECT_TRUE(QDir(own).isEmpty()) << "something was made in the planted folder";
}

// The answer goes back before the window does what it was asked, so that
// a box the window then shows (a document that cannot be read, say) keeps
// nobody waiting.
TEST(OneWindow, TheWindowAnswersBeforeTheBoxItThenShows) {
    App();
    QTemporaryDir runtime;
    const std::string plan = runtime.filePath("nestora.fig").toStdString();
    SingleInstance first(plan, runtime.path());
    ASSERT_TRUE(first.first());
    std::atomic<bool> answered = false;
    bool answeredWhileTheBoxWasUp = false;
    int boxes = 0;
    first.onShowRequest([&](const std::string&) {
        ++boxes;
        // The box: a loop of its own, left once the answer has arrived (or
        // after three seconds).
        QEventLoop box;
        QTimer poll;
        QElapsedTimer up;
        up.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (answered || up.elapsed() > 3000) box.quit();
        });
        poll.start(10);
        box.exec();
        answeredWhileTheBoxWasUp = answered;
    });
    const SingleInstance later(plan, runtime.path());
    std::atomic<bool> done = false;
    std::thread asking([&] {
        answered = later.askFirstToShow(5000, "bad.nestora");
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    asking.join();
    EXPECT_TRUE(answered);
    QTRY_COMPARE(boxes, 1);
    EXPECT_TRUE(answeredWhileTheBoxWasUp);
}

class ClosingWindow : public QWidget {
  public:
    int closes = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

TEST(CloseOnSignals, TermHangUpAndInterruptCloseTheWindowFromTheLoop) {
    App();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ClosingWindow window;
        window.show();
        const CloseOnSignals closing(window);
        ASSERT_TRUE(closing.ready());
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(window.closes, 0) << "nothing is done inside the handler";
        QTRY_COMPARE(window.closes, 1);
        EXPECT_FALSE(window.isVisible());
    }
}

// A close whose save failed: its boxes hold the window in a loop of their
// own until someone answers them.
struct WindowWithBoxes : QWidget {
    bool loopLeft = false;
    void closeEvent(QCloseEvent* event) override {
        QEventLoop boxes;
        // The second request comes while the boxes are up.
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        boxes.exec();
        loopLeft = true;
        event->ignore();
    }
};

TEST(CloseOnSignals, ASecondSignalWhileTheBoxesAreUpEndsTheProgram) {
    App();
    WindowWithBoxes window;
    window.show();
    const CloseOnSignals closing(window);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QTRY_VERIFY(window.loopLeft);
    EXPECT_TRUE(window.isVisible()) << "the window itself was not closed: the program ends";
    // The application was told to end, which every later loop in this process
    // would obey at once; its own loop, run and left, clears that for the
    // tests that follow.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// A settings file that cannot be read brings a box at creation and another
// before the window shows. A close signal while either is up ends the
// program after the save, the window never run.
TEST(CloseOnSignals, ASignalWhileAStartUpBoxIsUpEndsTheProgramAfterTheSave) {
    QApplication& app = App();
    QTemporaryDir runtime;
    const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR",
                                          QFile::encodeName(runtime.path()).constData());
    const std::string damaged = "20\r\n30\r\n 9.00000000000000E+0004\r\nabc\r\n";
    for (const int signalledBox : {2, 1}) {
        SCOPED_TRACE(signalledBox);
        SettingsFolder settings;
        settings.write(damaged);
        int boxes = 0;
        QWidget* seen = nullptr;
        QElapsedTimer since;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) return;
            if (box != seen) {
                seen = box;
                ++boxes;
                since.start();
                if (boxes < signalledBox) QTest::keyClick(box, Qt::Key_Return);
                if (boxes == signalledBox) std::raise(SIGTERM);
            } else if (since.elapsed() > 3000) {
                ADD_FAILURE() << "box " << boxes << " stayed up after the signal";
                box->close();
            }
        });
        poll.start(20);
        bool ran = false;
        const int status = RunNestora(app, SettingsLocation{settings.path(), {}}, [&ran](QWidget&) {
            ran = true;
            QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        });
        poll.stop();
        EXPECT_FALSE(ran) << "the window ran after the signal";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(boxes, signalledBox);
        EXPECT_NE(settings.read(), damaged) << "the plan was not saved";
        EXPECT_EQ(QFile(QString::fromStdString(settings.path() + ".damaged")).size(),
                  static_cast<qint64>(damaged.size()));
        // Told to end, every later loop would end at once; a loop run and
        // left clears that.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

}  // namespace
}  // namespace nestora::testing
