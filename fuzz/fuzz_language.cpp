// The language file reader over any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lang/language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Language lang;
    Default_Language_Table(lang);
    apply_language_text(lang, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
