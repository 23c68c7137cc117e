// Reading outside files: regular files only, opened without waiting, within a size limit.
#include "common/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

Status read_error(const fs::path& file, const std::string& reason)
{
    return Status::failure("cannot read " + file.string() + ": " + reason);
}

// What a non-regular file is, in the words a technician would look for.
std::string not_regular_reason(mode_t mode)
{
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string("not a regular file (") + kind + ")";
}

}  // namespace

std::string within_read_size_limit(std::uintmax_t size)
{
    // The limit itself passes: 16777216 bytes are accepted, 16777217 are refused.
    if (size <= Read_Size_Limit) return {};
    return "too large (" + std::to_string(size) + " bytes; at most " + std::to_string(Read_Size_Limit) +
           " are read)";
}

InputFile::~InputFile()
{
    if (fd_ >= 0) ::close(fd_);
}

Status InputFile::open(const fs::path& file, SizeRule size_rule)
{
    // An object can be opened again; the descriptor it held would leak otherwise.
    if (fd_ >= 0) ::close(fd_);
    path_ = file;
    // Stays 0 until every check below has passed, so after a failed open read_into asks for no
    // bytes. The descriptor may still be open then; the next open or the destructor closes it.
    size_ = 0;
    // O_NONBLOCK: opening a FIFO without a writer would wait for one for ever. It is cleared again
    // once the file is known to be a regular file, where it makes no difference anyway.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) return read_error(file, std::strerror(errno));
    struct stat state {};
    // Asked of the open descriptor, not of the path, so the answer is about the very file that
    // will be read, even if the path is replaced meanwhile.
    if (::fstat(fd_, &state) != 0) return read_error(file, std::strerror(errno));
    if (!S_ISREG(state.st_mode)) return read_error(file, not_regular_reason(state.st_mode));
    const auto size = static_cast<std::uintmax_t>(state.st_size);
    // A null rule accepts any size.
    if (size_rule) {
        if (std::string reason = size_rule(size); !reason.empty()) return read_error(file, reason);
    }
    // Only the one flag is dropped; the others are set again as they were read.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return read_error(file, std::strerror(errno));
    size_ = static_cast<std::size_t>(size);
    return {};
}

Loaded<std::size_t> InputFile::read_into(char* buffer)
{
    Loaded<std::size_t> result;
    std::size_t& filled = result.value;
    // One read may return less than asked, so the next goes on behind the bytes already there: of
    // 10 bytes, a read of 6 is followed by one asking for 4 at offset 6.
    while (filled < size_) {
        const ssize_t got = ::read(fd_, buffer + filled, size_ - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = read_error(path_, std::strerror(errno)).error;
            return result;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return result;
}

Loaded<std::string> read_file(const fs::path& file, SizeRule size_rule)
{
    Loaded<std::string> result;
    InputFile in;
    if (Status opened = in.open(file, size_rule); !opened) {
        result.error = std::move(opened.error);
        return result;
    }
    result.value.resize(in.size());
    const Loaded<std::size_t> read = in.read_into(result.value.data());
    if (!read) {
        result.value.clear();
        result.error = read.error;
        return result;
    }
    // Cuts off the zero bytes left from the first resize when the file shrank and less was read.
    result.value.resize(read.value);
    return result;
}

FolderLock::FolderLock(const std::filesystem::path& folder)
{
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int result;
    // A signal can interrupt the wait; without the retry the folder would be left unlocked.
    do result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd_);
        // Makes locked() false and keeps the destructor from closing the descriptor a second time.
        fd_ = -1;
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}
