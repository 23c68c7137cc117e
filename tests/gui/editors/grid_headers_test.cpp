// The headers of the seven table grids: every header text fits its column in each shipped language,
// and the numbering column shows its header above the row numbers.
#include <QAbstractButton>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "state/app_state.h"
#include "format/grid_columns.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/qt_text.h"
#include "lang/language.h"

namespace {
// The seven grids, in dialog and page order.
std::vector<const GridShape*> all_grids()
{
    std::vector<const GridShape*> grids;
    for (const TableDialog dialog :
         {TableDialog::snmp_manager, TableDialog::sdo_server, TableDialog::sdo_client, TableDialog::pdo})
        for (const GridShape* grid : dialog_grids(dialog)) grids.push_back(grid);
    return grids;
}

const char* const Grid_Names[] = {"SNMP", "SDO server read", "SDO server write", "SDO client read",
                                  "SDO client write", "PDO receive", "PDO transmit"};

std::filesystem::path shipped_languages()
{
    return std::filesystem::path(VELMARION_TEST_DATA) / ".." / ".." / "LANGUAGE";
}

// The corner above the row numbers: the view's only button.
QAbstractButton* corner_of(const GridView& view)
{
    return view.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// The width the horizontal header asks for a section's text, as it measures its shown sections.
int header_need(GridView& view, int column)
{
    QHeaderView* header = view.horizontalHeader();
    if (!header->isSectionHidden(column)) return header->sectionSizeHint(column);
    header->showSection(column);
    const int need = header->sectionSizeHint(column);
    header->hideSection(column);
    return need;
}

// The corner drawn as a header section holding `text`, as the horizontal header draws its sections.
QImage header_section(const QAbstractButton& corner, const QString& text)
{
    QImage image(corner.size() * corner.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(corner.devicePixelRatio());
    image.fill(Qt::transparent);
    QStyleOptionHeader option;
    option.initFrom(&corner);
    option.state = QStyle::State_Enabled;
    if (corner.isActiveWindow()) option.state |= QStyle::State_Active;
    option.rect = corner.rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.textAlignment = Qt::AlignCenter;
    option.text = text;
    QPainter painter(&image);
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
    return image;
}
}  // namespace

class GridHeadersTest : public QObject {
    Q_OBJECT
    Settings settings;

    // Every header of every grid, numbering column included, is at least as wide as its text needs
    // and no column is narrower than its definition.
    void check_every_header_fits(const Language& lang)
    {
        const std::vector<const GridShape*> grids = all_grids();
        for (std::size_t g = 0; g < grids.size(); ++g) {
            Grid grid(*grids[g]);
            GridView view(grid, settings);
            view.set_header_texts(lang);
            view.resize(900, 300);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            for (int c = 1; c < grid.column_count(); ++c) {
                const QString where = QString("%1, %2").arg(Grid_Names[g], to_qt(lang.text(grid.column(c).header)));
                const QString widths = QString(": %1 > %2").arg(header_need(view, c)).arg(view.columnWidth(c));
                QVERIFY2(header_need(view, c) <= view.columnWidth(c), qPrintable(where + widths));
                QVERIFY2(view.columnWidth(c) >= grid.column(c).width, qPrintable(where));
            }
            const QString number = QString("%1, %2").arg(Grid_Names[g], to_qt(lang.text(grid.column(0).header)));
            QVERIFY2(header_need(view, 0) <= corner_of(view)->width(), qPrintable(number));
            QVERIFY2(view.verticalHeader()->width() >= grid.column(0).width, qPrintable(number));
        }
    }

private slots:
    void every_header_fits_its_column_in_each_shipped_language_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Deutsch") << "Deutsch";
        QTest::newRow("Italiano") << "Italiano";
    }
    void every_header_fits_its_column_in_each_shipped_language()
    {
        QFETCH(QString, language);
        Language lang;
        std::string name = from_qt(language);
        Load_Language(lang, name, shipped_languages());
        QCOMPARE(to_qt(name), language);  // the file was found, not replaced by the English fallback
        check_every_header_fits(lang);
    }

    void a_language_change_widens_the_columns_its_headers_need()
    {
        Language english, german;
        std::string name = "English";
        Load_Language(english, name, shipped_languages());
        name = "Deutsch";
        Load_Language(german, name, shipped_languages());
        Grid grid(SDO_Client_Read_Grid);
        GridView view(grid, settings);
        view.set_header_texts(english);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.set_header_texts(german);
        for (int c = 1; c < grid.column_count(); ++c) QVERIFY(header_need(view, c) <= view.columnWidth(c));
        QVERIFY(header_need(view, 0) <= corner_of(view)->width());
    }

    void the_numbering_column_header_shows_its_text_data()
    {
        QTest::addColumn<int>("grid_number");
        for (std::size_t g = 0; g < all_grids().size(); ++g) QTest::newRow(Grid_Names[g]) << int(g);
    }
    void the_numbering_column_header_shows_its_text()
    {
        QFETCH(int, grid_number);
        Language lang;
        Default_Language_Table(lang);
        Grid grid(*all_grids()[static_cast<std::size_t>(grid_number)]);
        GridView view(grid, settings);
        view.set_header_texts(lang);
        view.resize(900, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QString text = to_qt(lang.text(grid.column(0).header));
        QVERIFY(!text.trimmed().isEmpty());
        QCOMPARE(view.grid_model().headerData(0, Qt::Horizontal).toString(), text);
        QAbstractButton* corner = corner_of(view);
        QVERIFY(corner && corner->isVisible());
        const QImage shown = corner->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(shown != header_section(*corner, QString()), "the corner is an empty header section");
        QCOMPARE(shown, header_section(*corner, text));

        // The header neither selects nor edits anything, and the numbers stay with the grid rows.
        view.set_current_cell(3, 2);
        QTest::mouseClick(corner, Qt::LeftButton);
        QCOMPARE(view.current_row(), 3);
        QCOMPARE(view.current_column(), 2);
        QCOMPARE(view.selectionModel()->selectedIndexes().size(), 1);
        QVERIFY(view.isColumnHidden(0));
        QCOMPARE(view.grid_model().headerData(grid.rows() - 1, Qt::Vertical).toString(), QString::number(grid.rows()));
    }
};

QTEST_MAIN(GridHeadersTest)
#include "grid_headers_test.moc"
