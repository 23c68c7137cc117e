#pragma once
// "Export Report..." in the windows: asks for the file (its extension or the chosen filter gives the
// format), makes the report off the window thread and writes it; a failure is told in a box.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

#include "gui/background_job.h"
#include "lang/language.h"

class QProgressDialog;
class QWidget;

// The file to write the report to; an empty path when the user cancelled.
using ReportFileChooser = std::function<std::filesystem::path(QWidget* parent)>;

class ReportExport final : public QObject {
    Q_OBJECT
public:
    explicit ReportExport(QWidget* window);

    // Replaces the file dialog (tests).
    void set_file_chooser(ReportFileChooser chooser) { choose_ = std::move(chooser); }
    // Asks for the file, then makes and writes the report of `project_folder` in `lang`. Refused while
    // an earlier export is still running.
    void start(const std::filesystem::path& project_folder, const Language& lang);
    bool busy() const { return job_.busy(); }
    // Drops the report being made: nothing is written. The progress window's Cancel does this.
    void cancel();

signals:
    // After the report was written (an empty error) or could not be.
    void finished(const QString& file, const QString& error);
    // After a cancelled export has ended, with nothing written.
    void cancelled();

private:
    QWidget* window_;
    ReportFileChooser choose_;
    QProgressDialog* progress_ = nullptr;  // shown when making the report takes a while
    bool cancelled_ = false;
    BackgroundJob job_{this};
};
