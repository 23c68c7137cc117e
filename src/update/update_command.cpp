/*
 * Turns the choices of the update dialog into what the update program is given, and splits and
 * joins dotted addresses. The same choice can be had as one quoted command line or as a list of
 * separate arguments. Both forms take their tokens from Update_Options and their paths from the
 * same helpers, so a change there reaches both.
 */
#include "update/update_command.h"

#include "common/text.h"
#include "format/project_format.h"

namespace {

// Splits `rest` at its first "."; gives false when there is none.
bool take_part(std::string_view& rest, std::string& part)
{
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return false;
    part = std::string(trim(rest.substr(0, dot)));
    rest = trim(rest.substr(dot + 1));
    return true;
}

bool is_byte_value(const std::string& part)
{
    const int value = Text_To_Int(part, 1000);
    return value >= 0 && value <= 255;
}

}  // namespace

SplitAddress Split_IP_Address(std::string_view text)
{
    SplitAddress result;
    std::string_view rest = trim(text);
    // Fewer than three dots leave `valid` false but keep the parts found so far. "10.0" stores
    // only "10", because the text after the last dot is stored only once three dots have been
    // passed.
    for (int i = 0; i < 3; ++i)
        if (!take_part(rest, result.parts[i])) return result;
    result.parts[3] = std::string(rest);
    result.valid = true;
    for (const std::string& part : result.parts) result.valid = result.valid && is_byte_value(part);
    return result;
}

std::string join_ip_fields(const IpFields& fields)
{
    return fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
}

std::string Update_Options(std::string s_opt, int option, bool read_back)
{
    // Each token is two letters and a blank. update_arguments cuts the text in steps of three, so
    // a token of another width would break its split.
    const char* read_firmware = read_back ? "FR " : "NO ";
    const char* read_configuration = read_back ? "PR " : "NO ";
    switch (option) {
    case firmware_and_configuration:
        return s_opt + "FW " + read_firmware + "PW " + read_configuration;
    case firmware_only:
        return s_opt + "FW " + read_firmware + "NO NO ";
    case configuration_only:
        return s_opt + "NO NO PW " + read_configuration;
    default:
        return s_opt;
    }
}

std::filesystem::path update_program_path(const std::filesystem::path& program_folder)
{
    return program_folder / Update_Program_Name;
}

std::filesystem::path firmware_file_path(const std::filesystem::path& master_folder)
{
    return master_folder / Firmware_File_Name;
}


std::string update_command_line(std::string_view address, int option, bool read_back,
                                const std::filesystem::path& master_folder,
                                const std::filesystem::path& project_folder)
{
    std::string line = std::string(address) + " " + std::to_string(Update_Port) + " ";
    // The tokens are appended to the text passed in, so address and port must already be in the
    // line.
    line = Update_Options(std::move(line), option, read_back);
    // The quotes keep a path with blanks together as one argument.
    line += "\"" + firmware_file_path(master_folder).string() + "\" ";
    line += "\"" + image_file_path(project_folder).string() + "\"";
    return line;
}

std::vector<std::string> update_arguments(std::string_view address, int option, bool read_back,
                                          const std::filesystem::path& master_folder,
                                          const std::filesystem::path& project_folder)
{
    std::vector<std::string> arguments{std::string(address), std::to_string(Update_Port)};
    const std::string tokens = Update_Options({}, option, read_back);
    // "FW NO PW NO " has 12 characters, so `at` takes 0, 3, 6 and 9 and yields FW, NO, PW, NO. An
    // unknown option gives an empty text and no token.
    for (std::size_t at = 0; at + 3 <= tokens.size(); at += 3) arguments.push_back(tokens.substr(at, 2));
    arguments.push_back(firmware_file_path(master_folder).string());
    arguments.push_back(image_file_path(project_folder).string());
    return arguments;
}
