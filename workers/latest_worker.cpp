// SPDX-License-Identifier: MIT
#include "workers/latest_worker.h"

#include <utility>

namespace nestora {

LatestWorker::LatestWorker() : thread_([this] { run(); }) {}

LatestWorker::~LatestWorker() {
    // The stop flag is set first, outside the lock, so a job already running sees it at its next
    // check while the destructor waits for it.
    stop_ = true;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // A request still waiting is dropped and never runs.
        waiting_.reset();
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t LatestWorker::submit(Job job) {
    std::uint64_t ticket;
    {
        const std::lock_guard lock(mutex_);
        // Tickets rise by one from 1, so the first submit gets 1.
        ticket = ++latest_;
        // This replaces any job still waiting; the replaced job never runs.
        waiting_ = std::move(job);
        waitingTicket_ = ticket;
    }
    wake_.notify_one();
    return ticket;
}

std::uint64_t LatestWorker::latestTicket() const {
    const std::lock_guard lock(mutex_);
    return latest_;
}

void LatestWorker::run() {
    for (;;) {
        Job job;
        std::uint64_t ticket = 0;
        {
            std::unique_lock lock(mutex_);
            // Stopping wins even when a job is waiting.
            wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
            if (stopping_) return;
            job = std::move(*waiting_);
            ticket = waitingTicket_;
            waiting_.reset();
        }
        // The job runs outside the lock, so submit can queue the next request meanwhile.
        job(ticket);
    }
}

}  // namespace nestora
