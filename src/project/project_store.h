#pragma once
// Configurations on disk: one folder per configuration under the projects folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class CreateOutcome {
    created,
    empty_name,      // message 107
    already_exists,  // message 106
    cannot_create,   // message 105
};

// Language-table index of the error box for an outcome; -1 for `created`.
int message_of(CreateOutcome outcome);

// Whether `name` may name a new configuration: `created` when it may, else the outcome that
// create_configuration would give without creating anything.
CreateOutcome check_new_configuration_name(const std::filesystem::path& projects_folder, const std::string& name);

// The name a copy or an import of `name` is offered: "name 2", "name 3", ..., the first that no
// configuration of `projects_folder` has.
std::string free_configuration_name_like(const std::filesystem::path& projects_folder, const std::string& name);

// Creates `<projects_folder>/<name>` (one level) and its "bin" folder. A non-empty name that a later
// step could not use (see is_usable_configuration_name) gives cannot_create and nothing is created
// anywhere. A failure to
// create "bin" is not reported.
CreateOutcome create_configuration(const std::filesystem::path& projects_folder, const std::string& name);

// The hidden folder an import unpacks into, in the projects folder, is named this, then the importing
// process's ID, '-' and a random part. It is never a configuration.
inline constexpr std::string_view Unpack_Folder_Prefix = ".import-";

// The names of the sub-folders of the projects folder, in the order the system lists them, without the
// folders imports unpack into; an empty list when the folder is missing or unreadable.
std::vector<std::string> list_configurations(const std::filesystem::path& projects_folder);

// Whether `a` comes before `b` in natural order: runs of digits compare by their value ("Plant 2" before
// "Plant 10"), other characters by their code with a-z taken as A-Z. Names equal that way keep a fixed
// order by their bytes, so that sorting never depends on the order the system listed them in.
bool natural_less(std::string_view a, std::string_view b);
// `names` sorted by natural_less, as Open Configuration lists them.
void sort_configuration_names(std::vector<std::string>& names);

// Index of the first name equal to `snc` ignoring the case of a-z, or -1.
int Search_Open_Conf(const std::vector<std::string>& names, const std::string& snc);
