// The report as PDF: A4 or Letter pages in landscape, as many as the tables need.
#include <QRegularExpression>
#include <QTest>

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
};

QTEST_MAIN(ReportPdfTest)
#include "report_pdf_test.moc"
