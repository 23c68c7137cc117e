#pragma once
// What the update program is given: the converter's address, the port, the four option tokens and the
// two files, as one command-line text.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view Update_Program_Name = "TCP_84Q13_Update.exe";
inline constexpr std::string_view Firmware_File_Name = "sim84Q13.sim";
inline constexpr int Update_Port = 2007;

// The four texts of the address fields E_IP1..E_IP4, as typed.
using IpFields = std::array<std::string, 4>;

struct SplitAddress {
    IpFields parts;     // the part texts found (trimmed); empty where the text ran out
    bool valid = false;  // four parts, each an integer 0 to 255
};

// Splits a dotted address into four parts. Each part is read with the integer text rule; an unreadable
// part counts as 1000, so it is out of range. Everything after the third "." is the fourth part.
SplitAddress Split_IP_Address(std::string_view text);

// The field texts joined by "." (the address the echo requests are sent to; the last IP address).
std::string join_ip_fields(const IpFields& fields);

// Items of the update option list, in order; -1 = nothing selected.
enum Update_Option : int {
    firmware_and_configuration = 0,
    firmware_only = 1,
    configuration_only = 2,
};

// `s_opt` followed by the four option tokens ("FW ", "FR ", "PW ", "PR " or "NO ", each with its
// trailing blank) for the selected option and Read Back box; no tokens when no known option is selected.
std::string Update_Options(std::string s_opt, int option, bool read_back);

std::filesystem::path update_program_path(const std::filesystem::path& program_folder);
std::filesystem::path firmware_file_path(const std::filesystem::path& master_folder);

// address + " 2007 " + tokens + "\"firmware file\" " + "\"image file\"". The address is the one the
// echo requests went to, in dotted decimal, so that the update program reaches the same converter
// whatever form the fields had.
std::string update_command_line(std::string_view address, int option, bool read_back,
                                const std::filesystem::path& master_folder,
                                const std::filesystem::path& project_folder);

// The arguments the update program must receive for the same choice: the address, "2007", each token
// without its blank, the firmware file, the image file.
std::vector<std::string> update_arguments(std::string_view address, int option, bool read_back,
                                          const std::filesystem::path& master_folder,
                                          const std::filesystem::path& project_folder);
