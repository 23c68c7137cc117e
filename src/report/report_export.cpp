#include "report/report_export.h"

#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "common/file_io.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "report/report.h"
#include "report/report_pdf.h"

namespace fs = std::filesystem;

namespace {

// The PDF's paper is chosen with its filter; A4 unless Letter is.
constexpr const char* Pdf_A4_Filter = "PDF, A4 (*.pdf)";
constexpr const char* Pdf_Letter_Filter = "PDF, Letter (*.pdf)";
constexpr const char* Report_Filters = "HTML (*.html);;Markdown (*.md);;PDF, A4 (*.pdf);;PDF, Letter (*.pdf)";

struct ReportFile {
    fs::path file;  // empty: the user cancelled
    PaperSize paper = PaperSize::a4;
};

// Starts in the configuration's folder with "<configuration>-report.pdf" proposed.
ReportFile ask_report_file(QWidget* parent, const fs::path& project_folder)
{
    QString filter;
    const fs::path folder = project_folder.lexically_normal();
    const fs::path name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
    const fs::path proposed = folder / (name.string() + "-report.pdf");
    QString chosen = path_to_qt(choose_path(parent,
                                            PathRequest::save(QString::fromLatin1(Report_Filters))
                                                .selecting(QString::fromLatin1(Pdf_A4_Filter))
                                                .starting_at(proposed),
                                            &filter));
    if (chosen.isEmpty()) return {};
    // A name typed without an extension takes the one of the chosen filter.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += filter.contains(QLatin1String("*.md")) ? QStringLiteral(".md")
                  : filter.contains(QLatin1String("*.pdf")) ? QStringLiteral(".pdf") : QStringLiteral(".html");
    return {path_from_qt(chosen), filter == QLatin1String(Pdf_Letter_Filter) ? PaperSize::letter : PaperSize::a4};
}

struct Made {
    std::string error;
    bool written = false;
};

// The progress box's steps: the report's model is quick, the PDF's pages take the rest.
constexpr int Progress_Steps = 100;
constexpr int Model_Steps = 5;

}  // namespace

ReportExport::ReportExport(QWidget* window) : QObject(window), window_(window) {}

void ReportExport::cancel()
{
    if (job_.busy()) cancel_->store(true);
}

void ReportExport::start(const fs::path& project_folder, const Language& lang)
{
    if (job_.busy()) return;
    const ReportFile asked = ask_report_file(window_, project_folder);
    fs::path file = asked.file;
    if (file.empty()) return;
    const PaperSize paper = asked.paper;
    if (!file.has_extension()) file += ".html";
    const std::string extension = file.extension().string();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    if (progress_ == nullptr) {
        // Not modal: the window stays usable while the report is made, and the box only says so.
        progress_ = new QProgressDialog(window_);
        progress_->setObjectName(QStringLiteral("report_progress"));
        progress_->setWindowModality(Qt::NonModal);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        progress_->setMinimumDuration(500);
        connect(progress_, &QProgressDialog::canceled, this, &ReportExport::cancel);
    }
    progress_->setRange(0, Progress_Steps);
    progress_->setLabelText(path_to_qt(file.filename()));
    progress_->reset();
    progress_->setValue(0);
    // The work thread tells its steps through the event loop, and only when the step changes.
    const auto show_step = [progress = QPointer<QProgressDialog>(progress_), this](int step) {
        QMetaObject::invokeMethod(
            this,
            [progress, step] {
                if (progress && step > progress->value()) progress->setValue(step);
            },
            Qt::QueuedConnection);
    };
    job_.start(
        // The file is written here too: on a slow disk its flush could hold the window for a while.
        [project_folder, file, lang, extension, paper, cancel = cancel_, show_step]() {
            Made made;
            const Loaded<Report> report = make_report(project_folder, ReportOptions{&lang, {}});
            if (!report) {
                made.error = report.error;
                return made;
            }
            show_step(Model_Steps);
            // Markdown and PDF are made whole; the HTML page is written in parts as it is made.
            std::optional<std::string> bytes;
            if (extension == ".md") {
                bytes = report_markdown(report.value);
            } else if (extension == ".pdf") {
                int shown = Model_Steps;
                const PdfProgress progress = [&](std::size_t done, std::size_t total) {
                    const double part = static_cast<double>(done) / static_cast<double>(std::max<std::size_t>(total, 1));
                    const int step = Model_Steps + static_cast<int>(part * (Progress_Steps - Model_Steps - 1));
                    if (step != shown) show_step(shown = step);
                    return !cancel->load();
                };
                Loaded<std::string> pdf = report_pdf(report.value, paper, progress);
                made.error = pdf.error;
                bytes = std::move(pdf.value);
            }
            if (!made.error.empty() || cancel->load()) return made;
            const Status written = bytes ? write_file_atomically(file, *bytes)
                                         : write_file_atomically(file, [&report](const PartWriter& write) {
                                               return report_html_in_parts(report.value, write);
                                           });
            made.error = written.error;
            made.written = static_cast<bool>(written);
            return made;
        },
        [this, file, cancel = cancel_](Made made) {
            progress_->reset();
            progress_->hide();
            // A file already written is reported as written, even when Cancel came during its flush.
            if (!made.written && cancel->load()) {
                emit cancelled();
                return;
            }
            if (!made.error.empty()) tell(window_, made.error);
            emit finished(path_to_qt(file), to_qt(made.error));
        });
}
