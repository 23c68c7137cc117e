// report: the commissioning report of a configuration as HTML, Markdown or PDF.
#include <filesystem>
#include <optional>
#include <memory>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/file_io.h"
#include "lang/language.h"
#include "report/report.h"
#ifdef VELMARION_REPORT_PDF
#include "report/report_pdf.h"
#endif

namespace {

constexpr const char* Prefix = "velmarion-cli report: ";

// `format` stays empty unless --format was given, and the output's extension then decides. An
// empty `language_file` means the built-in texts alone.
struct ReportArgs {
    std::string project_dir;
    std::string format;
    std::string output = "-";
    std::string paper = "a4";
    std::string language_file;
    std::string date;
};

// --format, or the output file's extension, or HTML.
std::string format_of(const ReportArgs& args)
{
    if (!args.format.empty()) return args.format;
    const std::string extension = std::filesystem::path(args.output).extension().string();
    if (extension == ".md") return "md";
    if (extension == ".pdf") return "pdf";
    return "html";
}

// The Markdown or PDF document's bytes, or nothing after telling `err` why not.
std::optional<std::string> document_bytes(const Report& report, const ReportArgs& args, std::ostream& err)
{
    const std::string format = format_of(args);
    if (format == "md") return report_markdown(report);
#ifdef VELMARION_REPORT_PDF
    // --paper accepts just "a4" and "letter", so the other branch is A4.
    const Loaded<std::string> pdf = report_pdf(report, args.paper == "letter" ? PaperSize::letter : PaperSize::a4);
    if (pdf) return pdf.value;
    err << Prefix << pdf.error << "\n";
#else
    err << Prefix << "this build has no PDF writer (it is built with the windows)\n";
#endif
    return std::nullopt;
}

// Prepares the texts, then the report, then the output. Failures in the first two are input errors
// with status 2; from there on a failure means 1.
int run_report(const ReportArgs& args, std::ostream& out, std::ostream& err)
{
    Language lang;
    // The built-in table is loaded first and the language file is applied on top of it, so the
    // order cannot be swapped.
    Default_Language_Table(lang);
    if (!args.language_file.empty()) {
        const Loaded<std::string> bytes = read_file(args.language_file);
        if (!bytes) {
            err << Prefix << bytes.error << "\n";
            return 2;
        }
        apply_language_text(lang, bytes.value);
    }
    // The options hold a pointer to `lang`, so the table must live as long as the report is in
    // use. Both last until this function returns, which covers the HTML made further down.
    const Loaded<Report> report = make_report(args.project_dir, ReportOptions{&lang, args.date});
    if (!report) {
        err << Prefix << report.error << "\n";
        return 2;
    }
    // Markdown and PDF are made whole; the HTML page goes out as it is made, since a large
    // configuration's comes to more than a megabyte.
    std::optional<std::string> bytes;
    if (format_of(args) != "html") {
        bytes = document_bytes(report.value, args, err);
        // Nothing has been written yet, so an existing output file is unchanged when the document
        // cannot be made.
        if (!bytes) return 1;
    }
    // One source for both destinations: it hands a finished document over in a single piece, or
    // lets the HTML maker call `write` once per part. It refers to local variables and must not
    // outlive this function.
    const FileContent content = [&](const PartWriter& write) {
        return bytes ? write(*bytes) : report_html_in_parts(report.value, write);
    };
    if (is_standard_output(args.output)) {
        content([&out](std::string_view part) {
            // The length is given explicitly, since a PDF is binary and a string_view need not end
            // in a zero byte.
            out.write(part.data(), static_cast<std::streamsize>(part.size()));
            return true;
        });
        return 0;
    }
    // Takes the same content function, so a large HTML page is not first collected in one string
    // here.
    const Status written = write_file_atomically(args.output, content, NonRegularTarget::write_in_place);
    if (!written) {
        err << Prefix << written.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

CommandRun declare_report(CLI::App& command)
{
    // Holds the defaults too: an option that is not given leaves its field as initialised, with
    // "-" as output and "a4" as paper.
    auto args = std::make_shared<ReportArgs>();
    command.description(
        "Write the commissioning report of the configuration: its name and date, the communication parameters\n"
        "in words, every table as the editors show it, the configuration check's findings, a summary of the\n"
        "memory map, the image's size and checksum and the EDS identity. HTML is one self-contained page,\n"
        "Markdown suits wikis and merge requests, PDF has numbered landscape pages with each table's header\n"
        "repeated. Without --format the output file's extension (.md, .pdf) chooses, else HTML.\n"
        "Exit status: 0 written, 1 the document cannot be made or written, 2 a file cannot be read.");
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    // The check refuses other words while parsing, so format_of can return the text unexamined.
    command.add_option("--format", args->format, "html, md or pdf")
        ->check(CLI::IsMember({"html", "md", "pdf"}))
        ->type_name("FORMAT");
    command.add_option("--output", args->output, "The file to write, - for standard output (the default)")
        ->type_name("FILE|-");
    command.add_option("--paper", args->paper, "The PDF's paper: a4 (the default) or letter")
        ->check(CLI::IsMember({"a4", "letter"}))
        ->type_name("PAPER");
    command.add_option("--language", args->language_file, "Apply this language file over the built-in texts first")
        ->type_name("FILE");
    command.add_option("--date", args->date,
                       "The date the report gives the configuration (default: its files' newest change, UTC)");
    return [args](std::ostream& out, std::ostream& err) { return run_report(*args, out, err); };
}
