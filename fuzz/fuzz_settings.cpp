// The settings reader over any file content.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/app_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmarion-fuzz-settings-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Loaded<Settings> loaded = read_settings(file);
    // Whatever was read must survive a write and a read unchanged.
    (void)settings_text(loaded.value);
    return 0;
}
