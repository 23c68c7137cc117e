/*
 * Decides where a program copy keeps its data and settings, and fills a separate data folder with
 * the shipped language files. find_data_folders gathers the environment and the portable marker
 * and hands them to choose_data_folders, which works from its arguments alone and touches no file.
 * open_data_folders does the same and then runs prepare_data_folder, the step that writes to disk.
 * Existing files are left alone, so the preparation can be repeated at every start.
 */
#include "state/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "common/file_io.h"

namespace fs = std::filesystem;

UserEnvironment process_environment()
{
    UserEnvironment environment;
    if (const char* data_home = std::getenv("XDG_DATA_HOME")) environment.XDG_DATA_HOME = data_home;
    if (const char* config_home = std::getenv("XDG_CONFIG_HOME")) environment.XDG_CONFIG_HOME = config_home;
    // A HOME that is set but empty does not reach the password entry; it stays empty and
    // user_folder then passes over it. The entry belongs to the C library and a later lookup may
    // overwrite it, so its text is copied at once.
    if (const char* home = std::getenv("HOME")) {
        environment.HOME = home;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        environment.HOME = entry->pw_dir;
    }
    return environment;
}

bool is_portable_copy(const fs::path& executable_folder)
{
    std::error_code ec;
    return fs::is_regular_file(executable_folder / Portable_Marker_Name, ec);
}

namespace {

// `<xdg_value>/velmarion`, or else `<home>/<below_home>/velmarion`; empty when neither value is an
// absolute path. Relative values are meant to be ignored: they would depend on the folder the program
// starts in.
fs::path user_folder(const std::string& xdg_value, const std::string& home, const fs::path& below_home)
{
    // With xdg_value "data" and home "/home/u", the relative first value is skipped and the data
    // folder becomes /home/u/.local/share/velmarion.
    const fs::path xdg = xdg_value;
    if (xdg.is_absolute()) return xdg / Data_Folder_Name;
    const fs::path home_folder = home;
    if (home_folder.is_absolute()) return home_folder / below_home / Data_Folder_Name;
    return {};
}

}  // namespace

DataFolders choose_data_folders(const fs::path& executable_folder, const UserEnvironment& environment,
                                 bool portable)
{
    if (portable) return {executable_folder, executable_folder};
    DataFolders folders;
    folders.data = user_folder(environment.XDG_DATA_HOME, environment.HOME, fs::path(".local") / "share");
    if (folders.data.empty()) folders.data = executable_folder;
    folders.settings = user_folder(environment.XDG_CONFIG_HOME, environment.HOME, ".config");
    // Data must be settled before this fallback. With XDG_DATA_HOME "/d" and neither
    // XDG_CONFIG_HOME nor HOME usable, both folders are /d/velmarion.
    if (folders.settings.empty()) folders.settings = folders.data;
    return folders;
}

namespace {

// Copies `from` to `to` unless something of that name is there already (a dangling link counts).
Status copy_if_missing(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return {};
    const Loaded<std::string> bytes = read_file(from);
    if (!bytes) return Status::failure(bytes.error);
    // Written whole or not at all, so that an interrupted first start can't leave a cut file behind
    // that later starts would keep as the user's own.
    return write_file_atomically(to, bytes.value);
}

Status make_folder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Status::failure("cannot create " + folder.string() + ": " + ec.message());
    return {};
}

}  // namespace

Status prepare_data_folder(const fs::path& data_folder, const fs::path& executable_folder)
{
    // Compares the paths as text after resolving dots, so /opt/a/../b equals /opt/b; symbolic
    // links are not followed.
    if (data_folder.lexically_normal() == executable_folder.lexically_normal()) return {};
    const fs::path language_folder = data_folder / "LANGUAGE";
    if (Status made = make_folder(language_folder); !made) return made;
    Status first_failure;
    std::error_code ec;
    fs::directory_iterator it(executable_folder / "LANGUAGE", ec);
    // The error_code forms keep a folder that cannot be opened or read further from throwing; the
    // loop just ends.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so that one entry whose type cannot be read is skipped without
        // ending the loop.
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        Status copied = copy_if_missing(it->path(), language_folder / it->path().filename());
        // first_failure converts to true while it still holds success, so only the first error is
        // stored.
        if (!copied && first_failure) first_failure = std::move(copied);
    }
    return first_failure;
}

fs::path running_program_folder()
{
    std::error_code ec;
    // The link names the executable itself, hence parent_path for its folder.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : executable.parent_path();
}

DataFolders find_data_folders(const fs::path& executable_folder)
{
    return choose_data_folders(executable_folder, process_environment(), is_portable_copy(executable_folder));
}

// Callers get the folders even when the preparation failed, as its status is dropped on purpose.
DataFolders open_data_folders(const fs::path& executable_folder)
{
    const DataFolders folders = find_data_folders(executable_folder);
    (void)prepare_data_folder(folders.data, executable_folder);
    return folders;
}
