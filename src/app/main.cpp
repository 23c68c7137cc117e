#include <QApplication>
#include <exception>

#include "app/UVelmarioneFirmWare.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    try {
        AppState app;
        const std::string settings_error = start_up(app, path_from_qt(QCoreApplication::applicationDirPath()));
        TFVelmarioneFirmWare main_window(app);
        if (!settings_error.empty()) tell(&main_window, settings_error);
        main_window.show();
        return application.exec();
    } catch (const std::exception& e) {
        tell(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
}
