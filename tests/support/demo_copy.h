#pragma once
// A copy of examples/demo in a temporary folder, so that a test may build and write into it.
#include <filesystem>

#include "support/temp_dir.h"

struct DemoCopy {
    TempDir dir;
    std::filesystem::path project = dir / "demo";
    DemoCopy() { std::filesystem::copy(std::filesystem::path(VELMARION_SOURCE_DIR) / "examples" / "demo", project); }
};
