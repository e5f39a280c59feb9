// SPDX-License-Identifier: MIT
#include "settings/window_settings.h"

#include <utility>

#include "projection/catch_point.h"

namespace nestora {

WindowSettings::WindowSettings(Planner& planner, WindowPlace& window, Desktop& desktop,
                               SettingsLocation location, std::string title, FileSystem& files)
    : planner_(planner),
      window_(window),
      desktop_(desktop),
      location_(std::move(location)),
      title_(std::move(title)),
      files_(files) {}

bool WindowSettings::load() {
    // LoadShowingPlan returns false when the file could not be read; it is given the note about
    // where the damaged copy will be kept.
    const bool read = LoadShowingPlan(planner_, saved_, window_, location_.path, desktop_, title_,
                                      DamagedCopyNote(location_.path), files_);
    // A failed read sets the flag, and no successful read ever clears it; only write() does.
    if (!read) damaged_ = true;
    return read;
}

void WindowSettings::create() {
    // The defaults come first, so anything the file does not set keeps the designed plan's value.
    planner_.plan = DefaultPlan();
    if (load()) {
        // The window moves only after a successful read; otherwise it stays where it was.
        window_.setTop(saved_.SavedTop);
        window_.setLeft(saved_.SavedLeft);
    }
}

void WindowSettings::show() { load(); }

void WindowSettings::write() {
    SaveSettings(planner_, window_, location_, files_,
                 damaged_ ? DamagedCopyPath(location_.path) : std::string());
    // SaveSettings throws on failure and skips this line, so the damaged copy is still kept by
    // whichever save succeeds first.
    damaged_ = false;
}

bool WindowSettings::save(const std::function<bool()>& mayInteract) {
    // RunCaught turns an exception from write() into the error box and a false result.
    return RunCaught(
        desktop_, title_, [this] { write(); }, mayInteract);
}

bool WindowSettings::close() {
    // save() runs first; only when it fails is the user asked, and the window closes only if ask
    // returns true.
    return save() ||
           desktop_.ask(CloseUnsavedTitle,
                        "Your plan could not be saved in " + location_.path +
                            ".\n\nClose Nestora without saving it? What you changed since it "
                            "was last saved will be lost.",
                        CloseUnsavedYes, CloseUnsavedNo);
}

}  // namespace nestora
