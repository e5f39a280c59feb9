// SPDX-License-Identifier: MIT
// The settings file as a main window keeps it, the same in both front ends:
//   create  FormCreate's part: the plan's defaults, then readcfg; the window
//           moves to the saved place when the file was read.
//   show    FormShow's part: readcfg again, just before the window first shows.
//   close   FormClose by any means: the save, then, when it fails, its error
//           box and the question whether to close without saving.
// A file that cannot be read brings the error box with a line saying where
// it will be kept; the fields show the plan as far as it was read, and the
// first save keeps the damaged file as nestora.fig.damaged before it
// replaces it.
#pragma once

#include <functional>
#include <string>

#include "number/platform_file.h"
#include "projection/desktop.h"
#include "projection/planner.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace nestora {

// The question after a failed save at close.
inline constexpr const char* CloseUnsavedTitle = "Plan not saved";
inline constexpr const char* CloseUnsavedYes = "&Close Without Saving";
inline constexpr const char* CloseUnsavedNo = "&Keep Open";

class WindowSettings {
  public:
    // The planner, the window, the desktop and the files must outlive this
    // object; the boxes are titled `title`.
    WindowSettings(Planner& planner, WindowPlace& window, Desktop& desktop,
                   SettingsLocation location, std::string title, FileSystem& files = SystemFiles());

    void create();
    void show();
    // True when the window may close: the plan was saved, or the user chose
    // to close without saving it.
    bool close();
    // The save of close() as a catch point, its error box only when
    // `mayInteract` says the user may be spoken to; false when it failed.
    bool save(const std::function<bool()>& mayInteract = {});

    const SavedPosition& saved() const { return saved_; }
    const SettingsLocation& location() const { return location_; }

  private:
    bool load();
    void write();

    Planner& planner_;
    WindowPlace& window_;
    Desktop& desktop_;
    SettingsLocation location_;
    std::string title_;
    FileSystem& files_;
    SavedPosition saved_;
    bool damaged_ = false;  // the file could not be read at start-up
};

}  // namespace nestora
