#include <QApplication>
#include <exception>

#include "app/app_windows.h"
#include "app/close_on_signal.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("velmarion"));  // Wayland finds the icon through it
    try {
        AppState app;
        AppWindows windows = create_windows(app, path_from_qt(QCoreApplication::applicationDirPath()));
        CloseOnSignal close_on_signal(windows.main.get());
        show_windows(windows);
        return application.exec();
    } catch (const std::exception& e) {
        tell(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
}
