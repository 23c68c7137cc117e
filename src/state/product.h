#pragma once
// Who the program is: the names and version it shows and sends.
#include <string_view>

inline constexpr std::string_view Window_Title = "Korvex - Configurator KS84Q13 - CANopen / SNMP Manager ";
inline constexpr std::string_view Software_Code = "KS84Q13";
inline constexpr std::string_view Software_Description = "CANopen / SNMP Manager - Converter";
inline constexpr std::string_view Software_Version = "1.001";
