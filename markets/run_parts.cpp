// SPDX-License-Identifier: MIT
#include "markets/run_parts.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace nestora {

void RunParts(std::int32_t parts, const std::function<void(std::int32_t)>& work) {
    // With no parts, work is never called.
    if (parts <= 0) return;
    // One slot per part, written only by that part, so no locking is needed; reading them in part
    // order raises the lowest-numbered part's error.
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
    const auto run = [&](std::int32_t part) {
        try {
            work(part);
        } catch (...) {
            errors[static_cast<std::size_t>(part)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    std::vector<std::int32_t> leftOver;
    for (std::int32_t part = 1; part < parts; ++part) {
        // A helper that fails to start throws std::system_error; its part is queued to run on this
        // thread after part 0.
        try {
            helpers.emplace_back(run, part);
        } catch (const std::system_error&) {
            leftOver.push_back(part);
        }
    }
    run(0);
    for (const std::int32_t part : leftOver) run(part);
    // Every helper is joined before any error is raised, so no thread still uses `errors` or
    // `work` once this returns.
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

std::int32_t ThreadCount(std::int32_t threads, std::size_t cells) {
    if (threads <= 0) threads = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    constexpr std::size_t CellsPerThread = 20000;
    // For example, 100,000 cells give 5 useful parts, so 8 threads become 5; anything under 20,000
    // cells gives one part.
    const auto useful = static_cast<std::int32_t>(std::max<std::size_t>(1, cells / CellsPerThread));
    return std::clamp(std::min(threads, useful), 1, 16);
}

std::int32_t PartStart(std::int32_t part, std::int32_t parts, std::int32_t count) {
    // The 64-bit product keeps count·part from overflowing. With count 10,000 and 3 parts the
    // starts are 0, 3333, 6666 and 10000, so the ranges tile every item once.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(count) * part / parts);
}

}  // namespace nestora
