// The report as PDF: A4 or Letter pages in landscape, as many as the tables need.
#include <QRegularExpression>
#include <QTest>

#include "report/report_pdf.h"
#include "support/demo_copy.h"

namespace {

Report demo_report(const std::filesystem::path& project, const Language& lang)
{
    Loaded<Report> report = make_report(project, ReportOptions{&lang, "2026-12-01 08:00"});
    return report.value;
}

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

}  // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

private slots:
    void paper_sizes_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("media_box");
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
        QVERIFY(boxes >= 1);
        QCOMPARE(static_cast<int>(text.count(media_box)), boxes);
    }

    // A long table runs over more pages than the demo's.
    void long_tables_take_more_pages()
    {
        DemoCopy demo;
        Language lang;
        Default_Language_Table(lang);
        const int demo_pages = page_count(report_pdf(demo_report(demo.project, lang), PaperSize::a4).value);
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
