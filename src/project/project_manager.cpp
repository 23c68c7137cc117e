#include "project/project_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "common/file_io.h"
#include "common/names.h"
#include "common/text.h"

namespace fs = std::filesystem;

namespace {

// The error text stays empty when the outcome alone explains the refusal, as for a name that is
// taken.
ProjectChange refused(CreateOutcome outcome, std::string error = {}) { return {outcome, std::move(error)}; }

// The configuration `name` must name an existing folder of the projects folder.
std::string existing_folder_error(const fs::path& projects_folder, const std::string& name)
{
    std::error_code ec;
    // The name is tested before it is joined to the path, so one that is not a single folder name
    // is never looked up on disk. An error from the lookup counts as not existing.
    if (!is_single_folder_name(name) || !fs::is_directory(projects_folder / name, ec))
        return "No configuration named \"" + name + "\" in " + projects_folder.string();
    return {};
}

// Copies the regular file `from` to the new file `to` with its permission bits. Our own loop rather
// than fs::copy_file: that one reports a copy cut short by a full disk as "Input/output error".
std::error_code copy_file_contents(const fs::path& from, const fs::path& to)
{
    const auto failed = [] { return std::error_code(errno, std::generic_category()); };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return failed();
    struct stat state {};
    if (::fstat(in, &state) != 0) {
        const std::error_code error = failed();
        ::close(in);
        return error;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, state.st_mode & 07777);
    if (out < 0) {
        const std::error_code error = failed();
        ::close(in);
        return error;
    }
    std::error_code error;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || (got > 0 && !write_all(out, std::string_view(buffer, static_cast<std::size_t>(got))))) {
            error = failed();
            break;
        }
        if (got == 0) break;
    }
    ::close(in);
    if (::close(out) != 0 && !error) error = failed();
    return error;
}

// What a copy does with the entries below a configuration that are neither folders nor regular files.
enum class SpecialEntries {
    skip,  // a duplicate never reaches outside the configuration through a link
    keep,  // a move to the trash keeps links (as links) and FIFOs, as a rename would
};

// Copies the folders and regular files below `from` into the new folder `to`; other entries as
// `special` says. An entry that cannot be kept (a socket, a device) fails the copy with its path.
std::error_code copy_tree(const fs::path& from, const fs::path& to, SpecialEntries special, fs::path& failed_entry)
{
    std::error_code ec;
    fs::create_directory(to, ec);
    if (ec) return ec;
    for (fs::directory_iterator it(from, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec) return ec;
        const fs::path target = to / it->path().filename();
        failed_entry = it->path();
        if (fs::is_directory(status)) {
            if (const std::error_code failed = copy_tree(it->path(), target, special, failed_entry)) return failed;
        } else if (fs::is_regular_file(status)) {
            if (const std::error_code failed = copy_file_contents(it->path(), target)) return failed;
        } else if (special == SpecialEntries::skip) {
            continue;
        } else if (fs::is_symlink(status)) {
            fs::copy_symlink(it->path(), target, ec);
            if (ec) return ec;
        } else if (fs::is_fifo(status)) {
            struct stat state {};
            if (::lstat(it->path().c_str(), &state) != 0 || ::mkfifo(target.c_str(), state.st_mode & 07777) != 0)
                return {errno, std::generic_category()};
        } else {
            return std::make_error_code(std::errc::operation_not_supported);
        }
    }
    failed_entry.clear();
    return ec;
}

// Percent-encodes a path for a .trashinfo file: unreserved characters and "/" stay.
std::string trash_info_path(const std::string& path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a byte above 127 in a signed char would be negative and give a
    // wrong index into `hex`. A space (0x20) becomes "%20", and a two-byte UTF-8 letter such as C3
    // A9 becomes "%C3%A9".
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string local_time_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 19 characters for a four-digit year, which fit with the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Creates `<info>/<name>.trashinfo` exclusively, so that two deletions never claim the same name.
// False when that name is taken; an error for anything else.
Loaded<bool> claim_trash_name(const fs::path& info_folder, const std::string& name, const fs::path& original)
{
    const fs::path info = info_folder / (name + ".trashinfo");
    // O_CREAT with O_EXCL tests and creates in one step, so of two processes wanting the same name
    // only one succeeds.
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A taken name is no error: false with an empty text tells the caller to try the next one.
        if (errno == EEXIST) return {false, {}};
        return {false, info.string() + ": " + std::strerror(errno)};
    }
    const std::string text = "[Trash Info]\nPath=" + trash_info_path(original.string()) +
                             "\nDeletionDate=" + local_time_now() + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Closed whether or not the write succeeded, and checked too, because some file systems report
    // a failed write only at close.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // A partly written file would keep the name occupied with nothing in the trash to match
        // it.
        std::error_code ignored;
        fs::remove(info, ignored);
        return {false, info.string() + ": cannot be written"};
    }
    return {true, {}};
}

}  // namespace

