#pragma once
// "Export Report..." in the windows: asks for the file (its extension or the chosen filter gives the
// format, the filter a PDF's paper), makes the report, the PDF's pages included, off the window thread with a progress box whose
// Cancel stops it, and writes it; a failure is told in a box.
#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

#include "gui/background_job.h"
#include "lang/language.h"

class QProgressDialog;
class QWidget;

class ReportExport final : public QObject {
    Q_OBJECT
public:
    explicit ReportExport(QWidget* window);

    // Asks for the file, then makes and writes the report of `project_folder` in `lang`. Refused while
    // an earlier export is still running.
    void start(const std::filesystem::path& project_folder, const Language& lang);
    bool busy() const { return job_.busy(); }
    // Stops the report being made (a PDF stops between rows): nothing is written. The progress window's
    // Cancel does this.
    void cancel();

signals:
    // After the report was written (an empty error) or could not be.
    void finished(const QString& file, const QString& error);
    // After a cancelled export has ended, with nothing written.
    void cancelled();

private:
    QWidget* window_;
    QProgressDialog* progress_ = nullptr;  // shown when making the report takes a while
    // Set on the window thread, read by the work; each export has its own.
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    BackgroundJob job_{this};
};
