#pragma once
// Renaming, duplicating and deleting configurations, for the Open Configuration dialog and the command
// line alike. A new name follows the rules of New Configuration, with its messages.
#include <filesystem>
#include <string>

#include "common/result.h"
#include "project/project_store.h"
#include "state/app_state.h"
#include "state/data_folder.h"

// What a rename, copy or import came to: `outcome` is `created` on success; `error` is the system's
// text for `cannot_create` when the name itself was fine.
struct ProjectChange {
    CreateOutcome outcome = CreateOutcome::created;
    std::string error;
    explicit operator bool() const { return outcome == CreateOutcome::created; }
};

// Renames `<projects_folder>/<from>` to `<to>`. A name that differs only in letter case counts as taken,
// as New Configuration counts it, except for the folder itself (changing only the case is allowed).
ProjectChange rename_configuration(const std::filesystem::path& projects_folder, const std::string& from,
                                   const std::string& to);

// Copies `<from>` with everything in it to the new configuration `<to>`. Links are not followed and not
// copied. On failure nothing of `<to>` is left.
ProjectChange copy_configuration(const std::filesystem::path& projects_folder, const std::string& from,
                                 const std::string& to);

// Where a deleted configuration went.
enum class DeleteOutcome { trashed, removed };

// Moves `<name>` to the desktop's trash (the freedesktop.org home trash of `environment`), or removes it
// for good when there is no home to hold a trash.
Loaded<DeleteOutcome> delete_configuration(const std::filesystem::path& projects_folder, const std::string& name,
                                           const UserEnvironment& environment);

// The home trash of `environment`: `$XDG_DATA_HOME/Trash`, or `$HOME/.local/share/Trash`; empty when
// neither is an absolute folder.
std::filesystem::path home_trash(const UserEnvironment& environment);

// Keeps the application state true after `from` was renamed to `to` (an empty `to`: deleted): when
// `from` is the active configuration (the very name: letter case counts, as it does for the folders) the settings name
// the new one, or none, and the project folder and files follow. Returns whether anything changed; the
// caller saves the settings then.
bool follow_configuration_change(AppState& app, const std::string& from, const std::string& to);
