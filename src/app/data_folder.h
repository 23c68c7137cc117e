#pragma once
// Where the working folders and the settings file live. A portable copy keeps them beside the
// executable; an installed copy, whose program folder the user cannot write, keeps them in the user's
// data folder, seeded with the language files shipped beside the executable.
#include <filesystem>
#include <functional>
#include <string>

#include "common/result.h"

inline constexpr std::string_view Data_Folder_Name = "velmarion";

// The environment values the per-user folder comes from; empty when unset.
struct User_Environment {
    std::string XDG_DATA_HOME;
    std::string HOME;
};

// This process's values; HOME falls back to the home folder of the user's password entry when unset.
User_Environment process_environment();

// Whether `folder` is an existing folder in which this process may create files.
using Folder_Check = std::function<bool(const std::filesystem::path& folder)>;
bool folder_is_writable(const std::filesystem::path& folder);

// The folder for MASTER, PROJECTS, LANGUAGE and Velmarion.xml: `executable_folder` when `can_write`
// says it can be written; otherwise `$XDG_DATA_HOME/velmarion`, or `$HOME/.local/share/velmarion`
// when XDG_DATA_HOME is unset, empty or relative; `executable_folder` again when HOME is no absolute
// folder either.
std::filesystem::path choose_data_folder(const std::filesystem::path& executable_folder,
                                         const User_Environment& environment,
                                         const Folder_Check& can_write = folder_is_writable);

// Makes a data folder apart from the executable's ready: creates it with any missing parents and its
// LANGUAGE folder, then copies into that every file of `<executable_folder>/LANGUAGE` that it lacks,
// so that languages shipped later appear too. A file already there is kept as the user left it.
// Does nothing when both folders are the same. Failures don't stop the other files; the first one's
// text comes back.
Status prepare_data_folder(const std::filesystem::path& data_folder, const std::filesystem::path& executable_folder);

// choose_data_folder with this process's environment, then prepare_data_folder; the folder to use.
// Failures are not reported here: like a working folder that cannot be created, they show when a file
// in it is used.
std::filesystem::path open_data_folder(const std::filesystem::path& executable_folder);
