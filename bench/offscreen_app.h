#pragma once
// Window benchmarks need one QApplication for the whole benchmark binary; it runs on the offscreen
// platform unless another one was asked for.
#include <QApplication>

inline QApplication& offscreen_application()
{
    static int argc = 1;
    static char name[] = "velmarion_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}
