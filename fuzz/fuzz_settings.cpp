// The settings reader over any file content.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "state/app_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = fuzz::scratch() / "Velmarion.xml";
    fuzz::write_bytes(file, fuzz::as_text(data, size));
    const Loaded<Settings> loaded = read_settings(file);
    // Whatever was read must survive a write and a read unchanged.
    fuzz::write_bytes(file, settings_text(loaded.value));
    const Loaded<Settings> again = read_settings(file);
    if (!again) fuzz::finding("saved settings do not load");
    if (!(again.value == loaded.value)) fuzz::finding("saved settings load as something else");
    return 0;
}
