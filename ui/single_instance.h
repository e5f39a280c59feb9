// SPDX-License-Identifier: MIT
// One running Nestora per settings file. The first process to start on a
// file takes a lock named after the file (settings/instance_lock.h: in a
// folder of the user's alone) and listens on a local (Unix domain) socket
// of the same name; a later start on the same file finds the lock taken,
// asks the first over the socket to bring its window to the front (and to
// open the plan document it was started on), and ends. Two copies of the
// program that keep their settings in different files run side by side.
//
// A request is one line ("show", or "open" and a document), read whole
// within RequestTimeMs of the connection or dropped. The first answers
// "shown" as soon as it has the line, before it does what was asked, so a
// box that the window then shows keeps nobody waiting.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "settings/one_window.h"

namespace nestora {

class InstanceLock;

// How long the first waits for a request's line once a connection is made
// (a later start waits HandOverWaitMs for its answer).
inline constexpr int RequestTimeMs = 1000;

// The name the lock and the socket share for a settings file:
// "nestora-" followed by 16 hexadecimal digits of a hash of its absolute path.
QString InstanceName(const std::string& settingsPath);

class SingleInstance : public QObject {
  public:
    // Takes the lock for `settingsPath` when it is free, in `folder` (by
    // default ProcessInstanceFolder()), which must be the user's alone.
    explicit SingleInstance(const std::string& settingsPath, const QString& folder = {});
    ~SingleInstance() override;

    // True when this process runs the window for the file.
    bool first() const { return first_; }
    // Why no window may run for the file (the folder or the lock file cannot
    // be used), with what to do; empty when one may.
    const std::string& problem() const { return problem_; }
    // For a later start: the process id of the first, 0 when unknown.
    long holder() const;
    // For the first: `show` runs (in the message loop) each time a later
    // start asks for the window, with the absolute path of the plan
    // document that start was given ("" when none), as the bytes the
    // system knows it by.
    void onShowRequest(std::function<void(const std::string& document)> show) {
        show_ = std::move(show);
    }
    // For a later start: asks the first to show its window and to open
    // `document` when one is given; true once it has answered, false when
    // it has not within `timeoutMs` (a first that is still starting is
    // given that time to begin listening).
    bool askFirstToShow(int timeoutMs = HandOverWaitMs, const std::string& document = {}) const;

  private:
    void listen();
    void answer();
    void take(const std::string& line);

    QString socketPath_;
    std::unique_ptr<InstanceLock> lock_;
    std::string problem_;
    bool first_ = false;
    int listening_ = -1;  // the socket's descriptor, or -1 without one
    int pending_ = 0;     // connections whose line has not come yet
    std::function<void(const std::string& document)> show_;
};

}  // namespace nestora
