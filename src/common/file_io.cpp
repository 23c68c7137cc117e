#include "common/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string system_error_text(const std::string& what, const fs::path& path, int error_number)
{
    return what + " " + path.string() + ": " + std::strerror(error_number);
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

// A save that was killed halfway leaves its temporary file behind; the next successful save of the same
// target removes it.
void remove_stale_temporaries(const fs::path& target)
{
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
            std::error_code remove_ec;
            fs::remove(it->path(), remove_ec);
        }
    }
}

}  // namespace

Status write_file_atomically(const fs::path& target, std::string_view bytes)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Status::failure(system_error_text("cannot write", target, errno));
    const fs::path temp(pattern);

    // mkstemp creates 0600; give the new file the old one's mode (or the usual 0644 for a new file),
    // so that saving doesn't change who can read it.
    struct stat old_state {};
    const mode_t mode = ::stat(target.c_str(), &old_state) == 0 ? (old_state.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);

    if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
        const int error_number = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Status::failure(system_error_text("cannot write", target, error_number));
    }
    if (::close(fd) != 0) {
        const int error_number = errno;
        ::unlink(temp.c_str());
        return Status::failure(system_error_text("cannot write", target, error_number));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error_number = errno;
        ::unlink(temp.c_str());
        return Status::failure(system_error_text("cannot write", target, error_number));
    }
    remove_stale_temporaries(target);
    return {};
}

Loaded<std::string> read_file(const fs::path& file)
{
    Loaded<std::string> result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = system_error_text("cannot read", file, errno);
        return result;
    }
    struct stat state {};
    if (::fstat(fd, &state) != 0 || !S_ISREG(state.st_mode)) {
        const int error_number = S_ISDIR(state.st_mode) ? EISDIR : errno ? errno : EINVAL;
        ::close(fd);
        result.error = system_error_text("cannot read", file, error_number);
        return result;
    }
    result.value.resize(static_cast<std::size_t>(state.st_size));
    std::size_t filled = 0;
    while (true) {
        if (filled == result.value.size()) result.value.resize(filled + 65536);  // the file grew
        const ssize_t got = ::read(fd, result.value.data() + filled, result.value.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error_number = errno;
            ::close(fd);
            result.value.clear();
            result.error = system_error_text("cannot read", file, error_number);
            return result;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    result.value.resize(filled);
    return result;
}
