/*
 * Assembles the report on one configuration as titled sections of facts, paragraphs and tables.
 * make_report loads the parameters and the analysis input, and the helpers above it each turn part
 * of that into a section or a piece of text. A bad folder, an unreadable ParGen.xml or a failed
 * analysis input ends the report with an error, whereas an unreadable table or EDS identity
 * becomes a paragraph in its place. The order of the steps matters: the files are read first, the
 * shared readings are released, and the findings, memory and wiring sections are built after that.
 */
#include "report/report.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/wiring.h"
#include "common/ip_oid_text.h"
#include "common/text.h"
#include "eds/eds.h"
#include "editing/pargen_file.h"
#include "format/grid_columns.h"
#include "format/loader_document.h"
#include "image/image_build.h"
#include "lang/messages.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

// Captions of the dialogs carry blanks around them (" CANopen ") to sit inside a group frame.
std::string caption(const Language& lang, int index) { return std::string(trim(lang.text(index))); }

// The detail is dropped when the box is off, so callers may pass it without testing: ticked(false,
// "5 s") gives the empty box alone.
std::string ticked(bool on, const std::string& detail = {})
{
    std::string text(on ? Report_Ticked : Report_Unticked);
    return on && !detail.empty() ? text + " " + detail : text;
}

std::string bit_rate_words(std::uint32_t rate)
{
    // 125000 gives "125 kbit/s", while 62500 is no whole number of kilobits and stays "62500
    // bit/s".
    return rate % 1000 == 0 ? std::to_string(rate / 1000) + " kbit/s" : std::to_string(rate) + " bit/s";
}

// Tenths of a millisecond as the dialog takes them, with the milliseconds they mean.
std::string tenths_words(std::uint32_t tenths)
{
    // 25 gives "25 (2.5 ms)" and 20 gives "20 (2 ms)": the decimal appears when the remainder is
    // not zero.
    const std::string ms = std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
    return std::to_string(tenths) + " (" + ms + " ms)";
}

// Takes most values from the image's general section `g`, thus as numbers already converted for
// the converter; the station name and the gateway switch come from the parameters `p`.
ReportSection communication_section(const Language& lang, const Communication_Parameters& p,
                                    const Image_General& g)
{
    const bool gateway = p.SNMP_Manager_EN_GAT;
    const bool start_network = (g.CAN_Options & CAN_Option_Start_Network) != 0;
    const bool sync = (g.CAN_Options & CAN_Option_Sync_Producer) != 0;
    ReportSection section{caption(lang, msg::set_communication_caption), {}, {}, {}};
    // The divisions are whole-number ones: a Net_Start_Delay of 5000 prints "5 s" and a
    // Sync_Period of 20000 prints "20 ms", and any remainder is dropped.
    section.facts = {
        {caption(lang, msg::pargen_ip_address), IP_Text(g.IP_Address)},
        {caption(lang, msg::pargen_subnet_mask), IP_Text(g.Subnet_Mask)},
        {caption(lang, msg::pargen_gateway), ticked(gateway, gateway ? IP_Text(g.Gateway) : "")},
        {caption(lang, msg::pargen_station_name), p.SNMP_Name_of_Station},
        {caption(lang, msg::pargen_device_id), std::to_string(g.CAN_Node_ID)},
        {caption(lang, msg::pargen_baudrate), bit_rate_words(g.CAN_Baud_Rate)},
        {caption(lang, msg::pargen_set_operational), ticked((g.CAN_Options & CAN_Option_Set_Operational) != 0)},
        {caption(lang, msg::pargen_network_start), ticked(start_network, std::to_string(g.Net_Start_Delay / 1000) + " s")},
        {caption(lang, msg::pargen_sdo_timeout), tenths_words(g.SDO_Timeout)},
        {caption(lang, msg::pargen_enable_sync), ticked(sync, std::to_string(g.Sync_Period / 1000) + " ms")},
    };
    return section;
}

