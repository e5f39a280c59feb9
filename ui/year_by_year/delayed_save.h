// SPDX-License-Identifier: MIT
// Remembers a panel's inputs once they have settled: half a second after
// the last change, so that holding an arrow key down writes the settings
// once, and at the latest when the panel goes. A panel declares it after
// everything `save` reads, so that its last inputs are saved while it still
// holds them; a settings file that cannot be written then loses those
// inputs only.
#pragma once

#include <QTimer>
#include <functional>

namespace nestora {

class DelayedSave {
  public:
    explicit DelayedSave(std::function<void()> save);
    ~DelayedSave();
    DelayedSave(const DelayedSave&) = delete;
    DelayedSave& operator=(const DelayedSave&) = delete;

    // An input changed: save when the delay has passed without another.
    void changed() { timer_.start(); }
    // Nothing to save: the inputs are what was last saved or read.
    void cancel() { timer_.stop(); }

  private:
    QTimer timer_;
    std::function<void()> save_;
};

}  // namespace nestora
