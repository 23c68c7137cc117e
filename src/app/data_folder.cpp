#include "app/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "common/file_io.h"

namespace fs = std::filesystem;

User_Environment process_environment()
{
    User_Environment environment;
    if (const char* data_home = std::getenv("XDG_DATA_HOME")) environment.XDG_DATA_HOME = data_home;
    if (const char* home = std::getenv("HOME")) {
        environment.HOME = home;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        environment.HOME = entry->pw_dir;
    }
    return environment;
}

bool folder_is_writable(const fs::path& folder)
{
    std::error_code ec;
    // The effective ids decide what the program may create; a read-only file system says no to root too.
    return fs::is_directory(folder, ec) && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

fs::path choose_data_folder(const fs::path& executable_folder, const User_Environment& environment,
                            const Folder_Check& can_write)
{
    if (can_write(executable_folder)) return executable_folder;
    // Relative values are meant to be ignored: they would depend on the folder the program starts in.
    const fs::path data_home = environment.XDG_DATA_HOME;
    if (data_home.is_absolute()) return data_home / Data_Folder_Name;
    const fs::path home = environment.HOME;
    if (home.is_absolute()) return home / ".local" / "share" / Data_Folder_Name;
    return executable_folder;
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
    if (data_folder.lexically_normal() == executable_folder.lexically_normal()) return {};
    const fs::path language_folder = data_folder / "LANGUAGE";
    if (Status made = make_folder(language_folder); !made) return made;
    Status first_failure;
    std::error_code ec;
    fs::directory_iterator it(executable_folder / "LANGUAGE", ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        Status copied = copy_if_missing(it->path(), language_folder / it->path().filename());
        if (!copied && first_failure) first_failure = std::move(copied);
    }
    return first_failure;
}

fs::path open_data_folder(const fs::path& executable_folder)
{
    const fs::path folder = choose_data_folder(executable_folder, process_environment());
    (void)prepare_data_folder(folder, executable_folder);
    return folder;
}
