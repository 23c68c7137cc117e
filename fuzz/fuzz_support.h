#pragma once
// What the file-reading fuzz targets share: one scratch folder per process, files written into it, an
// input cut into several files, and a stop that libFuzzer reports as a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fuzz {

// In memory where the system offers a folder for that: rewriting a file on a disk's file system can
// wait for the disk on every run.
inline std::filesystem::path scratch_base()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Removed when the process ends normally; a crashed run leaves it for inspection.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (scratch_base() / "velmarion-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& scratch()
{
    static const ScratchFolder folder;
    return folder.path();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline void write_bytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Several files in one input: the parts between separator bytes (0x1F, the ASCII unit separator),
// at most `count` of them; the last part takes the rest, separators included.
inline std::vector<std::string_view> split_parts(std::string_view input, std::size_t count)
{
    constexpr char separator = '\x1F';
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t at = input.find(separator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + 1);
    }
    parts.push_back(input);
    return parts;
}

// Writes part i to names[i]; files without a part are removed, so that they count as missing.
inline void write_parts(const std::vector<std::string_view>& parts, const std::vector<std::filesystem::path>& files)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        if (i < parts.size()) write_bytes(files[i], parts[i]);
        else std::filesystem::remove(files[i], ec);
    }
}

// A broken promise of the code under test: libFuzzer saves the input as a crash.
[[noreturn]] inline void finding(const char* what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

}  // namespace fuzz
