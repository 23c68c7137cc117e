#pragma once
// Whole-file reading and the one way every file of ours is written.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

// Writes `bytes` to a temporary file in the target's folder, flushes it to disk and renames it over
// `target`, so that a failure or an interruption leaves either the old file or the new one, whole.
// On failure the temporary file is removed, the target is untouched and the error names the path.
Status write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// The file's bytes, or an error naming the path (the value is then empty).
Loaded<std::string> read_file(const std::filesystem::path& file);