// A grid as its editor shows it: the headers of the language table, the filled rows, boxes for check boxes.
ReportTable grid_table(const Language& lang, std::string title, const Grid& grid)
{
    ReportTable table{std::move(title), {}, {}};
    // Headers start at column 0, unlike the comparison of configurations, so the cells below must
    // start there too to stay under them.
    for (int c = 0; c < grid.column_count(); ++c) table.headers.push_back(lang.text(grid.column(c).header));
    const int rows = filled_rows(grid);
    table.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        std::vector<std::string> cells;
        cells.reserve(static_cast<std::size_t>(grid.column_count()));
        for (int c = 0; c < grid.column_count(); ++c) {
            const std::string& text = grid.cell(r, c);
            // Column 0 is copied as text whatever its kind. In a check box column, text that
            // check_box_value does not recognise counts as "N" and shows an empty box.
            if (c > 0 && grid.column(c).kind == ColumnKind::check_box)
                cells.push_back(ticked(check_box_value(text).value_or("N") == "Y"));
            else
                cells.push_back(text);
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

ReportSection findings_section(const Language& lang, const ConfigurationAnalysis& analysis)
{
    ReportSection section{caption(lang, msg::check_findings_tab), {}, {}, {}};
    // 0 stands for no summary, and the section then starts with the first finding.
    if (const int summary = findings_summary_message(analysis); summary != 0)
        section.paragraphs.push_back(lang.text(summary));
    const RowWords row_words(lang);
    section.paragraphs.reserve(section.paragraphs.size() + analysis.findings.size());
    for (const Finding& f : analysis.findings) {
        std::string text = lang.text(severity_message(severity(f.kind)));
        text += ": ";
        append_finding_text(text, f, lang);
        // The rows concerned follow the text in one pair of brackets, "(first; second)"; a finding
        // without rows gets no brackets.
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            text += i == 0 ? " (" : "; ";
            row_words.append(text, f.rows[i]);
        }
        if (!f.rows.empty()) text += ")";
        section.paragraphs.push_back(std::move(text));
    }
    return section;
}

// Every used byte range from where its bytes come from to where they go, as the Configuration Check's
// wiring page shows it: a row per range, its ends in a cell each.
ReportSection wiring_section(const Language& lang, const AnalysisInput& input, const ConfigurationAnalysis& analysis,
                             const RowMnemonics& mnemonics)
{
    ReportTable table{{}, {lang.text(msg::publish_bytes), lang.text(msg::report_wiring_source),
                           lang.text(msg::report_wiring_destination)}, {}};
    // Each cell is composed in one buffer and copied out at its size: the wiring's cells are most of a
    // large report's memory.
    std::string text;
    // Joins the ends of one side with "; ", or says through `none` that this side has no end. It
    // reuses `text`, so a result must be a copy: a reference to the buffer would change with the
    // next cell.
    const auto ends = [&lang, &text](std::span<const WiringEndView> list, int none) {
        if (list.empty()) return lang.text(none);
        text.clear();
        for (const WiringEndView& end : list) {
            if (!text.empty()) text += "; ";
            append_wiring_end_text(text, end);
        }
        return std::string(text);
    };
    for_each_wiring_range(input, analysis, mnemonics,
                          [&](int first_byte, int last_byte, std::span<const WiringEndView> sources,
                              std::span<const WiringEndView> destinations) {
                              // Filled in place. The reference holds because nothing else is added
                              // to table.rows before the row is complete.
                              std::vector<std::string>& row = table.rows.emplace_back();
                              row.reserve(3);
                              row.push_back(wiring_range_text(first_byte, last_byte, lang));
                              row.push_back(ends(sources, msg::wiring_no_source));
                              row.push_back(ends(destinations, msg::wiring_no_destination));
                          });
    ReportSection section{caption(lang, msg::check_wiring_tab), {}, {}, {}};
    section.tables.push_back(std::move(table));
    return section;
}

using ByteStates = std::array<ByteState, Data_Area_Bytes>;

// "0-3, 10, 500-501": the bytes in a state as ranges.
std::string byte_ranges(const ByteStates& states, ByteState state, int& count)
{
    std::string text;
    count = 0;
    for (int b = 0; b < Data_Area_Bytes; ++b) {
        if (states[b] != state) continue;
        // Extends the range while the next byte has the same state; the bound is tested first so
        // that the last byte does not look past the array.
        int e = b;
        while (e + 1 < Data_Area_Bytes && states[e + 1] == state) ++e;
        text += (text.empty() ? "" : ", ") + std::to_string(b) + (e > b ? "-" + std::to_string(e) : "");
        // Both ends belong to the range: for "0-3, 10, 500-501" the count adds up as 4 + 1 + 2 =
        // 7.
        count += e - b + 1;
        // The loop's ++b then goes on with the byte after the range.
        b = e;
    }
    return text;
}

ReportSection memory_section(const Language& lang, const ConfigurationAnalysis& analysis)
{
    // Decides which states are listed and in what order; a byte in a state without an entry here
    // does not appear in the section.
    constexpr std::pair<ByteState, int> state_labels[] = {
        {ByteState::written, msg::byte_written},
        {ByteState::read, msg::byte_read},
        {ByteState::read_and_written, msg::byte_read_and_written},
        {ByteState::conflict, msg::byte_conflict},
    };
    ByteStates states;
    // Taken once, so that the passes over the area, one per label, read an array instead of asking
    // the analysis again.
    for (int b = 0; b < Data_Area_Bytes; ++b) states[b] = analysis.state_of(b);
    ReportSection section{caption(lang, msg::check_memory_tab), {}, {}, {}};
    for (const auto& [state, label] : state_labels) {
        int count = 0;
        const std::string ranges = byte_ranges(states, state, count);
        // A state that no byte has gets no line. Four bytes from 0 to 3 give "4 B: 0-3".
        if (count > 0) section.facts.push_back({lang.text(label), std::to_string(count) + " B: " + ranges});
    }
    return section;
}

Status eds_identity(const ProjectFiles& files, ReportSection& section)
{
    const Loaded<std::vector<EdsLine>> identity = eds_identity_lines(files.PDO, files.SDO_Server);
    // Returns before any fact is added, so the caller can put the error in the section as its sole
    // content.
    if (!identity) return Status::failure(identity.error);
    for (const EdsLine& line : identity.value) section.facts.push_back({line.key, line.value});
    return {};
}

// Who made the configuration and who checked it sign the printed report.
ReportSection sign_off_section(const Language& lang)
{
    // The first header is blank because that column holds the roles; the empty cells are the
    // places to write in.
    ReportTable table{{}, {"", lang.text(msg::report_sign_name), lang.text(msg::report_sign_date),
                           lang.text(msg::report_signature)}, {}};
    for (const int role : {msg::report_prepared_by, msg::report_checked_by})
        table.rows.push_back({lang.text(role), "", "", ""});
    return ReportSection{lang.text(msg::report_sign_off), {}, {}, {std::move(table)}};
}

std::string newest_file_date(const ProjectFiles& files)
{
    std::optional<fs::file_time_type> newest;
    std::error_code ec;
    for (const fs::path& file : {files.ParGen, files.SNMP_Manager, files.SDO_Server, files.SDO_Client, files.PDO}) {
        // A file that is missing or whose time cannot be read sets ec and is passed over; a
        // successful call clears ec again, so one failure does not affect the files after it.
        const auto time = fs::last_write_time(file, ec);
        if (!ec && (!newest || time > *newest)) newest = time;
    }
    // With no readable time the date stays empty, and the report is made all the same.
    if (!newest) return "";
    // The file clock may count from another epoch than the system clock, so the time has to go
    // through to_sys before it becomes a time_t.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(*newest));
    std::tm utc{};
    // UTC, so that the same file times give the same text in any time zone.
    gmtime_r(&seconds, &utc);
    // The text needs 16 characters and the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
    return text;
}

std::string folder_name(const fs::path& folder)
{
    const fs::path normal = folder.lexically_normal();
    // A path ending in a separator, such as "projects/Plant/", has no file name of its own, so the
    // name comes from its parent path: "Plant".
    return (normal.has_filename() ? normal.filename() : normal.parent_path().filename()).string();
}

}  // namespace

