#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "cli/commands.h"
#include "common/text.h"
#include "eds/eds.h"
#include "image/image_build.h"

namespace fs = std::filesystem;

namespace {

bool digits_at(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + count, value);
    return true;
}

int days_in_month(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// "YYYY-MM-DD HH:MM", a real calendar date and a time of day; anything else gives nothing.
std::optional<LocalDateTime> parse_time(std::string_view text)
{
    LocalDateTime t;
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return {};
    if (!digits_at(text, 0, 4, t.year) || !digits_at(text, 5, 2, t.month) || !digits_at(text, 8, 2, t.day) ||
        !digits_at(text, 11, 2, t.hour) || !digits_at(text, 14, 2, t.minute))
        return {};
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > days_in_month(t.year, t.month) || t.hour > 23 ||
        t.minute > 59)
        return {};
    return t;
}

// The identity numbers, each with the largest value its EDS key takes: the vendor, product and
// revision numbers are those of the identity object (UNSIGNED32), file version and revision UNSIGNED8.
struct NumberOption {
    const char* name;
    std::int64_t largest;
    const char* range;
    void (*set)(EdsIdentity&, std::uint32_t);
};

constexpr NumberOption number_options[] = {
    {"--vendor-number", 0xFFFFFFFF, "0..0xFFFFFFFF", [](EdsIdentity& id, std::uint32_t n) { id.VendorNumber = n; }},
    {"--product-number", 0xFFFFFFFF, "0..0xFFFFFFFF", [](EdsIdentity& id, std::uint32_t n) { id.ProductNumber = n; }},
    {"--revision-number", 0xFFFFFFFF, "0..0xFFFFFFFF", [](EdsIdentity& id, std::uint32_t n) { id.RevisionNumber = n; }},
    {"--file-version", 0xFF, "0..255",
     [](EdsIdentity& id, std::uint32_t n) { id.FileVersion = static_cast<std::uint8_t>(n); }},
    {"--file-revision", 0xFF, "0..255",
     [](EdsIdentity& id, std::uint32_t n) { id.FileRevision = static_cast<std::uint8_t>(n); }},
};
constexpr std::size_t number_option_count = std::size(number_options);

// The option's text read by the integer text rule (in its 64-bit form, so that the whole UNSIGNED32
// range can be written in decimal too) and checked against the range; or the usage message.
std::optional<std::string> apply_number(const NumberOption& option, const std::string& text, EdsIdentity& identity)
{
    std::int64_t value = 0;
    if (!text_to_int64(text, value))
        return std::string(option.name) + " wants a number such as 8192, 0x2000 or $2000, not '" + text + "'";
    if (value < 0 || value > option.largest)
        return std::string(option.name) + " " + text + " is outside " + option.range;
    option.set(identity, static_cast<std::uint32_t>(value));
    return {};
}

}  // namespace

int cmd_eds(const Args& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    std::optional<std::string> time_text;
    std::optional<std::string> number_texts[number_option_count];
    const auto number_option = [&args](std::size_t i) {
        std::size_t k = 0;
        while (k < number_option_count && args[i] != number_options[k].name) ++k;
        return k;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::size_t k = number_option(i);
        if (args[i] == "--time" && i + 1 < args.size() && !time_text) {
            time_text = args[++i];
        } else if (k < number_option_count && i + 1 < args.size() && !number_texts[k]) {
            number_texts[k] = args[++i];
        } else if (positional.size() < 2 && !args[i].empty() && args[i].rfind("--", 0) != 0) {
            positional.push_back(args[i]);
        } else {
            err << "velmarion-cli eds: unexpected argument '" << args[i] << "'\n";
            return 2;
        }
    }
    if (positional.size() != 2) {
        err << "usage: velmarion-cli eds PROJECT_DIR FILE [--time \"YYYY-MM-DD HH:MM\"] [--vendor-number N]\n"
               "       [--product-number N] [--revision-number N] [--file-version N] [--file-revision N]\n";
        return 2;
    }
    EdsIdentity identity;
    for (std::size_t k = 0; k < number_option_count; ++k) {
        if (!number_texts[k]) continue;
        if (const auto usage = apply_number(number_options[k], *number_texts[k], identity)) {
            err << "velmarion-cli eds: " << *usage << "\n";
            return 2;
        }
    }
    LocalDateTime when = current_local_date_time();
    if (time_text) {
        const std::optional<LocalDateTime> fixed = parse_time(*time_text);
        if (!fixed) {
            err << "velmarion-cli eds: --time wants \"YYYY-MM-DD HH:MM\", not '" << *time_text << "'\n";
            return 2;
        }
        when = *fixed;
    }
    const fs::path project = positional[0];
    std::error_code ec;
    if (!fs::is_directory(project, ec)) {
        err << "velmarion-cli eds: " << project.string() << " is not a folder\n";
        return 2;
    }
    const ProjectFiles files = project_files_in(project);
    if (positional[1] == "-") {
        const Loaded<EdsContent> content = EDS_Text(files.PDO, files.SDO_Server, when, identity);
        if (!content) {
            err << "velmarion-cli eds: " << content.error << "\n";
            return 1;
        }
        if (!content.value.warning.empty()) err << "velmarion-cli eds: warning: " << content.value.warning << "\n";
        out.write(content.value.text.data(), static_cast<std::streamsize>(content.value.text.size()));
        return 0;
    }
    const EDS_Write_Result written = Write_EDS_File(positional[1], files.PDO, files.SDO_Server, when, identity,
                                                    NonRegularTarget::write_in_place);
    if (!written) {
        err << "velmarion-cli eds: " << written.error << "\n";
        return 1;
    }
    if (!written.warning.empty()) err << "velmarion-cli eds: warning: " << written.warning << "\n";
    out << "wrote " << positional[1] << "\n";
    return 0;
}
