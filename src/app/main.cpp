#include <QApplication>
#include <exception>
#include <iostream>

#include "app/app_windows.h"
#include "app/close_on_signal.h"
#include "app/first_frame_report.h"
#include "gui/keyboard.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "snmp/snmp_request.h"
#include "state/terminal_answer.h"

int main(int argc, char** argv)
{
    settle_snmp_environment();
    // Answered before QApplication exists, so that they work without a display.
    if (const auto code = answer_on_terminal(std::vector<std::string>(argv + 1, argv + argc), std::cout)) return *code;
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("velmarion"));  // Wayland finds the icon through it
    install_keyboard_conventions(application);
    report_first_frames(application);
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
