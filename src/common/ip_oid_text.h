#pragma once
// Address and OID texts as the SNMP rules and the image builder read them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ParsedIP {
    std::array<std::uint8_t, 4> bytes{};  // a part that is not 0..255 gives 0
    bool failed = false;
};

// Dotted IPv4 text: exactly four numbers 0..255 in any form Text_To_Int accepts, joined by single dots.
// An empty text fails with four zero bytes.
ParsedIP Parse_IP_Text(std::string_view text);

// "192.168.1.10": the address as dotted decimal, its first number from the high byte.
std::string IP_Text(std::uint32_t address);
std::string IP_Text(const std::array<std::uint8_t, 4>& bytes);

// 0 for a valid OID; otherwise 1 longer than 64 characters, 2 a character other than digits and ".",
// 3 starts with ".", 4 ends with ".", 5 two dots together, 6 a part outside 0..65535 (or empty OID).
int Check_OID_Text(std::string_view text);
