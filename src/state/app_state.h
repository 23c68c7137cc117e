#pragma once
// The application state shared by every window for the whole run, and the settings file that keeps
// part of it between runs.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "format/project_format.h"
#include "lang/language.h"
#include "state/product.h"

inline constexpr std::string_view Default_IP_Address = "192.168.2.205";
inline constexpr std::string_view Default_Language_Name = "English";

// The size the user gave a window, in pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The values the settings file keeps.
struct Settings {
    std::string projectname;
    std::string ipaddress{Default_IP_Address};
    std::string language{Default_Language_Name};
    bool enable_internet = false;
    bool enable_update = false;
    bool enable_jump_field_tables = false;
    bool Double_Click_Auto_Size = false;
    // By the window's objectName; only windows the user resized, so that the file of a user who never
    // did is what it always was.
    std::map<std::string, WindowSize, std::less<>> window_sizes = {};
    bool operator==(const Settings&) const = default;
};

struct AppState {
    std::filesystem::path program_folder;  // the executable's folder: the update program is looked up here
    // Holds MASTER, PROJECTS, LANGUAGE and the settings file: the program folder in a portable copy,
    // the user's data folder in an installed one. Empty means the program folder.
    std::filesystem::path data_folder;
    // Holds the settings file: the data folder, or the user's configuration folder in an installed copy.
    // Empty means the data folder.
    std::filesystem::path settings_folder;
    std::filesystem::path master_folder;
    std::filesystem::path projects_folder;
    std::filesystem::path language_folder;
    Settings settings;               // active configuration name, last IP address, language, flags
    std::filesystem::path project_folder;  // empty: no configuration is active
    ProjectFiles files;
    Language lang;
    std::vector<std::string> row_copy_buffer;
    // How a window confirms a file it wrote: the main window shows it in its status line while it lives.
    std::function<void(const std::filesystem::path& written)> file_written;

    bool has_project() const { return !project_folder.empty(); }
};

// Sets the program folder, the data folder (the program folder when `data_folder` is empty), the
// settings folder (the data folder) and the three working folders beneath the data folder, and
// creates each working folder that is missing (one level; a failure is not reported).
void make_working_folders(AppState& app, const std::filesystem::path& program_folder,
                          const std::filesystem::path& data_folder = {});

// Each project file path = project folder + its fixed name.
void Set_Files(AppState& app);

// Reads the settings file. A missing file gives the defaults and no error; a file that is not
// well-formed gives the defaults and the parser's text.
Loaded<Settings> read_settings(const std::filesystem::path& file);

// Writes the settings file in the settings folder anew, creating that folder when it is missing;
// returns the system's text when it cannot be written.
Status Save_Setting(const AppState& app);
std::string settings_text(const Settings& settings);

std::filesystem::path settings_file(const std::filesystem::path& program_folder);

// The settings file that start-up reads: the one in the settings folder, or else one that an earlier
// version kept in the data folder (the settings folder when there is neither).
std::filesystem::path settings_file_to_read(const AppState& app);

// The non-window part of start-up: working folders, settings, language, reopen of the last
// configuration, Set_Files. The working folders are in `data_folder`, or in the program folder when it
// is empty; the settings file is in `settings_folder`, or in the data folder when that is empty.
// Returns the settings reader's error (empty when none).
std::string start_up(AppState& app, const std::filesystem::path& program_folder,
                     const std::filesystem::path& data_folder = {}, const std::filesystem::path& settings_folder = {});

// Whether the update timer runs: both internet flags on.
bool update_timer_enabled(const Settings& settings);

// The size kept for `window`; nothing when none is.
std::optional<WindowSize> kept_window_size(const Settings& settings, std::string_view window);
// Keeps `size` for `window`. False, keeping nothing, for a size no screen shows (not 1..Max_Window_Side
// on each side).
bool keep_window_size(Settings& settings, std::string_view window, WindowSize size);
inline constexpr int Max_Window_Side = 32767;

// Makes `name` the active configuration: its folder under the projects folder when the name is a
// plain folder name that exists there; otherwise no configuration is active (the name is kept).
void reopen_configuration(AppState& app);