Loaded<Report> make_report(const fs::path& project_folder, const ReportOptions& options)
{
    Loaded<Report> result;
    // The analysis, the tables and the EDS identity read the same files.
    auto read_once = std::make_unique<FilesReadOnce>();
    // Dereferenced without a test: the caller must set options.lang and keep the language alive
    // during the call.
    const Language& lang = *options.lang;
    std::error_code ec;
    if (!fs::is_directory(project_folder, ec)) {
        result.error = project_folder.string() + " is not a folder";
        return result;
    }
    const ProjectFiles files = project_files_in(project_folder);
    const Loaded<Communication_Parameters> parameters = Load_ParGen_File(files.ParGen);
    if (!parameters) {
        result.error = parameters.error;
        return result;
    }
    // Kept to the end, since the wiring section and serialize_image use it again after the
    // analysis.
    auto input = std::make_unique<AnalysisInput>();
    if (Status loaded = load_analysis_input(files, *input); !loaded) {
        result.error = loaded.error;
        return result;
    }
    const ConfigurationAnalysis analysis = analyse_configuration(*input);

    Report& report = result.value;
    // A date given in the options wins. Otherwise the newest file's time is used rather than the
    // current time, so an unchanged configuration keeps its date.
    const std::string date = options.date.empty() ? newest_file_date(files) : options.date;
    report.title = fill_placeholders(lang.text(msg::report_title), std::vector{folder_name(project_folder), date});
    report.language = lang.code;
    // Has to be added before the tables, because the loop over them looks at sections.back(),
    // which needs a section to be there.
    report.sections.push_back(communication_section(lang, parameters.value, input->image.General));

    // Collected while the tables pass by and used by wiring_section further down, when the
    // readings have been released; a table that failed to load adds nothing.
    RowMnemonics mnemonics;
    for_each_table_file(files, [&](const Loaded<TableFile>& file) {
        const TableInfo& t = table_info(file.value.table);
        if (file) add_row_mnemonics(t.table, table_grid(file.value), mnemonics);
        const std::string section_title = caption(lang, t.editor_caption);
        // Tables whose editor has the same caption share a section when they follow one another; a
        // new caption opens the next section.
        if (report.sections.back().title != section_title) report.sections.push_back({section_title, {}, {}, {}});
        // A table the editor cannot read is said where it would stand; the rest of the report still helps.
        if (!file) {
            report.sections.back().paragraphs.push_back(file.error);
            return true;
        }
        // A file of one table (the SNMP rules) needs no table title under its own.
        std::string table_title = t.page_caption == 0 ? std::string() : caption(lang, t.page_caption);
        report.sections.back().tables.push_back(grid_table(lang, std::move(table_title), table_grid(file.value)));
        return true;
    });
    // The EDS identity is the last reading of the files; what they hold is then freed for the wiring
    // and the page, the largest parts of a large report.
    ReportSection eds{caption(lang, msg::eds_file_caption), {}, {}, {}};
    // A failed reading leaves its error as the section's text and does not stop the report.
    if (Status read = eds_identity(files, eds); !read) eds.paragraphs.push_back(read.error);
    // The report holds its own copies of the table texts by now, so nothing below refers to the
    // readings.
    read_once.reset();

    report.sections.push_back(findings_section(lang, analysis));
    report.sections.push_back(memory_section(lang, analysis));
    report.sections.push_back(wiring_section(lang, *input, analysis, mnemonics));

    // The image is serialized when the analysis found no errors; warnings alone do not prevent it.
    if (analysis.error_count() == 0) {
        const ImageBytes image = serialize_image(input->image);
        // The second argument of subspan is a length: the checksum covers the general section from
        // its start up to, but not including, the place of the checksum itself.
        const auto general = std::span(image).subspan(General_Section_Offset, General_Checksum_Offset);
        const std::string checksum = hex_text(General_Checksum(general), 8);
        // The heading and the bank.bin section take the same string, so the two cannot disagree.
        report.heading.push_back({lang.text(msg::report_image_checksum), checksum});
        report.sections.push_back(
            {"bank.bin", {{"bank.bin", std::to_string(image.size()) + " B, \u03A3 " + checksum}}, {}, {}});
    } else {
        report.heading.push_back({lang.text(msg::report_image_checksum), lang.text(msg::report_image_not_built)});
        ReportSection bank{"bank.bin", {}, {}, {}};
        // Repeats just the errors, as the reasons why there is no image; other findings stay in
        // their own section.
        for (const Finding& f : analysis.findings)
            if (severity(f.kind) == Severity::error) bank.paragraphs.push_back(error_finding_text(f, lang));
        report.sections.push_back(std::move(bank));
    }

    // Read earlier, while the shared readings were still held, but placed here as the last
    // section.
    report.sections.push_back(std::move(eds));
    // Kept apart from `sections`, so whoever lays out the report can place the signature table
    // separately.
    report.sign_off = sign_off_section(lang);
    return result;
}
