/*
 * Builds the commissioning report from a temporary copy of the demo project and compares it with
 * what the table loaders, the analysis and the image builder give for the same folder. Other tests
 * render the report as HTML and Markdown, some from a Report filled by hand, and check escaping,
 * page structure and language; the last ones run the report command. make_report reads the project
 * from disk, so a test that changes a table or parameter must save it before it asks for the
 * report. The helpers fix language and date, which lets whole pages be compared as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "analysis/analysis.h"
#include "analysis/wiring.h"
#include "common/text.h"
#include "editing/pargen_file.h"
#include "image/image_build.h"
#include "lang/messages.h"
#include "report/report.h"
#include "support/cli_run.h"
#include "support/demo_copy.h"
#include "support/temp_dir.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

// The built-in texts need no language file and carry the code "en"; tests in other languages read
// their file over this table.
Language english()
{
    Language lang;
    Default_Language_Table(lang);
    return lang;
}

// The date is fixed so that a page made here can equal one from the command run with the same
// --date. lang is handed over by pointer and must outlive the call. The check is EXPECT because an
// ASSERT cannot stand in a function that returns a value; after a failure the report returned is
// whatever the result holds.
Report demo_report(const fs::path& project, const Language& lang)
{
    Loaded<Report> report = make_report(project, ReportOptions{&lang, "2026-01-02 03:04"});
    EXPECT_TRUE(report) << report.error;
    return report.value;
}

// The reference points into the report, so callers keep the report in a variable of their own. An
// unknown title fails the test but gives the first section, so that the remaining checks can still
// run; this needs a report with at least one section.
const ReportSection& section(const Report& report, const std::string& title)
{
    const auto found = std::find_if(report.sections.begin(), report.sections.end(),
                                    [&](const ReportSection& s) { return s.title == title; });
    EXPECT_NE(found, report.sections.end()) << title;
    return found == report.sections.end() ? report.sections.front() : *found;
}

// The language text is trimmed before it is compared, as labels in the report stand without outer
// blanks. A missing label gives "(none)", which a failed comparison tells apart from a fact whose
// value is empty.
std::string fact(const ReportSection& section, int label, const Language& lang)
{
    for (const ReportFact& f : section.facts)
        if (f.label == std::string(trim(lang.text(label)))) return f.value;
    return "(none)";
}

struct ParameterCase {
    int label;
    std::string_view demo;       // as examples/demo sets it
    std::string_view switched;   // with the gateway, network start and sync off, other values changed
};
const ParameterCase parameter_cases[] = {
    {msg::pargen_ip_address, "192.168.10.20", "192.168.10.20"},
    {msg::pargen_gateway, "\u2611 192.168.10.1", "\u2610"},
    {msg::pargen_station_name, "Boiler-Room-3", "Boiler-Room-3"},
    {msg::pargen_device_id, "5", "127"},
    {msg::pargen_baudrate, "250 kbit/s", "10 kbit/s"},
    {msg::pargen_set_operational, "\u2611", "\u2610"},
    {msg::pargen_network_start, "\u2611 3 s", "\u2610"},
    {msg::pargen_sdo_timeout, "5000 (500 ms)", "15 (1.5 ms)"},
    {msg::pargen_enable_sync, "\u2611 100 ms", "\u2610"},
};

TEST(Report, CommunicationParametersInWords)
{
    DemoCopy demo;
    const Language lang = english();
    // Made before ParGen.xml is saved below; a later call would read the switched values.
    const Report before = demo_report(demo.project, lang);
    Loaded<Communication_Parameters> p = Load_ParGen_File(demo.project / "ParGen.xml");
    p.value.SNMP_Manager_EN_GAT = p.value.CAN_SET_OPE = p.value.CAN_NET_OPE = p.value.CANopen_Enable_Sync = false;
    p.value.CAN_ID_DEV = "127";
    // The field holds a code for the rate, not the rate itself: 0 is shown as 10 kbit/s.
    p.value.CAN_BAUD = 0;
    p.value.CAN_SDO_TIMEOUT = "15";
    ASSERT_TRUE(Save_ParGen_File(demo.project / "ParGen.xml", p.value));
    const Report after = demo_report(demo.project, lang);
    const std::string title(trim(lang.text(msg::set_communication_caption)));
    for (const ParameterCase& c : parameter_cases) {
        SCOPED_TRACE(lang.text(c.label));
        EXPECT_EQ(fact(section(before, title), c.label, lang), c.demo);
        EXPECT_EQ(fact(section(after, title), c.label, lang), c.switched);
    }
}

TEST(Report, EveryTableAsTheEditorShowsIt)
{
    DemoCopy demo;
    const Language lang = english();
    const Report report = demo_report(demo.project, lang);
    // The pointers lead into report, which stays unchanged while they are used. The wiring table
    // is left out because it is worked out by the analysis and has no project table to compare
    // with.
    std::vector<const ReportTable*> tables;
    for (const ReportSection& s : report.sections)
        if (s.title != lang.text(msg::check_wiring_tab))
            for (const ReportTable& t : s.tables) tables.push_back(&t);
    // The loop below pairs the two lists by index, so the report must bring its tables in the
    // order of Project_Tables, across section borders.
    ASSERT_EQ(tables.size(), Project_Tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const Loaded<TableFile> file = load_table_file(project_files_in(demo.project), Project_Tables[i]);
        const Grid& grid = table_grid(file.value);
        SCOPED_TRACE(table_key(Project_Tables[i]));
        ASSERT_EQ(static_cast<int>(tables[i]->rows.size()), filled_rows(grid));
        ASSERT_EQ(static_cast<int>(tables[i]->headers.size()), grid.column_count());
        for (int c = 0; c < grid.column_count(); ++c) {
            EXPECT_EQ(tables[i]->headers[static_cast<std::size_t>(c)], lang.text(grid.column(c).header));
            // Grid rows count from 1 and report rows from 0: grid row 1 is rows[0].
            for (int r = 1; r <= filled_rows(grid); ++r) {
                const std::string& shown = tables[i]->rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)];
                // Check boxes are stored as text, and just "Y" counts as ticked. Column 0 is
                // exempt: it is shown as stored whatever its kind.
                if (c > 0 && grid.column(c).kind == ColumnKind::check_box)
                    EXPECT_EQ(shown, grid.cell(r, c) == "Y" ? Report_Ticked : Report_Unticked);
                else
                    EXPECT_EQ(shown, grid.cell(r, c));
            }
        }
    }
}

TEST(Report, TheWiringAsTheCheckWindowFollowsIt)
{
    DemoCopy demo;
    const Language lang = english();
    // A rule whose bytes go nowhere: its range says so.
    const std::string snmp = read_all(demo.project / "SNMP_Manager.xml");
    // The row fills 4 bytes from position 1400, so its range is 1400 to 1403. The mnemonic "alone"
    // is what the loop below finds it by.
    const std::string extra =
        R"(<row Enable="Y" IP_Address="10.0.0.9" Version="1" Community_String="public" OID="1.3.6.1.2.1.1.3.0" )"
        R"(Type="Int" Mode="Get" On_Change="N" On_Command="N" On_Timer="Y" Time="1000" Position="1400" )"
        R"(Number_Bytes="4" ConvertFrom="None" Mnemonic="alone"/>)";
    // The last "</" in the file opens the closing tag of the root element, so the new row becomes
    // the last one inside it.
    const std::size_t end = snmp.rfind("</");
    ASSERT_NE(end, std::string::npos);
    const std::string changed = snmp.substr(0, end) + extra + snmp.substr(end);
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the report reads it. Binary mode keeps the line ends as they were read.
    std::ofstream(demo.project / "SNMP_Manager.xml", std::ios::binary) << changed;

    const Report report = demo_report(demo.project, lang);
    const ReportSection& wiring = section(report, lang.text(msg::check_wiring_tab));
    ASSERT_EQ(wiring.tables.size(), 1u);
    const ReportTable& table = wiring.tables[0];
    EXPECT_EQ(table.headers, (std::vector<std::string>{"Bytes", "Source", "Destination"}));

    // The same steps again without the report: load the project, analyse it, and work out the
    // wiring rows that the table has to show one for one.
    const ProjectFiles files = project_files_in(demo.project);
    AnalysisInput input;
    ASSERT_TRUE(load_analysis_input(files, input));
    const std::vector<WiringRow> rows =
        wiring_rows(input, analyse_configuration(input), load_row_mnemonics(files).value);
    ASSERT_EQ(table.rows.size(), rows.size());
    // Without rows the loop below would pass without having checked anything; alone_seen guards
    // the added row in the same way.
    ASSERT_FALSE(rows.empty());
    bool alone_seen = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& cells = table.rows[i];
        ASSERT_EQ(cells.size(), 3u);
        // A range of one byte reads "Byte 7", a longer one "Bytes 7 to 9".
        const std::string range = rows[i].first_byte == rows[i].last_byte
                                      ? "Byte " + std::to_string(rows[i].first_byte)
                                      : "Bytes " + std::to_string(rows[i].first_byte) + " to " +
                                            std::to_string(rows[i].last_byte);
        EXPECT_EQ(cells[0], range);
        // One cell holds every end of its side, so each end is searched for in the cell instead of
        // compared with it.
        for (const WiringEnd& source : rows[i].sources) EXPECT_NE(cells[1].find(wiring_end_text(source)), std::string::npos);
        for (const WiringEnd& to : rows[i].destinations) EXPECT_NE(cells[2].find(wiring_end_text(to)), std::string::npos);
        if (rows[i].destinations.empty()) {
            EXPECT_EQ(cells[2], lang.text(msg::wiring_no_destination));
        }
        if (rows[i].sources.empty()) {
            EXPECT_EQ(cells[1], lang.text(msg::wiring_no_source));
        }
        // The cell shows the mnemonic in quotes, which keeps the search from matching the bare
        // word in some other text.
        if (cells[1].find("\"alone\"") != std::string::npos) {
            alone_seen = true;
            EXPECT_EQ(cells[0], "Bytes 1400 to 1403");
            EXPECT_EQ(cells[2], "No row reads these bytes");
        }
    }
    EXPECT_TRUE(alone_seen);
    // The same table in each format.
    const std::string html = report_html(report);
    EXPECT_NE(html.find("<td>Bytes 1400 to 1403</td>"), std::string::npos);
    EXPECT_NE(report_markdown(report).find("| Bytes 1400 to 1403 |"), std::string::npos);
}

TEST(Report, FindingsImageAndIdentity)
{
    DemoCopy demo;
    const Language lang = english();
    const Report report = demo_report(demo.project, lang);
    EXPECT_EQ(report.title, "Commissioning report: demo, 2026-01-02 03:04");

    AnalysisInput input;
    ASSERT_TRUE(load_analysis_input(project_files_in(demo.project), input));
    const ConfigurationAnalysis analysis = analyse_configuration(input);
    const ReportSection& findings = section(report, lang.text(msg::check_findings_tab));
    // The demo has only information: the line that says so comes first, as in the window.
    ASSERT_EQ(findings_summary_message(analysis), msg::no_warnings);
    // One paragraph per finding, plus the summary line at index 0; finding i therefore stands in
    // paragraph i + 1.
    ASSERT_EQ(findings.paragraphs.size(), analysis.findings.size() + 1);
    EXPECT_EQ(findings.paragraphs[0], lang.text(msg::no_warnings));
    for (std::size_t i = 0; i < analysis.findings.size(); ++i)
        EXPECT_NE(findings.paragraphs[i + 1].find(finding_text(analysis.findings[i], lang)), std::string::npos);

    const ReportSection& memory = section(report, lang.text(msg::check_memory_tab));
    // The size is the sum of the ranges: 0-5 is 6 bytes and 100-101 is 2, together 8.
    EXPECT_EQ(fact(memory, msg::byte_read_and_written, lang), "8 B: 0-5, 100-101");

    // The checksum is the one Build_Image writes into bank.bin.
    auto image = std::make_unique<Device_Image>();
    ImageBytes bytes;
    ASSERT_TRUE(Build_Image(*image, bytes, project_files_in(demo.project)));
    // The built bytes are decoded again to get at the checksum stored in them, so the expected
    // value comes from the image and not from the report's own sum.
    auto decoded = std::make_unique<Device_Image>();
    ImageChecksums checksums;
    ASSERT_TRUE(read_image_bytes(bytes, *decoded, checksums));
    char expected[64];
    // The checksum is padded to 8 hex digits, so a small one keeps its leading zeros.
    std::snprintf(expected, sizeof expected, "124928 B, \u03A3 0x%08X", checksums.stored);
    EXPECT_EQ(section(report, "bank.bin").facts.at(0).value, expected);

    const ReportSection& eds = section(report, lang.text(msg::eds_file_caption));
    // Asserted before facts[6] is used below, which would otherwise read past a shorter list.
    ASSERT_EQ(eds.facts.size(), 8u);
    EXPECT_EQ(eds.facts[6].label, "NrOfRXPDO");
    // The demo has two receive PDOs, the RPDO_1 and RPDO_2 of its DBC file.
    EXPECT_EQ(eds.facts[6].value, "2");
}

TEST(Report, InTheActiveLanguage)
{
    DemoCopy demo;
    Language german = english();
    // The German file is read over the English table, so the texts it holds replace the built-in
    // ones.
    ASSERT_TRUE(Read_Language_File(german, fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / "Deutsch.lng"));
    const Report report = demo_report(demo.project, german);
    EXPECT_EQ(report.title, "Inbetriebnahmebericht: demo, 2026-01-02 03:04");
    EXPECT_EQ(report.sections.at(0).title, std::string(trim(german.text(msg::set_communication_caption))));
    // Without this check the line above would also pass if the language file had left the caption
    // in English.
    EXPECT_NE(report.sections.at(0).title, std::string(trim(english().text(msg::set_communication_caption))));
}

TEST(Report, HtmlIsOneSelfContainedEscapedPage)
{
    DemoCopy demo;
    Loaded<TableFile> file = load_table_file(project_files_in(demo.project), ProjectTable::pdo_receive);
    // The value holds the five characters that HTML escapes: <, >, ", & and '. It goes through the
    // saved table file, so the XML writer and reader must keep it unchanged as well.
    table_grid(file.value).set_cell(1, pdo_receive_col::mnemonic, "<b>\"Fan\" & 'pump'</b>");
    ASSERT_TRUE(save_table_file(file.value));
    const std::string html = report_html(demo_report(demo.project, english()));
    EXPECT_NE(html.find("&lt;b&gt;&quot;Fan&quot; &amp; &#39;pump&#39;&lt;/b&gt;"), std::string::npos);
    // Neither the mnemonic's tag nor one of the page's own may appear as <b>.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // These are the usual ways for a page to load or point to something outside itself; without
    // them it can be passed on as a single file.
    for (const char* outside : {"src=", "href=", "@import", "url("}) EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("<style>"), std::string::npos);
}

TEST(Report, HtmlInPartsComesToTheWholePage)
{
    // Rows enough for several parts, with broken UTF-8 at a cell's end (where a part may be cut after
    // it), a stray continuation byte and a cut three-byte sequence, around good two- and three-byte ones.
    Report report;
    report.title = "Parts \xC3\xA9";
    report.language = "en";
    ReportTable table{"Rows", {"#", "Text"}, {}};
    // The rows take turns: a three-byte lead byte alone at the end of the cell; a stray
    // continuation byte, a cut sequence and then a whole euro sign; and characters that grow when
    // they are escaped.
    for (int r = 0; r < 8000; ++r)
        table.rows.push_back({std::to_string(r), r % 3 == 0 ? "end \xE2" : r % 3 == 1 ? "\x80 stray \xE2\x82 \xE2\x82\xAC" : "<&>"});
    // The fact's value is the first half of a four-byte character and the paragraph ends in a lone
    // lead byte, so broken text is tried outside table cells too.
    report.sections.push_back({"Section", {{"Fact", "\xF0\x9F"}}, {"paragraph \xC3"}, {table}});
    report.sign_off = {"Sign-off", {}, {}, {ReportTable{"", {"Name", "Date"}, {{"", ""}}}}};

    const std::string whole = report_html(report);
    std::string joined;
    int parts = 0;
    // The callback takes one part and returns whether to go on. Each part has to be valid UTF-8 by
    // itself: a cut may not fall inside a character, and broken bytes must be replaced before the
    // part is handed over.
    EXPECT_TRUE(report_html_in_parts(report, [&](std::string_view part) {
        ++parts;
        EXPECT_TRUE(is_valid_utf8(part));
        joined += part;
        return true;
    }));
    EXPECT_GT(parts, 2);
    EXPECT_EQ(joined, whole);
    // The lone lead byte becomes one replacement character and does not swallow the "<" of the
    // closing tag after it.
    EXPECT_NE(whole.find("end \uFFFD</td>"), std::string::npos);

    int offered = 0;
    // The first part is accepted (1 < 2) and the second refused, so the function must return false
    // with the count still at 2.
    EXPECT_FALSE(report_html_in_parts(report, [&](std::string_view) { return ++offered < 2; }));
    EXPECT_EQ(offered, 2) << "no part is made after one is refused";
}

TEST(Report, EveryCharacterThatNeedsItIsEscapedWhereverItStands)
{
    // Texts long enough to be scanned in blocks, with each special character at every place of them.
    const auto escaped = [](std::string_view text) {
        std::string out;
        for (const char c : text) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
            }
        }
        return out;
    };
    Report report;
    report.sections.push_back({"s", {}, {}, {}});
    std::vector<std::string> texts;
    for (const char special : std::string("&<>\"'")) {
        // 40 characters with the special one at each place in turn put it at the start, inside and
        // at the end of a block, and in the rest after the last block.
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text(40, 'x');
            text[at] = special;
            // Every third text gets a second special character at the mirrored place: at 0 it goes
            // to 39, at 3 to 36. The two places never meet, because 39 is odd.
            if (at % 3 == 0) text[39 - at] = '&';
            texts.push_back(text);
        }
    }
    // Nothing but special characters, where the text grows most: 33 characters become 132.
    texts.push_back(std::string(33, '<'));
    for (const std::string& text : texts) report.sections[0].paragraphs.push_back(text);
    const std::string html = report_html(report);
    // With the paragraph tags around it, the text must match from its first to its last character,
    // so nothing may be lost or doubled at the ends.
    for (const std::string& text : texts) EXPECT_NE(html.find("<p>" + escaped(text) + "</p>"), std::string::npos) << text;
}

// The checksum stands on the first page, under the title, as the bank.bin section gives it; without an
// image the heading says why there is none.
TEST(Report, TheImageChecksumHeadsTheReport)
{
    DemoCopy demo;
    const Language lang = english();
    const Report report = demo_report(demo.project, lang);
    ASSERT_EQ(report.heading.size(), 1u);
    EXPECT_EQ(report.heading[0].label, lang.text(msg::report_image_checksum));
    const std::string& bank = section(report, "bank.bin").facts.at(0).value;
    // Without an image the heading holds a sentence instead, and the comparisons below would be
    // about the wrong text.
    ASSERT_TRUE(report.heading[0].value.starts_with("0x")) << report.heading[0].value;
    EXPECT_TRUE(bank.ends_with(report.heading[0].value)) << bank;
    for (const std::string& page : {report_html(report), report_markdown(report)}) {
        const std::size_t checksum = page.find(report.heading[0].value);
        ASSERT_NE(checksum, std::string::npos);
        // The communication section is the first of the report, so a checksum found before its
        // title stands above all sections.
        EXPECT_LT(checksum, page.find(section(report, lang.text(msg::set_communication_caption)).title)) << page;
    }

    // A COB-ID that is no number keeps the image from being built.
    Loaded<TableFile> file = load_table_file(project_files_in(demo.project), ProjectTable::pdo_receive);
    table_grid(file.value).set_cell(1, pdo_receive_col::cob_id, "abc");
    ASSERT_TRUE(save_table_file(file.value));
    // demo_report also expects success here: a project whose image cannot be built still gets its
    // report, with the reason in the heading.
    const Report broken = demo_report(demo.project, lang);
    ASSERT_EQ(broken.heading.size(), 1u);
    EXPECT_EQ(broken.heading[0].value, lang.text(msg::report_image_not_built));
}

// Every format ends with the lines to sign: who prepared the configuration, who checked it, and when.
TEST(Report, EveryFormatEndsWithTheSignOff)
{
    DemoCopy demo;
    const Language lang = english();
    const Report report = demo_report(demo.project, lang);
    ASSERT_EQ(report.sign_off.title, lang.text(msg::report_sign_off));
    ASSERT_EQ(report.sign_off.tables.size(), 1u);
    const ReportTable& lines = report.sign_off.tables[0];
    EXPECT_EQ(lines.headers, (std::vector<std::string>{"", "Name", "Date", "Signature"}));
    ASSERT_EQ(lines.rows.size(), 2u);
    EXPECT_EQ(lines.rows[0], (std::vector<std::string>{"Prepared by", "", "", ""}));
    EXPECT_EQ(lines.rows[1], (std::vector<std::string>{"Checked by", "", "", ""}));
    const std::string eds_title = section(report, lang.text(msg::eds_file_caption)).title;
    for (const std::string& page : {report_html(report), report_markdown(report)}) {
        // rfind takes the last occurrence, since a title may also appear earlier in the page. If
        // the EDS title is missing, eds is npos and the comparison below fails.
        const std::size_t eds = page.rfind(eds_title), sign_off = page.rfind("Sign-off");
        ASSERT_NE(sign_off, std::string::npos) << page;
        EXPECT_GT(sign_off, eds);
        for (const char* text : {"Prepared by", "Checked by", "Date", "Signature"})
            EXPECT_GT(page.rfind(text), sign_off) << text;
    }
    EXPECT_NE(report_html(report).find("<table class=\"sign-off\">"), std::string::npos);
}

// The page names the language its texts are in: the shipped languages by their codes, a user's
// language file by the code it gives, and none when it gives none.
TEST(Report, HtmlNamesTheLanguageOfItsTexts)
{
    const fs::path shipped = fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE";
    struct Case {
        std::string file;  // applied over the built-in texts; empty: none
        std::string own;   // or this language file's text
        std::string html;  // how the page opens
    };
    // STR1090 gives the language code. A file that leaves it out clears the built-in "en", since
    // its texts are no longer English, and the page then opens with a plain <html>. The last case
    // shows that the code is escaped like other text.
    const Case cases[] = {
        {"", "", "<html lang=\"en\">"},
        {"English.lng", "", "<html lang=\"en\">"},
        {"Deutsch.lng", "", "<html lang=\"de\">"},
        {"Italiano.lng", "", "<html lang=\"it\">"},
        {"", "STR0000 = Begin\nSTR1090 = nl\n", "<html lang=\"nl\">"},
        {"", "STR0000 = Begin\n", "<html>"},
        {"", "STR1090 = \"><script>\n", "<html lang=\"&quot;&gt;&lt;script&gt;\">"},
    };
    DemoCopy demo;
    for (const Case& c : cases) {
        // A fresh table for each case, so that no texts or code are left from the one before.
        Language lang = english();
        if (!c.file.empty()) {
            ASSERT_TRUE(Read_Language_File(lang, shipped / c.file));
        }
        if (!c.own.empty()) apply_language_text(lang, c.own);
        const std::string html = report_html(demo_report(demo.project, lang));
        // The newline on either side makes the whole line match, so an extra attribute would fail
        // too.
        EXPECT_NE(html.find("<!DOCTYPE html>\n" + c.html + "\n"), std::string::npos) << c.file << c.own;
    }

    // The windows know the shipped languages by their names even when a file gives no code.
    TempDir folder;
    folder.write("Deutsch.lng", "STR0000 = Anfang\n");
    folder.write("Nederlands.lng", "STR0000 = Begin\n");
    // Neither file gives a code: Deutsch gets "de" from its name, Nederlands is not a shipped
    // language and gets none. For Missing there is no file, so the built-in English stays with its
    // "en".
    const std::pair<std::string, std::string> named[] = {{"Deutsch", "de"}, {"Nederlands", ""}, {"Missing", "en"}};
    for (const auto& [name, code] : named) {
        Language lang;
        std::string language_name = name;
        Load_Language(lang, language_name, folder.path());
        EXPECT_EQ(lang.code, code) << name;
    }
}

// Presentation lives in the style sheet: no element carries a presentational attribute or a style of
// its own.
TEST(Report, HtmlKeepsPresentationInItsStyleSheet)
{
    DemoCopy demo;
    const std::string html = report_html(demo_report(demo.project, english()));
    // The blank before each name ties the match to the start of an attribute; the style sheet may
    // still say width: or color:.
    for (const char* attribute : {" border=", " cellspacing=", " cellpadding=", " align=", " valign=", " bgcolor=",
                                  " width=", " height=", " style=", " color=", " face=", " nowrap"})
        EXPECT_EQ(html.find(attribute), std::string::npos) << attribute;
    // <b>, <i> and <u> are searched with their closing bracket so that <body> or <ul> do not
    // match; the others are left open to catch them with attributes too.
    for (const char* element : {"<font", "<center", "<b>", "<i>", "<u>", "<br"})
        EXPECT_EQ(html.find(element), std::string::npos) << element;
    for (const char* rule : {"border-collapse:collapse", "border:1px solid", "padding:"})
        EXPECT_NE(html.find(rule), std::string::npos) << rule;
}

// A pipe table row: its cells between unescaped pipes.
int cell_count(std::string_view line)
{
    int pipes = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash takes the next character with it: in \| the pipe is skipped, while in \\|
        // the pair is a written backslash and the pipe after it counts.
        if (line[i] == '\\') ++i;
        else if (line[i] == '|') ++pipes;
    }
    // A row has one pipe more than it has cells: "| a | b |" has three pipes and two cells.
    return pipes - 1;
}

TEST(Report, MarkdownTablesKeepTheirColumns)
{
    DemoCopy demo;
    Loaded<TableFile> file = load_table_file(project_files_in(demo.project), ProjectTable::snmp);
    // Holds a pipe, which would split the cell, a backslash, which would change the meaning of the
    // character after it, and asterisks, which would turn into bold type.
    table_grid(file.value).set_cell(1, snmp_col::mnemonic, "in|out \\ *bold*");
    ASSERT_TRUE(save_table_file(file.value));
    const std::string md = report_markdown(demo_report(demo.project, english()));
    EXPECT_NE(md.find("| in\\|out \\\\ \\*bold\\* |"), std::string::npos) << md;
    // Zero means outside a table. The first line that starts with a pipe sets the count, the lines
    // after it, the separator included, must match it, and any other line ends the table.
    int expected = 0;
    std::size_t start = 0;
    while (start < md.size()) {
        const std::size_t end = md.find('\n', start);
        const std::string_view line = std::string_view(md).substr(start, end - start);
        if (!line.starts_with("|")) expected = 0;
        else if (expected == 0) expected = cell_count(line);
        else EXPECT_EQ(cell_count(line), expected) << line;
        start = end + 1;
    }
}

TEST(CliReport, FormatsAndOutput)
{
    DemoCopy demo;
    const Language lang = english();
    const Report report = demo_report(demo.project, lang);
    const std::string project = demo.project.string();
    // Without --format the command writes HTML to stdout. The same --date as in demo_report is
    // needed, since it is part of the title.
    EXPECT_EQ(run({"report", project, "--date", "2026-01-02 03:04"}).out, report_html(report));
    EXPECT_EQ(run({"report", project, "--format=md", "--date", "2026-01-02 03:04"}).out, report_markdown(report));
    const fs::path md = demo.dir / "r.md";
    // No --format here: the .md ending of the output file chooses Markdown, as .html chooses HTML
    // below.
    const CliRun written = run({"report", project, "--output", md.string(), "--date", "2026-01-02 03:04"});
    EXPECT_EQ(written.code, 0) << written.err;
    EXPECT_EQ(read_all(md), report_markdown(report));
    const fs::path html = demo.dir / "r.html";
    const CliRun page = run({"report", project, "--output", html.string(), "--date", "2026-01-02 03:04"});
    EXPECT_EQ(page.code, 0) << page.err;
    EXPECT_EQ(read_all(html), report_html(report));
}

TEST(CliReport, UnreadableInputExitsWithTwo)
{
    DemoCopy demo;
    const CliRun missing = run({"report", (demo.dir / "none").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("is not a folder"), std::string::npos);
    // The text breaks off inside SDO_Read, so the file is there but cannot be read as XML.
    demo.dir.write("demo/SDO_Server_CANopen.xml", "<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Index=\"x\"/>");
    const CliRun broken = run({"report", demo.project.string()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("SDO_Server_CANopen.xml"), std::string::npos) << broken.err;
    // The input has to be read in full before the first part of the page is printed, so a failed
    // run leaves stdout empty.
    EXPECT_EQ(broken.out, "");
}

}  // namespace
