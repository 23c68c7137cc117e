#include "report/report_pdf.h"

#include <memory>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// The command-line tool has no application object; text layout needs one with a platform, and the
// offscreen one needs no display.
std::unique_ptr<QGuiApplication> application_for_layout()
{
    if (QCoreApplication::instance() != nullptr) return nullptr;
    // Qt's start-up notes (no runtime folder, ...) are no business of the tool's user.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 3;
    static char name[] = "velmarion-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

Loaded<std::string> report_pdf(const Report& report, PaperSize paper)
{
    Loaded<std::string> result;
    const std::unique_ptr<QGuiApplication> application = application_for_layout();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(report.title));
        writer.setCreator(QStringLiteral("velmarion"));
        writer.setResolution(300);
        const QPageSize size(paper == PaperSize::a4 ? QPageSize::A4 : QPageSize::Letter);
        if (!writer.setPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                              QPageLayout::Millimeter))) {
            result.error = "cannot set the page layout";
            return result;
        }
        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(7.5);
        document.setDefaultFont(font);
        // The page size stays unset: print() then lays the document out on the writer's pages and
        // numbers them; <thead> rows become header rows, repeated on every page.
        document.setHtml(QString::fromStdString(report_html(report)));
        document.print(&writer);
    }
    if (bytes.isEmpty()) {
        result.error = "no pages were written";
        return result;
    }
    result.value.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return result;
}
