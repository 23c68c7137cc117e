// Saving: new content goes into a temporary file beside the target and takes its place by a rename.
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "common/file_io.h"

namespace fs = std::filesystem;

namespace {

Status write_error(const fs::path& target, int error_number)
{
    return Status::failure("cannot write " + target.string() + ": " + std::strerror(error_number));
}

fs::path folder_of(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// --- Names of our temporary files -------------------------------------------------------------------
//
// ".<start of the target's name>.velmarion-save-<system>-<pid>-<random>": no other program uses such a
// name, and it says which process made it, so that a later save can tell a temporary left by a killed
// save from one that another save is writing right now. <system> is a hash of the host name and the
// process-id namespace: a pid is only meaningful there. The target's name is cut so that the whole
// name stays well within the 255 bytes a name may have, whatever the target's length.

constexpr std::string_view temporary_marker = ".velmarion-save-";
constexpr std::size_t kept_name_bytes = 64;

std::string hex32(std::uint32_t value)
{
    std::array<char, 8> digits{};
    for (int i = 7; i >= 0; --i, value >>= 4) digits[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 15];
    return std::string(digits.data(), digits.size());
}

const std::string& this_system()
{
    static const std::string id = [] {
        std::array<char, 256> host{};
        ::gethostname(host.data(), host.size() - 1);
        std::array<char, 64> pid_namespace{};
        const ssize_t n = ::readlink("/proc/self/ns/pid", pid_namespace.data(), pid_namespace.size() - 1);
        std::string text = std::string(host.data()) + "/" + std::string(pid_namespace.data(), n > 0 ? n : 0);
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hex32(hash);
    }();
    return id;
}

// At most `limit` bytes of `name`, never cutting a UTF-8 character in two.
std::string_view utf8_prefix(std::string_view name, std::size_t limit)
{
    if (name.size() <= limit) return name;
    std::size_t size = limit;
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80) --size;
    return name.substr(0, size);
}

fs::path temporary_name(const fs::path& target)
{
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string name = target.filename().string();
    return folder_of(target) / ("." + std::string(utf8_prefix(name, kept_name_bytes)) +
                                std::string(temporary_marker) + this_system() + "-" + std::to_string(::getpid()) +
                                "-" + hex32(static_cast<std::uint32_t>(random())));
}

// The pid in one of our temporary names made on this system, or 0 when the name is no such name.
pid_t temporary_owner(std::string_view name)
{
    const std::size_t marker = name.rfind(temporary_marker);
    if (name.empty() || name[0] != '.' || marker == std::string_view::npos) return 0;
    std::string_view rest = name.substr(marker + temporary_marker.size());
    if (!rest.starts_with(this_system() + "-")) return 0;
    rest.remove_prefix(this_system().size() + 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (error != std::errc() || pid <= 0) return 0;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (rest.size() != 9 || rest[0] != '-') return 0;
    return rest.find_first_not_of("0123456789abcdef", 1) == std::string_view::npos ? pid : 0;
}

bool process_is_gone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

// A save that was killed halfway can leave its temporary file behind. Only files with our temporary
// names, made on this system by a process that no longer runs, are removed: a running save's temporary
// file, and any file the program did not make, stay.
void remove_stale_temporaries(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const pid_t owner = temporary_owner(it->path().filename().string());
        if (owner == 0 || !process_is_gone(owner)) continue;
        struct stat state {};
        if (::lstat(it->path().c_str(), &state) == 0 && S_ISREG(state.st_mode)) ::unlink(it->path().c_str());
    }
}

// --- The new file ------------------------------------------------------------------------------------

// A file descriptor closed on every path out.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

// Gives the unnamed file `fd` a temporary name in the folder of `target`; returns the name, or an empty
// path with errno set.
fs::path name_unnamed_file(int fd, const fs::path& target)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = temporary_name(target);
        // Through /proc, because linking by the descriptor itself needs a privilege a user lacks.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return name;
        if (errno != EEXIST) return {};
    }
    return {};
}

