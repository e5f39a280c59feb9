// SPDX-License-Identifier: MIT
#include "ui/year_by_year/delayed_save.h"

namespace nestora {

namespace {

constexpr int SettleMilliseconds = 500;

}  // namespace

DelayedSave::DelayedSave(std::function<void()> save) : save_(std::move(save)) {
    timer_.setSingleShot(true);
    timer_.setInterval(SettleMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { save_(); });
}

DelayedSave::~DelayedSave() {
    if (!timer_.isActive()) return;
    try {
        save_();
    } catch (...) {
        // A settings file that cannot be written loses the last inputs only.
    }
}

}  // namespace nestora
