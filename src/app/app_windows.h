#pragma once
// Start-up: the application state is set up, then every window is created once, in a fixed order.
#include <filesystem>
#include <memory>
#include <string>

#include "app/UVelmarioneFirmWare.h"

struct AppWindows {
    // Owns every dialog: they are its children.
    std::unique_ptr<TFVelmarioneFirmWare> main;
    // The settings file's parser text when it is not well-formed (the defaults are used); empty otherwise.
    std::string settings_error;
};

// Runs start_up on `program_folder` and the folders that open_data_folders gives for it, creates the
// main window (which creates New Configuration, Open Configuration, About and Software Options after
// itself), then the editors and the update dialog, each connected to its step and, where it follows
// language changes, to Change_Language.
AppWindows create_windows(AppState& app, const std::filesystem::path& program_folder,
                          VersionFetch fetch = http_get_version_answer);

// Shows the main window, then the settings file's error, if any, once in an error box.
void show_windows(const AppWindows& windows);
