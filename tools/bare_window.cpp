// The floor that tools/measure_startup sets the program's start-up against: a QApplication and one
// top-level QWidget of the main window's size with a few labels in the fonts the main window uses
// (bold at 30 pixels, bold, 11 pixels, the default), shown; nothing else.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "app/first_frame_report.h"

namespace {

QLabel* label(QWidget* parent, const char* text, QPoint at, int pixel_size, bool bold)
{
    auto* line = new QLabel(QString::fromLatin1(text), parent);
    QFont font = line->font();
    if (pixel_size > 0) font.setPixelSize(pixel_size);
    font.setBold(bold);
    line->setFont(font);
    line->move(at);
    line->adjustSize();
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    report_first_frames(application);
    QWidget window;
    window.setObjectName(QStringLiteral("bare_window"));
    window.setWindowTitle(QStringLiteral("Bare window"));
    label(&window, "KS84Q13", {16, 8}, 30, true);
    label(&window, "CANopen / SNMP Manager - Converter", {16, 42}, 0, true);
    label(&window, "No configuration opened", {87, 75}, 11, false);
    label(&window, "Step 1", {16, 128}, 0, true);
    label(&window, "New Configuration", {80, 120}, 0, false);
    window.setFixedSize(694, 572);
    window.show();
    return application.exec();
}
