// Pictures the main window (or one of its dialogs, named by its object name such as FSoftOptions) for the
// documentation: a program folder in a temporary place with one configuration opened, the window shown on
// the display of the caller, its client area saved as PNG.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/app_windows.h"
#include "state/data_folder.h"
#include "gui/qt_text.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: velmarion_screenshot OUTPUT.png [WINDOW]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir program_folder;
    QDir(program_folder.path()).mkpath(QStringLiteral("PROJECTS/Plant_A/bin"));
    // The shipped languages, so that the Options dialog shows them with their flags.
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/LANGUAGE"));
    QDir(program_folder.path()).mkpath(QStringLiteral("LANGUAGE"));
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), program_folder.filePath(QStringLiteral("LANGUAGE/") + name));
    QFile settings(program_folder.filePath(QStringLiteral("Velmarion.xml")));
    if (!settings.open(QIODevice::WriteOnly) ||
        settings.write("<Conf_Settings><lastproj><projectname>Plant_A</projectname></lastproj></Conf_Settings>") < 0)
        return 1;
    settings.close();
    // A portable copy, so that the folder above is the one used rather than the caller's own.
    const QString marker_name = QString::fromLatin1(Portable_Marker_Name.data(), Portable_Marker_Name.size());
    QFile marker(program_folder.filePath(marker_name));
    if (!marker.open(QIODevice::WriteOnly)) return 1;
    marker.close();

    AppState app;
    // The request never goes out: the timer is off with the settings above.
    AppWindows windows = create_windows(app, path_from_qt(program_folder.path()), [](const std::string&) {
        return std::string();
    });
    QWidget* window = windows.main.get();
    if (argc == 3) window = windows.main->windows().get(QString::fromLocal8Bit(argv[2]));
    if (!window || !window->isWindow()) {
        std::fprintf(stderr, "no window called %s\n", argv[2]);
        return 2;
    }
    windows.main->show();
    window->show();
    int status = 1;
    QTimer::singleShot(500, [&] {
        status = window->grab().save(output, "PNG") ? 0 : 1;
        if (status != 0) std::fprintf(stderr, "cannot write %s\n", argv[1]);
        QApplication::quit();
    });
    application.exec();
    return status;
}
