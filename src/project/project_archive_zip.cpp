// velmarion_zip_module: the configuration archives over libzip, loaded by project_archive.cpp on first use.
#include "project/archive_module.h"
#include "project/project_archive.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "common/file_io.h"
#include "common/names.h"
#include "common/text.h"
#include "format/project_format.h"
#include "lang/messages.h"
#include "project/project_store.h"

namespace fs = std::filesystem;

namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// A value, or the slot and parts of why there is none.
template <class T>
struct Checked {
    T value{};
    Localized_Status error;
    explicit operator bool() const { return static_cast<bool>(error); }
};

// `what` (a file, a folder, an entry) and the reason the system or libzip gave, as they gave it.
Localized_Status system_failure(const std::string& what, std::string reason)
{
    return Localized_Status::failure(msg::archive_system_failure, what, std::move(reason));
}

Localized_Status system_failure(const fs::path& what, std::string reason)
{
    return system_failure(what.string(), std::move(reason));
}

std::string zip_open_error(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

Checked<ZipHandle> open_for_reading(const fs::path& archive)
{
    int code = 0;
    zip_t* opened = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (!opened) return {nullptr, system_failure(archive, zip_open_error(code))};
    return {ZipHandle(opened), {}};
}

// Adds `source` (taken over) as the regular file `name`; `file` names it in an error.
Localized_Status add_source(zip_t* archive, zip_source_t* source, const std::string& name, const fs::path& file)
{
    if (!source) return system_failure(file, zip_strerror(archive));
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return system_failure(file, zip_strerror(archive));
    }
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFREG | 0644) << 16);
    return {};
}

Localized_Status add_file(zip_t* archive, const fs::path& file, const std::string& name)
{
    return add_source(archive, zip_source_file(archive, file.c_str(), 0, -1), name, file);
}

// Adds `bytes` as the file `name`.
Localized_Status add_bytes(zip_t* archive, const std::string& bytes, const std::string& name, const fs::path& file)
{
    // libzip reads the data when the archive is closed, and frees it then.
    void* data = std::malloc(std::max<std::size_t>(bytes.size(), 1));
    if (!data) return system_failure(file, std::strerror(ENOMEM));
    std::memcpy(data, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(archive, data, bytes.size(), 1);
    if (!source) std::free(data);
    return add_source(archive, source, name, file);
}

// Adds the regular files below `folder` as `<prefix>/...`, folders as their own entries.
Localized_Status add_tree(zip_t* archive, const fs::path& folder, const std::string& prefix)
{
    std::error_code ec;
    if (zip_dir_add(archive, prefix.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        return system_failure(folder, zip_strerror(archive));
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(*it);
    if (ec) return system_failure(folder, ec.message());
    // Sorted, so that the same folder gives the same archive.
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        const fs::file_status status = entry.symlink_status(ec);
        const std::string name = prefix + "/" + entry.path().filename().string();
        if (fs::is_directory(status)) {
            if (Localized_Status added = add_tree(archive, entry.path(), name); !added) return added;
        } else if (fs::is_regular_file(status)) {
            if (Localized_Status added = add_file(archive, entry.path(), name); !added) return added;
        }
    }
    return {};
}

Localized_Status too_large()
{
    return Localized_Status::failure(msg::archive_too_large, std::to_string(Archive_Size_Limit));
}

// One entry of an archive, checked.
struct Entry {
    zip_uint64_t index = 0;
    std::vector<std::string> parts;  // the path's parts; the last one names a file unless `folder`
    bool folder = false;
};

std::vector<std::string> split_parts(const std::string& name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        parts.push_back(name.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The entries of `archive`, or why it is refused.
Checked<std::vector<Entry>> checked_entries(zip_t* archive)
{
    using Refusal = Checked<std::vector<Entry>>;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return {{}, Localized_Status::failure(msg::archive_unreadable)};
    if (static_cast<zip_uint64_t>(count) > Archive_Entry_Limit)
        return {{}, Localized_Status::failure(msg::archive_too_many_entries, std::to_string(Archive_Entry_Limit))};
    std::vector<Entry> entries;
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return {{}, Localized_Status::failure(msg::archive_entry_unreadable)};
        std::string name = stat.name;
        const auto refuse = [&name](int why) { return Refusal{{}, Localized_Status::failure(why, name)}; };
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
            const mode_t mode = static_cast<mode_t>(attributes >> 16);
            if (S_ISLNK(mode)) return refuse(msg::archive_entry_link);
            if ((mode & S_IFMT) != 0 && !S_ISREG(mode) && !S_ISDIR(mode)) return refuse(msg::archive_entry_not_file);
        }
        if (name.empty() || name.front() == '/') return refuse(msg::archive_entry_absolute);
        if (name.find('\\') != std::string::npos) return refuse(msg::archive_entry_backslash);
        Entry entry{i, {}, name.back() == '/'};
        if (entry.folder) name.pop_back();
        entry.parts = split_parts(name);
        for (const std::string& part : entry.parts) {
            if (part == "..") return refuse(msg::archive_entry_leaves_folder);
            if (!is_single_folder_name(part)) return refuse(msg::archive_entry_empty_part);
        }
        if (stat.valid & ZIP_STAT_SIZE) total += stat.size;
        if (total > Archive_Size_Limit) return {{}, too_large()};
        entries.push_back(std::move(entry));
    }
    return {std::move(entries), {}};
}

// The single top folder that holds every entry, if there is one.
std::optional<std::string> top_folder(const std::vector<Entry>& entries)
{
    if (entries.empty()) return std::nullopt;
    const std::string& first = entries.front().parts.front();
    for (const Entry& entry : entries) {
        if (entry.parts.front() != first) return std::nullopt;
        if (entry.parts.size() == 1 && !entry.folder) return std::nullopt;
    }
    return first;
}

// Writes the content of one entry to the new file `target`, counting against `budget`.
Localized_Status unpack_file(zip_t* archive, const Entry& entry, const fs::path& target, std::uint64_t& budget)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, entry.index, 0));
    if (!file) return system_failure(target.filename(), zip_strerror(archive));
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return Localized_Status::failure(msg::archive_file_twice, target.filename().string());
        return system_failure(target, std::strerror(errno));
    }
    char buffer[65536];
    Localized_Status result;
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0) {
            result = system_failure(target.filename(), zip_file_strerror(file.get()));
            break;
        }
        if (read == 0) break;
        // The sizes an archive declares can lie; the bytes unpacked cannot.
        if (static_cast<std::uint64_t>(read) > budget) {
            result = too_large();
            break;
        }
        budget -= static_cast<std::uint64_t>(read);
        // After a short write (a disk that just filled up) errno means nothing; write_all's next write says why.
        if (!write_all(fd, std::string_view(buffer, static_cast<std::size_t>(read)))) {
            result = system_failure(target, std::strerror(errno));
            break;
        }
    }
    if (::close(fd) != 0 && result) result = system_failure(target, std::strerror(errno));
    return result;
}

