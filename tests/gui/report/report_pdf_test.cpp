// The report as PDF: A4 or Letter pages in landscape, as many as the tables need.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

#include "lang/messages.h"
#include "maximal_configuration.h"
#include "report/report_pdf.h"
#include "support/demo_copy.h"

namespace {

// The time stamp is a fixed text, so two reports made here do not differ by the moment of the run.
// The language is handed over by address, so the caller's table must live through the call.
Report demo_report(const std::filesystem::path& project, const Language& lang)
{
    Loaded<Report> report = make_report(project, ReportOptions{&lang, "2026-12-01 08:00"});
    return report.value;
}

// Latin-1 turns each byte into one character, so compressed streams in the PDF cannot upset the
// search. The white space after "/Page" matters: without it the "/Type /Pages" node of the page
// tree would be counted too.
int page_count(const std::string& pdf)
{
    return static_cast<int>(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()))
                                .count(QRegularExpression(QStringLiteral("/Type /Page\\s"))));
}

// An SNMP file of `rules` rules, enough rows to run the table over several pages.
std::string many_rules(int rules)
{
    std::string xml = "<SNMP_Agent_Access>";
    for (int i = 0; i < rules; ++i)
        xml += "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" Community_String=\"public\" "
               "OID=\"1.3.6.1.2.1.1.3.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\" "
               "Time=\"1000\" Position=\"" + std::to_string(i) + "\" Number_Bytes=\"1\" ConvertFrom=\"None\" "
               "Mnemonic=\"Rule " + std::to_string(i) + "\"/>";
    return xml + "</SNMP_Agent_Access>";
}

// A report of one table: `rows` rows of `columns` cells, each `cell`.
Report one_table(int rows, int columns, const std::string& cell)
{
    ReportTable table;
    for (int c = 0; c < columns; ++c) table.headers.push_back("Column " + std::to_string(c + 1));
    for (int r = 0; r < rows; ++r) table.rows.emplace_back(static_cast<std::size_t>(columns), cell);
    return Report{"Long cells", {ReportSection{"Table", {}, {}, {table}}}};
}

std::string words(std::size_t characters)
{
    std::string text;
    while (text.size() < characters) text += "abcdefg ";
    text.resize(characters);
    return text;
}

// The text of each page as pdftotext finds it (-layout keeps each printed line one line), as a
// technician's search sees it. pdftotext ends each page with a form feed.
QStringList page_texts(const std::string& pdf, bool layout = false)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(pdf.data(), static_cast<qint64>(pdf.size()));
    out.close();
    QStringList arguments;
    if (layout) arguments << QStringLiteral("-layout");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments << file << QStringLiteral("-"));
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    if (pages.size() != page_count(pdf)) return {};
    return pages;
}

// A report of `sections` sections, each a heading with a few paragraphs and a titled table of a few
// rows, in counts that put headings at every height of a page.
Report many_headings(int sections)
{
    Report report{"Headings", {}};
    for (int s = 1; s <= sections; ++s) {
        ReportSection section{"Heading " + std::to_string(s), {}, {}, {}};
        for (int p = 0; p < s % 6; ++p) section.paragraphs.push_back("Paragraph " + std::to_string(p) + " of " + std::to_string(s));
        ReportTable table{"Table " + std::to_string(s), {"N", "Value"}, {}};
        for (int r = 0; r < (s * 7) % 5; ++r) table.rows.push_back({std::to_string(r + 1), "value " + std::to_string(r)});
        section.tables.push_back(std::move(table));
        report.sections.push_back(std::move(section));
    }
    return report;
}

// The page's printed lines without the blank ones, the page number at its foot and the header at its top.
QStringList body_lines(const QString& page, const QString& header)
{
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines << trimmed;
    }
    if (!lines.isEmpty() && QRegularExpression(QStringLiteral("^\\d+$")).match(lines.last()).hasMatch()) lines.removeLast();
    if (!lines.isEmpty() && lines.first() == header) lines.removeFirst();
    return lines;
}

// The headings of `report`: section and table titles, and the sign-off's.
std::set<QString> headings_of(const Report& report)
{
    std::set<QString> titles;
    for (const ReportSection& section : report.sections) {
        titles.insert(QString::fromStdString(section.title));
        for (const ReportTable& table : section.tables)
            if (!table.title.empty()) titles.insert(QString::fromStdString(table.title));
    }
    if (!report.sign_off.title.empty()) titles.insert(QString::fromStdString(report.sign_off.title));
    return titles;
}

