#pragma once
// A configuration as one .zip file, to send it to a colleague and to take one in. libzip is in a module
// of its own (velmarion_zip_module), loaded on the first call; when it cannot be loaded, each function
// fails with a text that names the module's file. Every other failure is worded in `lang` (the windows
// pass the user's language; the command line keeps the built-in English), with the names of files and
// entries and the system's and libzip's reasons as they come.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/result.h"
#include "lang/language.h"
#include "project/project_manager.h"

// An archive that unpacks to more than this is refused: a configuration is a few hundred kilobytes.
inline constexpr std::uint64_t Archive_Size_Limit = 64ull * 1024 * 1024;
inline constexpr std::size_t Archive_Entry_Limit = 1000;

// Whether the archive module loads; the error names its file.
Status archive_module_status();

// Writes `<projects_folder>/<name>` into `archive` (replaced if it exists): the five project files and
// the regular files below `bin/`, under the folder name `<name>/`. Links are left out.
Status export_configuration(const std::filesystem::path& projects_folder, const std::string& name,
                            const std::filesystem::path& archive, const Language& lang = built_in_language());

// Whether `archive` opens as a zip archive; the error names it and says why not.
Status archive_is_readable(const std::filesystem::path& archive, const Language& lang = built_in_language());

// The configuration name an archive proposes: its single top folder, or else the archive's file name
// without ".zip". An error when the archive cannot be read or would be refused.
Loaded<std::string> archive_configuration_name(const std::filesystem::path& archive,
                                               const Language& lang = built_in_language());

// Unpacks `archive` into the new configuration `<projects_folder>/<name>`. With one top folder holding
// everything, that folder's content is taken. Refused, with nothing written: an entry with an absolute
// path, a ".." part, a backslash or a NUL, a link or anything but a file or folder, more than
// Archive_Entry_Limit entries or more than Archive_Size_Limit bytes unpacked. The files are unpacked
// into a hidden folder beside and renamed into place at the end, so a failure leaves nothing.
ProjectChange import_configuration(const std::filesystem::path& projects_folder, const std::filesystem::path& archive,
                                   const std::string& name, const Language& lang = built_in_language());
