#pragma once
// Window benchmarks need one QApplication for the whole benchmark binary; it runs on the offscreen
// platform unless another one was asked for. It is made on first use and destroyed by
// close_offscreen_application() before main returns (bench_main.cpp): destroyed from the exit handlers,
// after Qt's own globals, it would crash the program at its very end.
#include <QApplication>

namespace offscreen_detail {
inline QApplication*& application()
{
    static QApplication* application = nullptr;
    return application;
}
}  // namespace offscreen_detail

inline QApplication& offscreen_application()
{
    QApplication*& application = offscreen_detail::application();
    if (!application) {
        static int argc = 1;
        static char name[] = "velmarion_bench";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = new QApplication(argc, argv);
    }
    return *application;
}

inline void close_offscreen_application()
{
    QApplication*& application = offscreen_detail::application();
    delete application;
    application = nullptr;
}