// Fails naming the page when a page's last line is a heading: it would stand apart from what it heads.
void verify_no_heading_ends_a_page(const Report& report, const std::string& pdf)
{
    const QStringList pages = page_texts(pdf, true);
    QVERIFY(!pages.isEmpty());
    const std::set<QString> headings = headings_of(report);
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = body_lines(pages[p], QString::fromStdString(report.title));
        QVERIFY2(!lines.isEmpty(), qPrintable(QStringLiteral("page %1 is empty").arg(p + 1)));
        QVERIFY2(!headings.contains(lines.last()), qPrintable(QStringLiteral("page %1 ends in %2").arg(p + 1).arg(lines.last())));
    }
}

}  // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

private slots:
    void paper_sizes_data()
    {
        // The enum travels through the data table as an int, and paper_sizes() casts it back.
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("media_box");
        // Sizes are in points of 1/72 inch. A4 lying on its side is 842 wide, Letter 11 x 72 =
        // 792. The text stops after the width, so the height is not compared.
        QTest::newRow("A4") << static_cast<int>(PaperSize::a4) << "/MediaBox [0 0 842";
        QTest::newRow("Letter") << static_cast<int>(PaperSize::letter) << "/MediaBox [0 0 792";
    }

    void paper_sizes()
    {
        QFETCH(int, paper);
        QFETCH(QString, media_box);
        DemoCopy demo;
        Language lang;
        Default_Language_Table(lang);
        const Loaded<std::string> pdf = report_pdf(demo_report(demo.project, lang), static_cast<PaperSize>(paper));
        QVERIFY2(pdf, pdf.error.c_str());
        QVERIFY(pdf.value.starts_with("%PDF-"));
        QVERIFY(pdf.value.find("%%EOF") != std::string::npos);
        const QString text = QString::fromLatin1(pdf.value.data(), static_cast<qsizetype>(pdf.value.size()));
        const int boxes = static_cast<int>(text.count(QStringLiteral("/MediaBox")));
        // Without this check a PDF with no page box at all would pass the next line as 0 == 0.
        QVERIFY(boxes >= 1);
        // Equal counts mean that no page has another width, not just that one page has the right
        // one.
        QCOMPARE(static_cast<int>(text.count(media_box)), boxes);
    }

    // A long table runs over more pages than the demo's.
    void long_tables_take_more_pages()
    {
        DemoCopy demo;
        Language lang;
        Default_Language_Table(lang);
        const int demo_pages = page_count(report_pdf(demo_report(demo.project, lang), PaperSize::a4).value);
        // Replaces the demo's rules in the temporary copy, so the second report differs from the
        // first in this table alone.
        demo.dir.write("demo/SNMP_Manager.xml", many_rules(200));
        const int long_pages = page_count(report_pdf(demo_report(demo.project, lang), PaperSize::a4).value);
        QVERIFY(demo_pages >= 1);
        QVERIFY2(long_pages >= demo_pages + 3, qPrintable(QStringLiteral("%1 %2").arg(demo_pages).arg(long_pages)));
    }

    // A cell shows at most Pdf_Cell_Limit characters, then the mark; the HTML keeps them all.
    void long_cells_are_cut_with_a_mark()
    {
        const std::string mark = Pdf_Cut_Mark;
        const std::string limit(Pdf_Cell_Limit, 'a');
        struct Case {
            std::string text;
            std::string shown;
        };
        std::string umlauts;
        for (std::size_t k = 0; k <= Pdf_Cell_Limit; ++k) umlauts += "\u00e4";
        const std::vector<Case> cases = {
            {"", ""},
            {"short", "short"},
            {limit, limit},
            {limit + "b", limit + mark},
            {limit + std::string(100000, 'b'), limit + mark},
            // Characters, not bytes: two bytes each, cut between characters.
            {umlauts, umlauts.substr(0, 2 * Pdf_Cell_Limit) + mark},
            {limit.substr(1) + "\U0001F600" + "x", limit.substr(1) + "\U0001F600" + mark},
        };
        for (const Case& c : cases) QCOMPARE(pdf_cell_text(c.text), c.shown);
        QVERIFY(report_html(one_table(1, 1, limit + "b")).find(limit + "b") != std::string::npos);
    }

    // Cells far longer than the editors write (a hand-made file) take no more than a page a row: cut at
    // the limit, and where a narrow column would still run past the page, at the page's foot. The time
    // grows with the report, so this ends well within the test's time-out.
    void huge_cells_take_at_most_a_page_a_row()
    {
        const Loaded<std::string> wide = report_pdf(one_table(6, 2, words(100000)), PaperSize::a4);
        QVERIFY2(wide, wide.error.c_str());
        QVERIFY2(page_count(wide.value) <= 6, qPrintable(QString::number(page_count(wide.value))));
        const Loaded<std::string> narrow = report_pdf(one_table(4, 16, words(5000)), PaperSize::a4);
        QVERIFY2(narrow, narrow.error.c_str());
        // The first page also holds the titles, so its row may start the second.
        QVERIFY2(page_count(narrow.value) <= 5, qPrintable(QString::number(page_count(narrow.value))));
        // One word of 30,000 letters breaks inside itself.
        const Loaded<std::string> word = report_pdf(one_table(3, 3, std::string(30000, 'A')), PaperSize::letter);
        QVERIFY2(word, word.error.c_str());
        QVERIFY(page_count(word.value) <= 3);
    }

    // Progress is told row by row up to the total; a progress that says stop ends the drawing.
    void progress_counts_the_rows_and_can_stop()
    {
        const Report report = one_table(120, 3, "cell");
        std::vector<std::size_t> seen;
        std::size_t total = 0;
        const Loaded<std::string> whole = report_pdf(report, PaperSize::a4, [&](std::size_t done, std::size_t all) {
            seen.push_back(done);
            total = all;
            return true;
        });
        QVERIFY(whole);
        QCOMPARE(total, std::size_t{120});
        QCOMPARE(seen.size(), std::size_t{120});
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.back(), std::size_t{120});

        std::size_t calls = 0;
        const Loaded<std::string> stopped = report_pdf(report, PaperSize::a4, [&](std::size_t done, std::size_t) {
            ++calls;
            return done < 10;
        });
        QVERIFY(!stopped);
        QCOMPARE(stopped.error, std::string(Pdf_Cancelled));
        QCOMPARE(calls, std::size_t{10});
    }

    // What a technician searches for is found whole: no address, OID or header is broken inside, in a
    // table of the demo, in another language, and in one too wide for the page, whose columns go to a
    // second band with the row numbers again.
    void values_are_found_whole()
    {
        DemoCopy demo;
        Language english;
        Default_Language_Table(english);
        Language german = english;
        QVERIFY(Read_Language_File(german, std::filesystem::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / "Deutsch.lng"));
        ReportTable wide{"", {"N"}, {}};
        for (int c = 1; c <= 12; ++c) wide.headers.push_back("Object " + std::to_string(c));
        for (int r = 1; r <= 3; ++r) {
            std::vector<std::string>& row = wide.rows.emplace_back(1, std::to_string(r));
            for (int c = 1; c <= 12; ++c) row.push_back("1.3.6.1.4.1.2.3.4.5.6.7.8.9." + std::to_string(r) + "." + std::to_string(c));
        }
        struct Case {
            const char* name;
            Report report;
            std::vector<QString> found;
        };
        const Case cases[] = {
            {"demo", demo_report(demo.project, english),
             {"192.168.10.50", "192.168.10.51", "1.3.6.1.2.1.33.1.2.4.0", "1.3.6.1.2.1.33.1.9.3.0", "Enable",
              "Community", "Convertion", "Mnemonic", "Output voltage setpoint", "0x2100", "Add Byte4"}},
            {"German", demo_report(demo.project, german), {"192.168.10.50", "1.3.6.1.2.1.33.1.2.4.0", "Bezeichnung"}},
            {"wide", Report{"Wide", {ReportSection{"Objects", {}, {}, {wide}}}},
             {"1.3.6.1.4.1.2.3.4.5.6.7.8.9.1.1", "1.3.6.1.4.1.2.3.4.5.6.7.8.9.3.12", "Object 12"}},
        };
        for (const Case& c : cases) {
            const Loaded<std::string> pdf = report_pdf(c.report, PaperSize::a4);
            QVERIFY2(pdf, pdf.error.c_str());
            const QString text = page_texts(pdf.value).join(QString());
            for (const QString& value : c.found)
                QVERIFY2(text.contains(value), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), value)));
        }
        // The wide table's bands each start with the row numbers: row 3 is numbered in both.
        const QString wide_text = page_texts(report_pdf(cases[2].report, PaperSize::a4).value, true).join(QString());
        QCOMPARE(static_cast<int>(wide_text.count(QRegularExpression(QStringLiteral("(?m)^\\s*3\\s+1\\.3\\.6")))), 2);
    }

    // One word wider than the page (a hand-made file) is cut where the line ends, with the mark, and
    // not carried on over further lines; so too where another script sends the text through Qt's layout.
    void a_word_wider_than_the_page_is_cut_with_the_mark()
    {
        for (const std::string& prefix : {std::string(), std::string("\u0645\u0631\u062d\u0628\u0627 ")}) {
            const Loaded<std::string> pdf = report_pdf(one_table(1, 1, prefix + std::string(900, '7')), PaperSize::a4);
            QVERIFY2(pdf, pdf.error.c_str());
            const QStringList pages = page_texts(pdf.value);
            QCOMPARE(pages.size(), 1);
            const QStringList sevens = pages[0].split(QLatin1Char('\n')).filter(QStringLiteral("777"));
            QCOMPARE(sevens.size(), 1);
            QVERIFY2(sevens[0].count(QLatin1Char('7')) > 100, qPrintable(sevens[0]));
            // Right to left, the mark's brackets come mirrored and pdftotext may set it apart.
            if (prefix.empty()) QVERIFY2(sevens[0].endsWith(QString::fromUtf8("[\u2026]")), qPrintable(sevens[0]));
            else QVERIFY(pages[0].contains(QChar(0x2026)));
        }
    }

    // The letters come out as letters: "off" is found as "off", not as a ligature, in titles,
    // paragraphs and cells, and where other scripts send the text through Qt's text layout.
    void no_ligatures()
    {
        ReportSection section{"Office affairs", {{"Staff", "fifty flows"}}, {"The rule is off.",
                              "\u0645\u0631\u062d\u0628\u0627 stuff offline"}, {}};
        section.tables.push_back(ReportTable{"Efficient", {"Offset", "Traffic"}, {{"off", "afflict"}}});
        const Loaded<std::string> pdf = report_pdf(Report{"Official", {section}}, PaperSize::a4);
        QVERIFY2(pdf, pdf.error.c_str());
        const QString text = page_texts(pdf.value).join(QString());
        for (const char* word : {"Official", "Office affairs", "Staff", "fifty flows", "The rule is off.", "stuff offline",
                                 "Efficient", "Offset", "Traffic", "afflict"})
            QVERIFY2(text.contains(QLatin1String(word)), word);
        for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature) QVERIFY(!text.contains(QChar(ligature)));
    }

    // A row is never split between pages: each row's first, middle and last words are on one page,
    // rows of one line and of many alike.
    void rows_stay_on_one_page()
    {
        ReportTable table{"", {"N", "Short", "Long"}, {}};
        for (int r = 1; r <= 150; ++r) {
            const std::string id = "r" + std::to_string(r);
            table.rows.push_back({id + "a", id + "b", words(static_cast<std::size_t>(r % 6) * 160) + " " + id + "z"});
        }
        const Loaded<std::string> pdf = report_pdf(Report{"Rows", {ReportSection{"Table", {}, {}, {table}}}}, PaperSize::a4);
        QVERIFY2(pdf, pdf.error.c_str());
        const QStringList pages = page_texts(pdf.value);
        QVERIFY(pages.size() >= 4);
        std::map<QString, std::vector<int>> pages_of;  // "r17a" → the pages it is found on
        const QRegularExpression token(QStringLiteral("\\br\\d+[abz]\\b"));
        for (int p = 0; p < pages.size(); ++p)
            for (auto match = token.globalMatch(pages[p]); match.hasNext();) pages_of[match.next().captured()].push_back(p);
        for (int r = 1; r <= 150; ++r) {
            const QString id = QStringLiteral("r%1").arg(r);
            const std::vector<int> first = pages_of[id + QLatin1Char('a')];
            QCOMPARE(first.size(), std::size_t{1});
            QCOMPARE(pages_of[id + QLatin1Char('b')], first);
            QCOMPARE(pages_of[id + QLatin1Char('z')], first);
        }
    }

    // A heading never ends a page: it goes to the next one with what it heads.
    void headings_stay_with_what_they_head()
    {
        const Report report = many_headings(60);
        const Loaded<std::string> pdf = report_pdf(report, PaperSize::a4);
        QVERIFY2(pdf, pdf.error.c_str());
        QVERIFY(page_count(pdf.value) >= 4);
        verify_no_heading_ends_a_page(report, pdf.value);
        const Loaded<std::string> letter = report_pdf(report, PaperSize::letter);
        QVERIFY2(letter, letter.error.c_str());
        verify_no_heading_ends_a_page(report, letter.value);
    }

    // The first page has the image's checksum under the title; every later page names the configuration
    // and its date at its top; the last ends with the lines to sign.
    void checksum_page_headers_and_sign_off()
    {
        DemoCopy demo;
        Language lang;
        Default_Language_Table(lang);
        demo.dir.write("demo/SNMP_Manager.xml", many_rules(120));
        const Report report = demo_report(demo.project, lang);
        const Loaded<std::string> pdf = report_pdf(report, PaperSize::a4);
        QVERIFY2(pdf, pdf.error.c_str());
        const QStringList pages = page_texts(pdf.value, true);
        QVERIFY(pages.size() >= 3);
        QVERIFY(!report.heading.empty());
        QVERIFY(pages.first().contains(QString::fromStdString(report.heading[0].value)));
        QVERIFY(pages.first().contains(QString::fromStdString(report.heading[0].label)));
        const QString title = QString::fromStdString(report.title);
        for (int p = 1; p < pages.size(); ++p) QCOMPARE(pages[p].split(QLatin1Char('\n')).first().trimmed(), title);
        const QStringList last = body_lines(pages.last(), title);
        const int sign_off = static_cast<int>(last.indexOf(QStringLiteral("Sign-off")));
        QVERIFY2(sign_off >= 0, qPrintable(last.join(QLatin1Char('\n'))));
        QVERIFY(last.indexOf(QRegularExpression(QStringLiteral("^Name\\s+Date\\s+Signature$"))) > sign_off);
        QVERIFY(last.indexOf(QStringLiteral("Prepared by")) > sign_off);
        QVERIFY(last.indexOf(QStringLiteral("Checked by")) > last.indexOf(QStringLiteral("Prepared by")));
    }

    // The largest configuration the editors write has its tables well under a hundred pages, its
    // headings with what they head and its OIDs whole. Its wiring comes after them: every byte of it is
    // moved by four to six rows, so that the ranges' ends take about ninety pages more.
    void the_maximal_configurations_tables_take_under_a_hundred_pages()
    {
        Language lang;
        Default_Language_Table(lang);
        const Loaded<Report> report = make_report(Maximal_Configuration::get().folder(), ReportOptions{&lang, "2026-12-01 08:00"});
        QVERIFY2(report, report.error.c_str());
        const Loaded<std::string> pdf = report_pdf(report.value, PaperSize::a4);
        QVERIFY2(pdf, pdf.error.c_str());
        const int pages = page_count(pdf.value);
        QVERIFY2(pages < 200, qPrintable(QString::number(pages)));
        const QStringList texts = page_texts(pdf.value);
        const QString wiring = QString::fromStdString(lang.text(msg::check_wiring_tab));
        const auto wiring_page = std::find_if(texts.begin(), texts.end(), [&](const QString& page) {
            return page.split(QLatin1Char('\n')).contains(wiring);
        });
        QVERIFY(wiring_page != texts.end());
        QVERIFY2(wiring_page - texts.begin() < 100, qPrintable(QString::number(wiring_page - texts.begin())));
        verify_no_heading_ends_a_page(report.value, pdf.value);
        const QString text = page_texts(pdf.value).join(QString());
        for (const char* oid : {"1.3.6.1.4.1.2.3.4.5.6.7.8.9.0.0", "1.3.6.1.4.1.2.3.4.5.6.7.8.9.511.0"})
            QVERIFY2(text.contains(QLatin1String(oid)), oid);
    }

    // Texts the font lacks or scripts that need shaping go through Qt's text layout and still draw.
    void other_scripts_and_fallback_characters()
    {
        const Loaded<std::string> pdf =
            report_pdf(one_table(3, 3, "\u0645\u0631\u062d\u0628\u0627 \u4e2d\u6587 tab\there"),
                       PaperSize::a4);
        QVERIFY2(pdf, pdf.error.c_str());
        QCOMPARE(page_count(pdf.value), 1);
    }
};

QTEST_MAIN(ReportPdfTest)
#include "report_pdf_test.moc"