// Creates a new file with a temporary name beside `target`; returns its descriptor (-1 with errno set).
int create_named_temporary(const fs::path& target, fs::path& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporary_name(target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes the whole content into `fd`, gives it `mode` and flushes it to disk; false with errno set.
bool fill(int fd, const FileContent& content, mode_t mode)
{
    const bool written = content([fd](std::string_view part) { return write_all(fd, part); });
    return written && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
}

// Replaces the regular file (or nothing) at `file` with `bytes`; errors name `shown`, the path the
// caller gave.
Status replace_file(const fs::path& file, const FileContent& bytes, const fs::path& shown)
{
    // A new file gets the usual 0644; an existing one keeps its mode, so that saving doesn't change
    // who can read it.
    struct stat old_state {};
    const mode_t mode = ::stat(file.c_str(), &old_state) == 0 ? (old_state.st_mode & 07777) : 0644;
    const fs::path folder = folder_of(file);

    fs::path temporary;
    Descriptor out{::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)};
    if (out.fd >= 0) {
        if (!fill(out.fd, bytes, mode)) return write_error(shown, errno);
        temporary = name_unnamed_file(out.fd, file);
    }
    if (temporary.empty()) {
        // No unnamed files on this file system (or no way to name one): a named temporary instead.
        if (out.fd >= 0) ::close(out.release());
        out.fd = create_named_temporary(file, temporary);
        if (out.fd < 0) return write_error(shown, errno);
        if (!fill(out.fd, bytes, mode)) {
            const int error_number = errno;
            ::unlink(temporary.c_str());
            return write_error(shown, error_number);
        }
    }
    if (::close(out.release()) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error_number = errno;
        ::unlink(temporary.c_str());
        return write_error(shown, error_number);
    }
    // The rename itself reaches the disk with the folder.
    if (Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)}; dir.fd >= 0) ::fsync(dir.fd);
    remove_stale_temporaries(folder);
    return {};
}

// The file a chain of symlinks at `target` ends at (`target` itself when it is no symlink); a link
// that leads nowhere gives the path where the file would be.
Loaded<fs::path> final_path(const fs::path& target)
{
    Loaded<fs::path> result{target, {}};
    for (int hop = 0; hop < 40; ++hop) {
        struct stat state {};
        if (::lstat(result.value.c_str(), &state) != 0 || !S_ISLNK(state.st_mode)) return result;
        std::error_code ec;
        const fs::path link = fs::read_symlink(result.value, ec);
        if (ec) {
            result.error = write_error(target, ec.value()).error;
            return result;
        }
        result.value = link.is_absolute() ? link : result.value.parent_path() / link;
    }
    result.error = write_error(target, ELOOP).error;
    return result;
}

// Writes into a device, FIFO or socket as it is: there is nothing to rename over.
Status write_in_place(const fs::path& target, const FileContent& content)
{
    Descriptor out{::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY)};
    if (out.fd < 0 || !content([fd = out.fd](std::string_view part) { return write_all(fd, part); }))
        return write_error(target, errno);
    if (::close(out.release()) != 0) return write_error(target, errno);
    return {};
}

}  // namespace

Status write_file_atomically(const fs::path& target, std::string_view bytes, NonRegularTarget non_regular)
{
    return write_file_atomically(
        target, [bytes](const PartWriter& write) { return write(bytes); }, non_regular);
}

Status write_file_atomically(const fs::path& target, const FileContent& bytes, NonRegularTarget non_regular)
{
    struct stat state {};
    if (::stat(target.c_str(), &state) == 0) {
        if (S_ISDIR(state.st_mode)) return write_error(target, EISDIR);
        if (!S_ISREG(state.st_mode)) {
            // Renaming over a device or FIFO would put a plain file in its place.
            if (non_regular == NonRegularTarget::write_in_place) return write_in_place(target, bytes);
            return Status::failure("cannot write " + target.string() +
                                   ": not a regular file, so it is not replaced");
        }
    } else if (errno != ENOENT) {
        return write_error(target, errno);
    }
    const Loaded<fs::path> file = final_path(target);
    if (!file) return Status::failure(file.error);
    return replace_file(file.value, bytes, target);
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
