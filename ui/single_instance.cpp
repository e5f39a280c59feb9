// SPDX-License-Identifier: MIT
#include "ui/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "settings/instance_lock.h"

namespace nestora {

namespace {

// What a later start sends, and what the first answers once it has shown.
constexpr std::string_view ShowRequest = "show\n";
constexpr std::string_view Shown = "shown\n";
// Or "open ", the plan document's absolute path percent-encoded (so that it
// holds no line end), and a line end.
constexpr std::string_view OpenRequest = "open ";
constexpr std::size_t LongestRequest = 8192;
// Connections waiting for their line at one time; more are closed at once.
constexpr int MostPending = 16;

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool IsRequest(const std::string& line) {
    return line == ShowRequest ||
           (line.starts_with(OpenRequest) && line.size() > OpenRequest.size() + 1);
}

// `path` made absolute, byte for byte: a file name need not be text.
std::string AbsolutePath(const std::string& path) {
    if (path.starts_with('/')) return path;
    return Native(QDir::currentPath()) + "/" + path;
}

// The socket's address, or nothing for a path longer than an address holds.
std::optional<sockaddr_un> AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return address;
}

int StreamSocket(int flags) { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0); }

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::send(descriptor, text.data(), text.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads up to the first end of line, or what came before the other side
// closed, waiting no later than `deadline`.
std::string ReadLine(int descriptor, const QDeadlineTimer& deadline) {
    std::string line;
    char c = 0;
    while (line.empty() || line.back() != '\n') {
        pollfd readable{descriptor, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t read = ::recv(descriptor, &c, 1, 0);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        line += c;
    }
    return line;
}

// One connection until its line has come: read as it arrives, never
// peeked at twice, and given up (closed) when the sender goes first, sends
// more than a request holds, or takes longer than RequestTimeMs.
class PendingRequest : public QObject {
  public:
    // `done` runs with a request's line once it has been answered and the
    // connection closed; `gone` when the connection closes, answered or not.
    PendingRequest(int descriptor, std::function<void(const std::string& line)> done,
                   std::function<void()> gone, QObject* parent)
        : QObject(parent),
          descriptor_(descriptor),
          done_(std::move(done)),
          gone_(std::move(gone)),
          readable_(descriptor, QSocketNotifier::Read, this) {
        connect(&readable_, &QSocketNotifier::activated, this, &PendingRequest::read);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { finish(); });
        timer_.start(RequestTimeMs);
    }
    ~PendingRequest() override { close(); }

  private:
    void read() {
        char chunk[512];
        for (;;) {
            const ssize_t got = ::recv(descriptor_, chunk, sizeof chunk, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (got <= 0) return finish();  // gone before the line ended
            line_.append(chunk, static_cast<std::size_t>(got));
            if (const std::size_t end = line_.find('\n'); end != std::string::npos) {
                line_.resize(end + 1);
                return finish(true);
            }
            if (line_.size() > LongestRequest) return finish();
        }
    }
    // Answered first: whatever the window then does (a box among it) keeps
    // the sender waiting no longer. A sender that has gone has been told
    // nothing, and nothing is done.
    void finish(bool whole = false) {
        if (descriptor_ < 0) return;
        timer_.stop();
        const bool answered = whole && IsRequest(line_) && WriteAll(descriptor_, Shown);
        close();
        deleteLater();
        if (answered) done_(line_);
    }
    void close() {
        if (descriptor_ < 0) return;
        readable_.setEnabled(false);
        ::close(descriptor_);
        descriptor_ = -1;
        gone_();
    }

    int descriptor_;
    std::function<void(const std::string& line)> done_;
    std::function<void()> gone_;
    QSocketNotifier readable_;
    QTimer timer_;
    std::string line_;
};

}  // namespace

QString InstanceName(const std::string& settingsPath) {
    const QString absolute = QFileInfo(QFile::decodeName(settingsPath.c_str())).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(absolute), QCryptographicHash::Sha256);
    return "nestora-" + QString::fromLatin1(hash.toHex().left(16));
}

SingleInstance::SingleInstance(const std::string& settingsPath, const QString& folder) {
    const InstanceFolder where =
        folder.isEmpty() ? ProcessInstanceFolder()
                         : InstanceFolder{Native(folder), PrivateFolderProblem(Native(folder))};
    if (!where.problem.empty()) {
        problem_ = where.problem;
        return;
    }
    const QDir dir(QFile::decodeName(where.path.c_str()));
    const QString name = InstanceName(settingsPath);
    socketPath_ = dir.filePath(name + ".socket");
    lock_ = std::make_unique<InstanceLock>(Native(dir.filePath(name + ".lock")));
    if (lock_->state() == InstanceLock::State::Refused) problem_ = lock_->problem();
    if (lock_->state() != InstanceLock::State::Ours) return;
    first_ = true;
    // Without the socket this process still runs the window; a later start
    // cannot reach it and says so.
    listen();
}

SingleInstance::~SingleInstance() {
    if (listening_ < 0) return;
    ::close(listening_);
    QFile::remove(socketPath_);
}

long SingleInstance::holder() const { return lock_ ? lock_->holder() : 0; }

void SingleInstance::listen() {
    const std::optional<sockaddr_un> address = AddressOf(socketPath_);
    if (!address) return;
    const int descriptor = StreamSocket(SOCK_NONBLOCK);
    if (descriptor < 0) return;
    // The lock is ours, so a socket file left behind is nobody's.
    QFile::remove(socketPath_);
    const QByteArray path = QFile::encodeName(socketPath_);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, 8) != 0) {
        ::close(descriptor);
        return;
    }
    listening_ = descriptor;
    auto* incoming = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &SingleInstance::answer);
}

void SingleInstance::answer() {
    for (;;) {
        const int connection =
            ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR) continue;
            return;  // none waiting (EAGAIN), or one that left already
        }
        if (pending_ >= MostPending) {
            ::close(connection);
            continue;
        }
        ++pending_;
        new PendingRequest(
            connection, [this](const std::string& line) { take(line); }, [this] { --pending_; },
            this);
    }
}

void SingleInstance::take(const std::string& line) {
    const QByteArray document =
        line == ShowRequest ? QByteArray()
                            : QByteArray::fromPercentEncoding(QByteArray(
                                  line.data() + OpenRequest.size(),
                                  static_cast<qsizetype>(line.size() - OpenRequest.size() - 1)));
    if (show_) show_(document.toStdString());
}

bool SingleInstance::askFirstToShow(int timeoutMs, const std::string& document) const {
    const std::string request = document.empty()
                                    ? std::string(ShowRequest)
                                    : std::string(OpenRequest) +
                                          QByteArray::fromStdString(AbsolutePath(document))
                                              .toPercentEncoding()
                                              .toStdString() +
                                          "\n";
    const QDeadlineTimer deadline(timeoutMs);
    const std::optional<sockaddr_un> address = AddressOf(socketPath_);
    while (address && !deadline.hasExpired()) {
        const int descriptor = StreamSocket(0);
        if (descriptor < 0) return false;
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) ==
            0) {
            const bool answered =
                WriteAll(descriptor, request) && ReadLine(descriptor, deadline) == Shown;
            ::close(descriptor);
            return answered;
        }
        ::close(descriptor);
        QThread::msleep(50);  // the first is still starting
    }
    return false;
}

}  // namespace nestora
