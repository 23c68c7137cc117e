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

// Both sides of each comparison go through the same steps, because QImage equality also looks at
// the format: the same picture in two formats could compare unequal. The device pixel ratio is
// fixed at 1.0, so size 24 gives at most 24 x 24 real pixels whatever the scale of the screen.
QImage pixels(const QIcon& icon, int size, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A null pixmap from app_icon_pixels is how a size without a prebuilt picture shows itself; it is
// not an error here.
bool drawn_at_build_time(const QString& name, int size) { return !app_icon_pixels(name, size).isNull(); }

// Whether the SVG icon engine has been loaded into this process.
bool svg_engine_loaded()
{
    // On Linux this file lists every library mapped into the process. Where it cannot be opened
    // the answer is false, and the last check of the first test then fails instead of passing
    // unnoticed.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqsvgicon");
}

}  // namespace

class AppIconsTest : public QObject {
    Q_OBJECT
private slots:
    // First, before anything else here reads an SVG.
    void the_main_window_shows_without_reading_an_svg()
    {
        // Qt Test runs the slots in the order of their declaration, and the test needs a process
        // in which no SVG icon has been drawn yet. A slot placed before this one that draws an SVG
        // would make this line fail.
        QVERIFY(!svg_engine_loaded());
        Program p;
        p.start();
        // Grabbing renders the window with its children into a pixmap, so the buttons have to
        // paint their pictures before the engine is looked for again.
        QVERIFY(!p.main().grab().isNull());
        QVERIFY(!svg_engine_loaded());
        // The counter-check: drawing one SVG on purpose must make the engine appear, otherwise the
        // two negative checks above would prove nothing.
        QVERIFY(!QIcon(QStringLiteral(":/icons/new.svg")).pixmap(QSize(30, 30)).isNull());
        QVERIFY(svg_engine_loaded());  // what the check above would see
    }

    void a_picture_shows_its_svg_pixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("drawn");  // drawn at build time at that size
        struct Picture {
            const char* name;
            QList<int> sizes;
        };
        // Each picture is listed with a base size and its double, such as 24 and 48; only the last
        // one has four sizes.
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
            // 30 is in none of the lists above, so this row covers the path where the SVG has to
            // draw the picture: "new 30" expects drawn to be false and still the same pixels.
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
        // The prebuilt picture is compared directly, since the loop below would also pass if the
        // icon ignored it and drew from the SVG.
        if (drawn)
            QVERIFY(app_icon_pixels(name, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                    pixels(svg, size, QIcon::Normal));
        // Layout code asks an icon for these sizes, so the icon has to answer like a plain SVG
        // icon even where its pixels are prebuilt.
        QCOMPARE(icon.actualSize(QSize(size, size)), svg.actualSize(QSize(size, size)));
        QCOMPARE(icon.availableSizes(), svg.availableSizes());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            const QImage shown = pixels(icon, size, mode);
            QVERIFY(!shown.isNull());
            QVERIFY2(shown == pixels(svg, size, mode), qPrintable(QStringLiteral("mode %1").arg(int(mode))));
        }
    }

    void an_unknown_name_gives_no_picture() { QVERIFY(app_icon(QStringLiteral("no_such_picture")).isNull()); }

    // The main window shows its pictures at sizes drawn at build time, so that showing it reads no SVG.
    void the_main_window_shows_sizes_drawn_at_build_time()
    {
        const std::pair<const char*, const char*> pictures[] = {
            {"Btn_New", "new"},         {"Btn_Open", "open"},
            {"Btn_Prm_Gen", "communication"}, {"Btn_SNMP_Manager_Access", "snmp"},
            {"Btn_SDO_Server_CANopen", "sdo_server"}, {"Btn_SDO_Client_CANopen", "sdo_client"},
            {"Btn_PDO_CANopen", "pdo"}, {"Btn_CANopen_EDS", "eds"},
            {"Btn_CreateBin", "update"}, {"Btn_Check", "check"},
            {"Btn_Export_Report", "report"}, {"Btn_Info", "info"},
            {"Btn_Opz", "options"},     {"Btn_Close", "close"},
        };
        Program p;
        p.start();
        int with_picture = 0;
        for (const QAbstractButton* button : p.main().findChildren<QAbstractButton*>())
            if (!button->icon().isNull()) ++with_picture;
        // Ties the table to the window: a button that gains a picture makes the count differ until
        // it gets a row here.
        QCOMPARE(with_picture, int(std::size(pictures)));
        for (const auto& [button_name, picture] : pictures) {
            const QAbstractButton* button = p.find<QAbstractButton>(button_name);
            QVERIFY2(button, button_name);
            const QSize size = button->iconSize();
            QCOMPARE(size.width(), size.height());
            QVERIFY2(drawn_at_build_time(QLatin1String(picture), size.width()), button_name);
            // Twice the size is what a screen with a scale of 2 asks for: an icon size of 24 needs
            // both 24 and 48 prebuilt.
            QVERIFY2(drawn_at_build_time(QLatin1String(picture), 2 * size.width()), button_name);
            QVERIFY2(pixels(button->icon(), size.width(), QIcon::Normal) ==
                         pixels(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture))), size.width(),
                                QIcon::Normal),
                     button_name);
        }
        // No button in the table carries this picture, so its size is checked by itself.
        QVERIFY(drawn_at_build_time(QStringLiteral("velmarion"), 32));
    }
};

QTEST_MAIN(AppIconsTest)
#include "app_icons_test.moc"
