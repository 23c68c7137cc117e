/*
 * Runs one report export at a time from a window. start asks for the file, makes the report in a
 * background job and finishes in a second callback, which lays out a PDF if needed, writes the
 * file and emits finished. The file's extension decides the format. Cancelling is checked once, at
 * the top of that callback, before anything is written.
 */
#include "report/report_export.h"

#include <QFileDialog>
#include <QProgressDialog>
#include <QWidget>

#include "common/file_io.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "report/report.h"
#include "report/report_pdf.h"

namespace fs = std::filesystem;

namespace {

// ask_report_file searches the chosen filter for *.md and *.pdf, so a change to these patterns
// must be made there too.
constexpr const char* Report_Filters = "HTML (*.html);;Markdown (*.md);;PDF (*.pdf)";

fs::path ask_report_file(QWidget* parent)
{
    QString filter;
    QString chosen = QFileDialog::getSaveFileName(parent, QString(), QString(), QString::fromLatin1(Report_Filters),
                                                  &filter);
    if (chosen.isEmpty()) return {};
    // A name typed without an extension takes the one of the chosen filter.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += filter.contains(QLatin1String("*.md")) ? QStringLiteral(".md")
                  : filter.contains(QLatin1String("*.pdf")) ? QStringLiteral(".pdf") : QStringLiteral(".html");
    return path_from_qt(chosen);
}

struct Made {
    Loaded<Report> report;
    std::string bytes;  // HTML or Markdown; PDF is laid out on the window thread
};

}  // namespace

ReportExport::ReportExport(QWidget* window) : QObject(window), window_(window) {}

// Only sets a flag: the job itself runs to its end, and its result is then dropped.
void ReportExport::cancel()
{
    if (job_.busy()) cancelled_ = true;
}

void ReportExport::start(const fs::path& project_folder, const Language& lang)
{
    if (job_.busy()) return;
    fs::path file = choose_ ? choose_(window_) : ask_report_file(window_);
    if (file.empty()) return;
    if (!file.has_extension()) file += ".html";
    const std::string extension = file.extension().string();
    cancelled_ = false;
    // The box is created once and reused by later exports, so cancel is connected only once.
    if (progress_ == nullptr) {
        // Not modal: the window stays usable while the report is made, and the box only says so.
        progress_ = new QProgressDialog(window_);
        progress_->setObjectName(QStringLiteral("report_progress"));
        progress_->setWindowModality(Qt::NonModal);
        progress_->setRange(0, 0);
        progress_->setMinimumDuration(500);
        connect(progress_, &QProgressDialog::canceled, this, &ReportExport::cancel);
    }
    progress_->setLabelText(path_to_qt(file.filename()));
    progress_->reset();
    progress_->setValue(0);
    job_.start(
        [project_folder, lang, extension]() {
            Made made;
            // lang is the closure's own copy, so this pointer does not depend on the Language the
            // caller passed to start.
            made.report = make_report(project_folder, ReportOptions{&lang, {}});
            // Extensions other than .md and .pdf give HTML. For .pdf, bytes stays empty until the
            // callback below fills it.
            if (made.report && extension == ".md") made.bytes = report_markdown(made.report.value);
            else if (made.report && extension != ".pdf") made.bytes = report_html(made.report.value);
            return made;
        },
        [this, file, extension](Made made) {
            progress_->reset();
            if (cancelled_) {
                emit cancelled();
                return;
            }
            // Each further step runs only while error is empty, so a failed report or layout never
            // reaches the file.
            std::string error = made.report.error;
            if (error.empty() && extension == ".pdf") {
                Loaded<std::string> pdf = report_pdf(made.report.value, PaperSize::a4);
                error = pdf.error;
                made.bytes = std::move(pdf.value);
            }
            if (error.empty()) error = write_file_atomically(file, made.bytes).error;
            if (!error.empty()) tell(window_, error);
            emit finished(path_to_qt(file), to_qt(error));
        });
}