ProjectChange rename_configuration(const fs::path& projects_folder, const std::string& from, const std::string& to)
{
    if (std::string missing = existing_folder_error(projects_folder, from); !missing.empty())
        return refused(CreateOutcome::cannot_create, std::move(missing));
    const fs::path source = projects_folder / from;
    const fs::path target = projects_folder / to;
    // Returns before the name check, which would report the folder's own name as taken.
    if (to == from) return {};
    CreateOutcome checked = check_new_configuration_name(projects_folder, to);
    // For "demo" to "Demo" on a file system that ignores case, the check finds a folder, and
    // equivalent shows that it is the source, so the rename goes ahead. Where case counts, an
    // existing "Demo" is a different folder and stays refused.
    std::error_code ec;
    // Where the file system ignores case, the new spelling is the folder itself.
    if (checked == CreateOutcome::already_exists && fs::equivalent(source, target, ec)) checked = CreateOutcome::created;
    if (checked != CreateOutcome::created) return refused(checked);
    fs::rename(source, target, ec);
    if (ec) return refused(CreateOutcome::cannot_create, ec.message());
    return {};
}

ProjectChange copy_configuration(const fs::path& projects_folder, const std::string& from, const std::string& to)
{
    if (std::string missing = existing_folder_error(projects_folder, from); !missing.empty())
        return refused(CreateOutcome::cannot_create, std::move(missing));
    if (const CreateOutcome checked = check_new_configuration_name(projects_folder, to);
        checked != CreateOutcome::created)
        return refused(checked);
    const fs::path target = projects_folder / to;
    fs::path failed_entry;
    if (const std::error_code failed = copy_tree(projects_folder / from, target, SpecialEntries::skip, failed_entry)) {
        std::error_code ignored;
        fs::remove_all(target, ignored);
        return refused(CreateOutcome::cannot_create, failed.message());
    }
    return {};
}

fs::path home_trash(const UserEnvironment& environment)
{
    const fs::path data_home = environment.XDG_DATA_HOME;
    // An empty or relative value is passed over, so the trash never depends on the current folder.
    if (data_home.is_absolute()) return data_home / "Trash";
    const fs::path home = environment.HOME;
    if (home.is_absolute()) return home / ".local/share/Trash";
    return {};
}

Loaded<DeleteOutcome> delete_configuration(const fs::path& projects_folder, const std::string& name,
                                           const UserEnvironment& environment)
{
    if (std::string missing = existing_folder_error(projects_folder, name); !missing.empty())
        return {DeleteOutcome::removed, std::move(missing)};
    const fs::path folder = fs::absolute(projects_folder / name);
    std::error_code ec;
    const fs::path trash = home_trash(environment);
    if (trash.empty()) {
        fs::remove_all(folder, ec);
        if (ec) return {DeleteOutcome::removed, ec.message()};
        return {DeleteOutcome::removed, {}};
    }
    const fs::path files = trash / "files";
    const fs::path info = trash / "info";
    fs::create_directories(files, ec);
    if (!ec) fs::create_directories(info, ec);
    if (ec) return {DeleteOutcome::trashed, trash.string() + ": " + ec.message()};

    std::string trashed_name;
    for (int attempt = 1; attempt < 10000 && trashed_name.empty(); ++attempt) {
        const std::string candidate = attempt == 1 ? name : name + " " + std::to_string(attempt);
        if (fs::exists(files / candidate, ec)) continue;
        Loaded<bool> claimed = claim_trash_name(info, candidate, folder);
        if (!claimed.error.empty()) return {DeleteOutcome::trashed, claimed.error};
        if (claimed.value) trashed_name = candidate;
    }
    if (trashed_name.empty()) return {DeleteOutcome::trashed, trash.string() + ": no free name"};

    const fs::path target = files / trashed_name;
    const fs::path info_file = info / (trashed_name + ".trashinfo");
    fs::rename(folder, target, ec);
    if (ec == std::errc::cross_device_link) {
        // The trash is on another file system: copy there, then remove the original. Nothing of it is
        // removed unless all of it is in the trash.
        fs::path failed_entry;
        if (const std::error_code failed = copy_tree(folder, target, SpecialEntries::keep, failed_entry)) {
            std::error_code ignored;
            fs::remove_all(target, ignored);
            fs::remove(info_file, ignored);
            const std::string entry = failed_entry.empty() ? folder.string() : failed_entry.string();
            return {DeleteOutcome::trashed, "cannot move " + entry + " to the trash in " + trash.string() + ": " +
                                                failed.message() + "; nothing was deleted"};
        }
        // The whole copy is in the trash by now; what could not be removed of the original stays.
        fs::remove_all(folder, ec);
        if (ec) return {DeleteOutcome::trashed, ec.message()};
    } else if (ec) {
        std::error_code ignored;
        fs::remove(info_file, ignored);
        return {DeleteOutcome::trashed, ec.message()};
    }
    return {DeleteOutcome::trashed, {}};
}

bool follow_configuration_change(AppState& app, const std::string& from, const std::string& to)
{
    // Exactly the name: the settings open the folder of exactly that name, and "demo" beside an active
    // "Demo" is another configuration.
    if (app.settings.projectname.empty() || app.settings.projectname != from) return false;
    // Set before the two calls below, so that they work with the new name.
    app.settings.projectname = to;
    reopen_configuration(app);
    Set_Files(app);
    return true;
}
