/*
 * Turns the options of the eds command into an identity and a creation time, then has the EDS made
 * from the project's PDO and SDO server files. Option texts are kept as typed while parsing and
 * are converted only when the command runs, so that bad values are reported in this command's own
 * words. A single table of number options drives both the declaration and the conversion, and its
 * index links each option to its stored text. Status 2 stands for a bad argument or folder, 1 for
 * an EDS that could not be made or written. Messages go to the error stream, which leaves standard
 * output to the EDS text alone.
 */
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/text.h"
#include "eds/eds.h"
#include "image/image_build.h"

namespace fs = std::filesystem;

namespace {

// Reads exactly `count` digits starting at `at`; on failure `value` is left as it was. With
// "2024-05-17 08:30", position 5 and count 2 give 5.
bool digits_at(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size()) return false;
    // Each character is tested first because from_chars alone would accept a leading minus sign
    // and would stop quietly at the first character that is no digit.
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // The result needs no check: the characters are known to be digits, and the callers ask for at
    // most four, which fit an int.
    std::from_chars(text.data() + at, text.data() + at + count, value);
    return true;
}

// `month` must be 1 to 12, since it indexes the array. Century years are leap years only when
// divisible by 400: February has 29 days in 2000 but 28 in 1900.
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
    // The length is tested first, so the fixed positions that follow are inside the text.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return {};
    if (!digits_at(text, 0, 4, t.year) || !digits_at(text, 5, 2, t.month) || !digits_at(text, 8, 2, t.day) ||
        !digits_at(text, 11, 2, t.hour) || !digits_at(text, 14, 2, t.minute))
        return {};
    // The order matters: the month is known to be 1 to 12 before days_in_month indexes with it.
    // 2023-02-29 is refused here, as 29 is more than 28. The year has no limits beyond its four
    // digits.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > days_in_month(t.year, t.month) || t.hour > 23 ||
        t.minute > 59)
        return {};
    return t;
}

// The identity numbers, each with the largest value its EDS key takes: the vendor, product and
// revision numbers are those of the identity object (UNSIGNED32), file version and revision UNSIGNED8.
struct NumberOption {
    const char* name;
    // 64 bits wide, so that 0xFFFFFFFF stays positive and compares correctly with the value read.
    std::int64_t largest;
    const char* range;
    const char* help;
    // A plain function pointer, which lambdas without captures convert to; this lets the table be
    // constexpr. Setters are called only with a value already checked against `largest`, so the
    // casts to eight bits lose nothing.
    void (*set)(EdsIdentity&, std::uint32_t);
};

