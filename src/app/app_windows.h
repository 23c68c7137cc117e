#pragma once
// Start-up: the application state is set up, then the main window is created; every other window is
// made once, when it is first needed.
#include <filesystem>
#include <memory>
#include <string>

#include "app/UVelmarioneFirmWare.h"

struct AppWindows {
    // Owns every dialog: they are its children, made when first needed (main->windows()).
    std::unique_ptr<TFVelmarioneFirmWare> main;
    // The settings file's parser text when it is not well-formed (the defaults are used); empty otherwise.
    std::string settings_error;
};

// Runs start_up on `program_folder` and the folders that open_data_folders gives for it, creates the
// main window (which adds New Configuration, Open Configuration, About and Software Options to its
// windows()), then adds the editors, the update dialog and the Configuration Check, each connected to its
// step and, where it follows language changes, to Change_Language. None of them is made yet.
AppWindows create_windows(AppState& app, const std::filesystem::path& program_folder,
                          VersionFetch fetch = http_get_version_answer);

// Shows the main window, then the settings file's error, if any, once in an error box.
void show_windows(const AppWindows& windows);