// A new hidden folder in `parent` to unpack into; its name carries this process's ID, so that another
// import can tell one left by a process that was killed.
Checked<fs::path> make_unpack_folder(const fs::path& parent)
{
    std::string pattern =
        (parent / (std::string(Unpack_Folder_Prefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {{}, system_failure(parent, std::strerror(errno))};
    return {fs::path(pattern), {}};
}

// Whether an unpack folder was left by an import that cannot finish any more: its process is gone, or it
// is of the older form without a process ID and a day old.
bool is_stale_unpack_folder(const fs::directory_entry& entry)
{
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(Unpack_Folder_Prefix)) return false;
    const std::string rest = name.substr(Unpack_Folder_Prefix.size());
    const std::size_t dash = rest.find('-');
    int pid = 0;
    if (dash != std::string::npos && text_to_int(rest.substr(0, dash), pid) && pid > 0)
        return ::kill(pid, 0) != 0 && errno == ESRCH;
    std::error_code ec;
    const auto modified = entry.last_write_time(ec);
    return !ec && fs::file_time_type::clock::now() - modified > std::chrono::hours(24);
}

// Removes the unpack folders of imports that were killed before they finished.
void remove_stale_unpack_folders(const fs::path& projects_folder)
{
    std::error_code ec;
    fs::directory_iterator it(projects_folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_directory(type_ec) || it->is_symlink(type_ec) || !is_stale_unpack_folder(*it)) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

Localized_Status zip_export_configuration(const fs::path& projects_folder, const std::string& name,
                                          const fs::path& archive)
{
    std::error_code ec;
    if (!is_single_folder_name(name) || !fs::is_directory(projects_folder / name, ec))
        return Localized_Status::failure(msg::archive_no_configuration, name, projects_folder.string());
    int code = 0;
    zip_t* opened = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!opened) return system_failure(archive, zip_open_error(code));
    ZipHandle handle(opened);
    const fs::path folder = projects_folder / name;
    if (zip_dir_add(handle.get(), name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        return system_failure(folder, zip_strerror(handle.get()));
    // The five files and the image folder: what makes the configuration, not what else lies beside it.
    // The files are taken as every reader takes them, through a link too; one that is there but cannot be
    // read fails the export rather than leave a configuration out of its own archive.
    const ProjectFiles files = project_files_in(folder);
    for (const fs::path* file : {&files.ParGen, &files.SNMP_Manager, &files.SDO_Server, &files.SDO_Client, &files.PDO}) {
        if (file_is_absent(*file)) continue;
        const Loaded<std::string> bytes = read_file(*file);
        if (!bytes) return Localized_Status::failure(msg::archive_failure_as_worded, bytes.error);
        const std::string entry = name + "/" + file->filename().string();
        if (Localized_Status added = add_bytes(handle.get(), bytes.value, entry, *file); !added) return added;
    }
    if (fs::is_directory(fs::symlink_status(folder / "bin", ec))) {
        if (Localized_Status added = add_tree(handle.get(), folder / "bin", name + "/bin"); !added) return added;
    }
    if (zip_close(handle.get()) != 0) return system_failure(archive, zip_strerror(handle.get()));
    (void)handle.release();
    return {};
}

Localized_Status zip_archive_is_readable(const fs::path& archive)
{
    return open_for_reading(archive).error;
}

ArchiveName zip_archive_configuration_name(const fs::path& archive)
{
    Checked<ZipHandle> opened = open_for_reading(archive);
    if (!opened) return {{}, opened.error};
    Checked<std::vector<Entry>> entries = checked_entries(opened.value.get());
    if (!entries) return {{}, entries.error};
    if (std::optional<std::string> top = top_folder(entries.value)) return {*top, {}};
    fs::path stem = archive.filename();
    if (stem.extension() == ".zip") stem = stem.stem();
    return {stem.string(), {}};
}

ArchiveImport zip_import_configuration(const fs::path& projects_folder, const fs::path& archive,
                                       const std::string& name)
{
    if (const CreateOutcome checked = check_new_configuration_name(projects_folder, name);
        checked != CreateOutcome::created)
        return {checked, {}};
    Checked<ZipHandle> opened = open_for_reading(archive);
    if (!opened) return {CreateOutcome::cannot_create, opened.error};
    zip_t* zip = opened.value.get();
    Checked<std::vector<Entry>> entries = checked_entries(zip);
    if (!entries) return {CreateOutcome::cannot_create, entries.error};
    const std::size_t strip = top_folder(entries.value) ? 1 : 0;
    // An archive of folders only would make a configuration of nothing.
    if (std::none_of(entries.value.begin(), entries.value.end(), [](const Entry& e) { return !e.folder; }))
        return {CreateOutcome::cannot_create, Localized_Status::failure(msg::archive_no_files, archive.string())};

    remove_stale_unpack_folders(projects_folder);
    Checked<fs::path> unpack = make_unpack_folder(projects_folder);
    if (!unpack) return {CreateOutcome::cannot_create, unpack.error};
    const fs::path& folder = unpack.value;
    const auto fail = [&folder](Localized_Status error) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return ArchiveImport{CreateOutcome::cannot_create, std::move(error)};
    };
    std::uint64_t budget = Archive_Size_Limit;
    for (const Entry& entry : entries.value) {
        fs::path target = folder;
        for (std::size_t i = strip; i < entry.parts.size(); ++i) target /= entry.parts[i];
        std::error_code ec;
        if (entry.folder) {
            fs::create_directories(target, ec);
            if (ec) return fail(system_failure(target, ec.message()));
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail(system_failure(target.parent_path(), ec.message()));
        if (Localized_Status written = unpack_file(zip, entry, target, budget); !written) return fail(written);
    }
    // No replacing: a folder of that name made meanwhile stays as it is.
    const fs::path final_folder = projects_folder / name;
    if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, final_folder.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST || error == ENOTEMPTY) {
            (void)fail({});
            return {CreateOutcome::already_exists, {}};
        }
        return fail(system_failure(final_folder, std::strerror(error)));
    }
    std::error_code ec;
    fs::permissions(final_folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec, ec);
    return {};
}

constexpr ArchiveModule table{
    .export_configuration = zip_export_configuration,
    .archive_is_readable = zip_archive_is_readable,
    .archive_configuration_name = zip_archive_configuration_name,
    .import_configuration = zip_import_configuration,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* velmarion_module(std::uint32_t interface)
{
    return interface == ArchiveModule::interface ? &table : nullptr;
}