// The position in this table is also the index into EdsArgs::number_texts. A new row gets its
// option and its storage without further changes.
constexpr NumberOption number_options[] = {
    {"--vendor-number", 0xFFFFFFFF, "0..0xFFFFFFFF", "VendorNumber, 0..0xFFFFFFFF",
     [](EdsIdentity& id, std::uint32_t n) { id.VendorNumber = n; }},
    {"--product-number", 0xFFFFFFFF, "0..0xFFFFFFFF", "ProductNumber, 0..0xFFFFFFFF",
     [](EdsIdentity& id, std::uint32_t n) { id.ProductNumber = n; }},
    {"--revision-number", 0xFFFFFFFF, "0..0xFFFFFFFF", "RevisionNumber, 0..0xFFFFFFFF",
     [](EdsIdentity& id, std::uint32_t n) { id.RevisionNumber = n; }},
    {"--file-version", 0xFF, "0..255", "FileVersion, 0..255",
     [](EdsIdentity& id, std::uint32_t n) { id.FileVersion = static_cast<std::uint8_t>(n); }},
    {"--file-revision", 0xFF, "0..255", "FileRevision, 0..255",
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
    // Both ends are tested before the cast to unsigned, which would turn -1 into 4294967295. With
    // --file-version, 256 exceeds 255 and gives "--file-version 256 is outside 0..255".
    if (value < 0 || value > option.largest)
        return std::string(option.name) + " " + text + " is outside " + option.range;
    option.set(identity, static_cast<std::uint32_t>(value));
    // Nothing returned means success; a text returned is the complaint to print.
    return {};
}

struct EdsArgs {
    std::string project_dir;
    std::string file;
    std::optional<std::string> time_text;
    // Indexed like number_options. An entry without a value means the option was not given, which
    // differs from an empty text: that one is still handed to the number reader.
    std::optional<std::string> number_texts[number_option_count];
};

// The arguments are all checked before anything is made, so a status of 2 leaves the output
// untouched.
int run_eds(const EdsArgs& args, std::ostream& out, std::ostream& err)
{
    EdsIdentity identity;
    for (std::size_t k = 0; k < number_option_count; ++k) {
        // An option that was not given leaves the value EdsIdentity starts with.
        if (!args.number_texts[k]) continue;
        if (const auto usage = apply_number(number_options[k], *args.number_texts[k], identity)) {
            err << "velmarion-cli eds: " << *usage << "\n";
            return 2;
        }
    }
    LocalDateTime when = current_local_date_time();
    if (args.time_text) {
        const std::optional<LocalDateTime> fixed = parse_time(*args.time_text);
        if (!fixed) {
            err << "velmarion-cli eds: --time wants \"YYYY-MM-DD HH:MM\", not '" << *args.time_text << "'\n";
            return 2;
        }
        when = *fixed;
    }
    const fs::path project = args.project_dir;
    std::error_code ec;
    if (!fs::is_directory(project, ec)) {
        err << "velmarion-cli eds: " << project.string() << " is not a folder\n";
        return 2;
    }
    const ProjectFiles files = project_files_in(project);
    if (is_standard_output(args.file)) {
        const Loaded<EdsContent> content = eds_text(files.PDO, files.SDO_Server, when, identity);
        if (!content) {
            err << "velmarion-cli eds: " << content.error << "\n";
            return 1;
        }
        // The warning goes to `err` even on success and does not change the exit status, so the
        // text on `out` stays a usable EDS file.
        if (!content.value.warning.empty()) err << "velmarion-cli eds: warning: " << content.value.warning << "\n";
        out.write(content.value.text.data(), static_cast<std::streamsize>(content.value.text.size()));
        return 0;
    }
    const EDS_Write_Result written =
        Write_EDS_File(args.file, files.PDO, files.SDO_Server, when, identity, NonRegularTarget::write_in_place);
    if (!written) {
        err << "velmarion-cli eds: " << written.error << "\n";
        return 1;
    }
    if (!written.warning.empty()) err << "velmarion-cli eds: warning: " << written.warning << "\n";
    err << "wrote " << args.file << "\n";
    return 0;
}

}  // namespace

CommandRun declare_eds(CLI::App& command)
{
    auto args = std::make_shared<EdsArgs>();
    command.description(
        "Write the EDS file of a configuration (FILE - is standard output); --time fixes the creation date and\n"
        "time. The numbers (8192, 0x2000 or $2000) replace VendorNumber, ProductNumber and RevisionNumber\n"
        "(0..0xFFFFFFFF) and FileVersion and FileRevision (0..255).");
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    command.add_option("FILE", args->file, "The EDS file to write, - for standard output")->required();
    command
        .add_option_function<std::string>(
            "--time", [args](const std::string& text) { args->time_text = text; },
            "The local date and time of the Creation and Modification lines (default: now)")
        ->type_name("\"YYYY-MM-DD HH:MM\"");
    // `k` is captured by value because the function runs during parsing, long after the loop has
    // ended; a reference would then dangle.
    for (std::size_t k = 0; k < number_option_count; ++k)
        command
            .add_option_function<std::string>(
                number_options[k].name, [args, k](const std::string& text) { args->number_texts[k] = text; },
                number_options[k].help)
            ->type_name("N");
    return [args](std::ostream& out, std::ostream& err) { return run_eds(*args, out, err); };
}
