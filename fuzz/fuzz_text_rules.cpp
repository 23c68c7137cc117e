// Text_To_Int, its 64-bit form, Parse_IP_Text, Check_OID_Text, Conv_Version and Split_IP_Address over
// any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "common/ip_oid_text.h"
#include "options/version_check.h"
#include "update/update_command.h"

// Feeds the same bytes to several independent text parsers and traps where their results
// contradict each other or leave their range; calls whose result is discarded are run just to see
// that they return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // -1 is the fallback for refused text, yet a text can also hold that number, so the comparison
    // below leaves it out.
    const int value = Text_To_Int(text, -1);
    std::int64_t wide = 0;
    if (text_to_int64(text, wide) && wide >= INT32_MIN && wide <= INT32_MAX && value != -1 &&
        static_cast<int>(wide) != value)
        __builtin_trap();  // the two forms must agree where both accept the text
    (void)Parse_IP_Text(text);
    const int code = Check_OID_Text(text);
    if (code < 0 || code > 6) __builtin_trap();
    (void)Conv_Version(text);
    const SplitAddress address = Split_IP_Address(text);
    for (const std::string& part : address.parts)
        if (address.valid && (Text_To_Int(part, -1) < 0 || Text_To_Int(part, -1) > 255)) __builtin_trap();
    // The fields of a valid address, joined again, must still split as valid.
    if (address.valid && !Split_IP_Address(join_ip_fields(address.parts)).valid) __builtin_trap();
    (void)utf8_length(text);
    (void)utf8_left(text, 15);
    return 0;
}
