// The program's pictures: drawn at build time at the sizes the windows show them, they give the same
// pixels as their SVGs, in every look of a button; at other sizes the SVG draws them.
#include <QAbstractButton>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

#include "app/app_resources.h"
#include "support/program_fixture.h"

namespace {

QImage pixels(const QIcon& icon, int size, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool drawn_at_build_time(const QString& name, int size)
{
    return QFile::exists(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size));
}

}  // namespace

class AppIconsTest : public QObject {
    Q_OBJECT
private slots:
    void a_picture_shows_its_svg_pixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("drawn");  // drawn at build time at that size
        struct Picture {
            const char* name;
            QList<int> sizes;
        };
        const Picture pictures[] = {
            {"new", {24, 48}},        {"open", {24, 48}},       {"communication", {24, 48}},
            {"snmp", {24, 48}},       {"sdo_server", {24, 48}}, {"sdo_client", {24, 48}},
            {"pdo", {24, 48}},        {"eds", {24, 48}},        {"update", {24, 48}},
            {"check", {24, 48}},      {"report", {24, 48}},     {"info", {36, 72}},
            {"options", {36, 72}},    {"close", {36, 72}},      {"logo", {80, 160}},
            {"velmarion", {16, 32, 64, 128}},
        };
        for (const Picture& p : pictures) {
            for (const int size : p.sizes) QTest::addRow("%s %d", p.name, size) << p.name << size << true;
            QTest::addRow("%s 30", p.name) << p.name << 30 << false;
        }
    }

    void a_picture_shows_its_svg_pixels()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(bool, drawn);
        const QIcon icon = app_icon(name);
        const QIcon svg(QStringLiteral(":/icons/%1.svg").arg(name));
        QVERIFY(!icon.isNull());
        QCOMPARE(drawn_at_build_time(name, size), drawn);
        QCOMPARE(icon.actualSize(QSize(size, size)), svg.actualSize(QSize(size, size)));
        QCOMPARE(icon.availableSizes(), svg.availableSizes());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            const QImage shown = pixels(icon, size, mode);
            QVERIFY(!shown.isNull());
            QVERIFY2(shown == pixels(svg, size, mode), qPrintable(QStringLiteral("mode %1").arg(int(mode))));
        }
    }

    void an_unknown_name_gives_no_picture() { QVERIFY(app_icon(QStringLiteral("no_such_picture")).isNull()); }

    // The main window asks for the sizes drawn at build time, so that showing it reads no SVG.
    void the_main_window_shows_sizes_drawn_at_build_time()
    {
        Program p;
        p.start();
        int buttons = 0;
        for (const QAbstractButton* button : p.main().findChildren<QAbstractButton*>()) {
            if (button->icon().isNull()) continue;
            ++buttons;
            const int size = button->iconSize().width();
            QCOMPARE(button->iconSize(), QSize(size, size));
            QVERIFY2(button->icon().actualSize(button->iconSize()) == button->iconSize(),
                     qPrintable(button->objectName()));
            const QImage shown = button->icon().pixmap(button->iconSize(), 1.0).toImage();
            bool matches_a_drawn_picture = false;
            for (const char* name : {"new", "open", "communication", "snmp", "sdo_server", "sdo_client", "pdo", "eds",
                                     "update", "check", "report", "info", "options", "close"}) {
                const QString file = QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(name)).arg(size);
                if (QFile::exists(file) && QImage(file).convertToFormat(shown.format()) == shown)
                    matches_a_drawn_picture = true;
            }
            QVERIFY2(matches_a_drawn_picture, qPrintable(button->objectName()));
        }
        QCOMPARE(buttons, 14);
    }
};

QTEST_MAIN(AppIconsTest)
#include "app_icons_test.moc"
