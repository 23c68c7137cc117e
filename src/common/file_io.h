#pragma once
// Whole-file reading and the one way every file of ours is written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/result.h"

// What a save does with a target that exists but is no regular file (a device, a FIFO, a socket).
enum class NonRegularTarget {
    refuse,          // an error: such a thing is never replaced
    write_in_place,  // the bytes are written into it as it is (the command line's --output /dev/stdout)
};

// Writes `bytes` to a temporary file in the target's folder (an unnamed one where the file system
// allows, else one named after this process), flushes it to disk and renames it over `target`, so that
// a failure or an interruption leaves either the old file or the new one, whole. A symlink is followed
// and the file it leads to is replaced; the link stays. An existing file keeps its permission bits. A
// folder is never written over; another non-regular target as `non_regular` says. Temporary files
// left by saves of this program that were killed are removed; nothing else is.
// On failure the target is untouched, no temporary file is left and the error names the path with the
// system's reason.
Status write_file_atomically(const std::filesystem::path& target, std::string_view bytes,
                             NonRegularTarget non_regular = NonRegularTarget::refuse);

// A file's content made part by part: a FileContent calls `write` with each part in order and returns
// false as soon as a call does. It may be called more than once (a second temporary file) and must then
// give the same parts.
using PartWriter = std::function<bool(std::string_view part)>;
using FileContent = std::function<bool(const PartWriter& write)>;

// The same save for content made in parts, each written as it is made, so that no copy of the whole
// is held (a page of a megabyte or more).
Status write_file_atomically(const std::filesystem::path& target, const FileContent& content,
                             NonRegularTarget non_regular = NonRegularTarget::refuse);

// The largest file read unless a reader says otherwise. A configuration file at its fullest is well
// under a megabyte; anything far beyond that is no file of ours, and reading it would only cost memory.
inline constexpr std::uintmax_t Read_Size_Limit = 16u << 20;

// The reason a file of `size` bytes is not read, or an empty text when it may be read.
using SizeRule = std::string (*)(std::uintmax_t size);
std::string within_read_size_limit(std::uintmax_t size);

// A regular file open for reading. Opening never waits (a FIFO or a device in place of a file would
// block for ever), and anything but a regular file is refused with the path, before a byte is read.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens `file`: an error naming the path when it cannot be opened, is no regular file, or
    // `size_rule` (when given) refuses its size.
    Status open(const std::filesystem::path& file, SizeRule size_rule = within_read_size_limit);
    // The file's size when it was opened.
    std::size_t size() const { return size_; }
    // Reads the file's bytes into `buffer`, which holds at least size() bytes; returns the number read
    // (fewer when the file shrank meanwhile; a file that grew is read up to its opening size), or the
    // error naming the path.
    Loaded<std::size_t> read_into(char* buffer);

private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

// The file's bytes, read into one buffer of the file's size, or an error naming the path (the value is
// then empty). Only a regular file that `size_rule` accepts is read.
Loaded<std::string> read_file(const std::filesystem::path& file, SizeRule size_rule = within_read_size_limit);

// Writes all of `bytes` to `fd`, going on after a short write; false, with errno set, when the system
// refuses a write (after a short one, the next write says why: a full disk, a file size limit).
bool write_all(int fd, std::string_view bytes);

// An exclusive advisory lock on a folder (flock on the folder itself: nothing is added to it), held for
// the object's life. Every writer of a configuration's files that reads before it writes (the editors'
// OK, table import) holds it from the read to the rename, so that two of them never lose each other's
// change. Waits while another holds it. A folder that cannot be opened is not locked: the writer then
// goes on as it would without the lock, and its own write reports what is wrong.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
