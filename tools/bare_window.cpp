// The floor that tools/measure_startup sets the program's start-up against: a QApplication and one
// top-level QWidget of the main window's size with a few labels in the fonts the main window uses
// (bold at 30 pixels, bold, 11 pixels, the default), shown; nothing else. With --table N it shows, beside
// it, a window with a plain table of N rows in the SNMP rules' 16 columns and texts like theirs: the floor
// of the memory a configurator holding such a table in a window takes.
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <memory>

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

// A plain table of `rows` SNMP rules, as simple as Qt makes a table.
QTableWidget* rule_table(int rows)
{
    const QStringList headers{QStringLiteral("Nr"),     QStringLiteral("Enable"),   QStringLiteral("IP Address"),
                              QStringLiteral("Version"), QStringLiteral("Community"), QStringLiteral("OID"),
                              QStringLiteral("Type"),   QStringLiteral("Mode"),     QStringLiteral("On Change"),
                              QStringLiteral("On Command"), QStringLiteral("On Timer"), QStringLiteral("Time"),
                              QStringLiteral("Position"), QStringLiteral("Bytes"),  QStringLiteral("Convert"),
                              QStringLiteral("Mnemonic")};
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()));
    table->setObjectName(QStringLiteral("bare_table"));
    table->setWindowTitle(QStringLiteral("Bare table"));
    table->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows; ++r) {
        const QStringList cells{QString::number(r + 1),
                                QStringLiteral("Y"),
                                QStringLiteral("192.168.1.%1").arg(r % 250 + 1),
                                QStringLiteral("2"),
                                QStringLiteral("public"),
                                QStringLiteral("1.3.6.1.4.1.2.3.4.5.6.7.8.9.%1.0").arg(r),
                                QStringLiteral("Int"),
                                QStringLiteral("Get"),
                                QStringLiteral("N"),
                                QStringLiteral("N"),
                                QStringLiteral("Y"),
                                QStringLiteral("1000"),
                                QString::number(r * 3),
                                QStringLiteral("2"),
                                QStringLiteral("None"),
                                QStringLiteral("rule %1").arg(r)};
        for (int c = 0; c < cells.size(); ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table->resize(1000, 600);
    return table;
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
    const QStringList arguments = QApplication::arguments();
    std::unique_ptr<QTableWidget> table;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--table")); at >= 0 && at + 1 < arguments.size()) {
        table.reset(rule_table(arguments[at + 1].toInt()));
        table->show();
    }
    return application.exec();
}
