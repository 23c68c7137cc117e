#pragma once
// Archives of a test's own making, written with libzip: what a configuration archive from elsewhere
// may hold (links, devices, odd names), which the program's export never writes.
#include <sys/stat.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// One entry: a content of nullptr makes a link; a `mode` other than 0 gives the entry that Unix file
// type and permissions (a device, a FIFO) over its content.
struct ArchiveEntry {
    std::string name;
    const char* content;
    mode_t mode = 0;
};

// Writes `entries` in order into the new archive `file` and returns its path; an empty path when
// libzip refuses one of them (a name twice).
inline std::filesystem::path write_archive(const std::filesystem::path& file, const std::vector<ArchiveEntry>& entries)
{
    int code = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) return {};
    for (const ArchiveEntry& entry : entries) {
        const char* data = entry.content ? entry.content : "/etc/passwd";
        zip_source_t* source = zip_source_buffer(zip, data, std::strlen(data), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return {};
        }
        const mode_t mode = entry.mode != 0 ? entry.mode : entry.content ? 0 : S_IFLNK | 0777;
        if (mode != 0)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(mode) << 16);
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return {};
    }
    return file;
}
