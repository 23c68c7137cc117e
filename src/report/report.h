#pragma once
// The commissioning report of a configuration: what a technician hands over with the converter. The
// model holds texts only (already in the language of the table it was made with), so the HTML,
// Markdown and PDF writers just lay it out.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/result.h"
#include "lang/language.h"

// A label and its value, as the dialogs show a caption beside a field.
struct ReportFact {
    std::string label;
    std::string value;
};

struct ReportTable {
    std::string title;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;  // each as long as `headers`
};

struct ReportSection {
    std::string title;
    std::vector<ReportFact> facts;
    std::vector<std::string> paragraphs;
    std::vector<ReportTable> tables;
};

struct Report {
    std::string title;  // names the configuration and its date
    std::vector<ReportSection> sections;
    std::string language{};             // the code of the texts' language ("en"), empty when not known
    std::vector<ReportFact> heading{};  // under the title: the image's checksum
    // At the end, to be filled in by hand: a row per role (prepared by, checked by) under the headers
    // {"", name, date, signature}, the cells after the role left empty.
    ReportSection sign_off{};
};

// What the report is made from besides the folder: the language and the configuration's date text
// (empty: the newest modification time of the five files, "YYYY-MM-DD HH:MM" UTC).
struct ReportOptions {
    const Language* lang = nullptr;  // required
    std::string date;
};

// The report of the configuration in `project_folder`: communication parameters in words, every table
// as its editor shows it, the configuration check's findings and memory map summary, the image's size
// and checksum and the EDS identity. Fails, naming the file, when a file cannot be read the way the
// image builder or an editor reads it; a folder that does not exist fails too.
Loaded<Report> make_report(const std::filesystem::path& project_folder, const ReportOptions& options);

// One self-contained HTML page (inline style, every text escaped, presentation in CSS only).
std::string report_html(const Report& report);
// The same page handed to `take` in parts as it is made (a part of about 64 KB, each valid UTF-8 on its
// own); false when `take` refused one, and then no more parts are made.
bool report_html_in_parts(const Report& report, const PartWriter& take);
// Markdown with pipe tables; '|', '\' and line breaks in cells are escaped.
std::string report_markdown(const Report& report);

// What a grid's check-box cell shows in the report: a ticked or an empty box.
inline constexpr std::string_view Report_Ticked = "\u2611";
inline constexpr std::string_view Report_Unticked = "\u2610";
