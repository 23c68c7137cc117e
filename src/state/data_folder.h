#pragma once
// Where the working folders and the settings file live. A portable copy, whose program folder holds
// the marker file, keeps them beside the executable; an installed copy keeps its working folders in
// the user's data folder, seeded with the language files shipped beside the executable, and its
// settings file in the user's configuration folder. Whether the program folder can be written decides
// nothing: root can write an installed copy's folder too.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

inline constexpr std::string_view Data_Folder_Name = "velmarion";
// The file whose presence in the program folder makes a copy portable. The archive and the build
// folder carry it, the .deb does not.
inline constexpr std::string_view Portable_Marker_Name = "velmarion.portable";

// The environment values the per-user folders come from; empty when unset.
struct UserEnvironment {
    std::string XDG_DATA_HOME;
    std::string XDG_CONFIG_HOME;
    std::string HOME;
};

// This process's values; HOME falls back to the home folder of the user's password entry when unset.
UserEnvironment process_environment();

// Whether `executable_folder` holds the portable marker as a file (a link to a file counts; a folder
// of that name does not). False when the folder cannot be read.
bool is_portable_copy(const std::filesystem::path& executable_folder);

struct DataFolders {
    std::filesystem::path data;      // MASTER, PROJECTS and LANGUAGE
    std::filesystem::path settings;  // Velmarion.xml
    bool operator==(const DataFolders&) const = default;
};

// Both folders are `executable_folder` for a portable copy. For an installed one:
//   data:     `$XDG_DATA_HOME/velmarion`, or `$HOME/.local/share/velmarion` when XDG_DATA_HOME is
//             unset, empty or relative; `executable_folder` when HOME is no absolute folder either;
//   settings: `$XDG_CONFIG_HOME/velmarion`, or `$HOME/.config/velmarion` likewise; the data folder
//             when HOME is no absolute folder either.
DataFolders choose_data_folders(const std::filesystem::path& executable_folder, const UserEnvironment& environment,
                                 bool portable);

// Makes a data folder apart from the executable's ready: creates it with any missing parents and its
// LANGUAGE folder, then copies into that every file of `<executable_folder>/LANGUAGE` that it lacks,
// so that languages shipped later appear too. A file already there is kept as the user left it.
// Does nothing when both folders are the same. Failures don't stop the other files; the first one's
// text comes back.
Status prepare_data_folder(const std::filesystem::path& data_folder, const std::filesystem::path& executable_folder);

// The folder of the running program, read from /proc/self/exe; empty when it cannot be read.
std::filesystem::path running_program_folder();

// is_portable_copy and choose_data_folders with this process's environment: the folders the windows of a
// program in `executable_folder` use, found without creating anything.
DataFolders find_data_folders(const std::filesystem::path& executable_folder);

// is_portable_copy and choose_data_folders with this process's environment, then prepare_data_folder;
// the folders to use. Failures are not reported here: like a working folder that cannot be created,
// they show when a file in it is used.
DataFolders open_data_folders(const std::filesystem::path& executable_folder);
