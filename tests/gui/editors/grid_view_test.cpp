// The grid widget on the SNMP rule grid and a PDO grid: model contract, editors per column kind,
// Enter navigation, header auto-size, header tooltips and the row buttons.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <memory>

#include "state/app_state.h"
#include "format/grid_columns.h"
#include "gui/grid/grid_delegates.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_row_buttons.h"
#include "gui/grid/grid_view.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "support/gui_helpers.h"

namespace {
// The grids the cases below name by number.
const GridShape* const Grids[] = {&SNMP_Grid, &SDO_Server_Read_Grid, &PDO_Transmit_Grid};
// The values index Grids, so both lists must keep the same order. They are plain ints because the
// data rows pass them through an int column.
enum : int { snmp_grid, sdo_server_grid, pdo_transmit_grid };

// Runs what the event queue holds, deferred deletes included, so that a commit or close that a key
// left for later has happened before the test looks.
void settle()
{
    // The first pass handles the pending commit and close. Qt does not deliver deferred deletions
    // in a plain processEvents call made outside an event loop, so they are sent explicitly, and
    // the last pass handles whatever the deletions posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The texts "0" to "1999", so an item's index equals its number; the list test selects index 1999
// and expects the text 1999.
QStringList position_items()
{
    QStringList items;
    for (int i = 0; i < grid_items::Position_Count; ++i) items.append(QString::number(i));
    return items;
}

}  // namespace

// Each case starts from default settings and a new SNMP grid view made by init; cases on another
// grid call show_view again or build their own views. Grid rows count from 1 in Grid, cell_index
// and set_current_cell, but from 0 in rowHeight and the vertical header. Column 0 is the numbering
// column, so the data columns start at 1 in both. The view is constructed with `settings` itself,
// and tests switch options on it while the view is open.
class GridViewTest : public QObject {
    Q_OBJECT
    Settings settings;
    Language lang;
    // Declared before the view because the view works on this grid: members are destroyed in
    // reverse order, so the view goes first.
    std::unique_ptr<Grid> grid;
    std::unique_ptr<GridView> view;

    // Replaces the grid and its view with new ones of the given shape, shown and active. The check
    // at the end returns only from this helper, not from the test that called it.
    void show_view(const GridShape& shape)
    {
        // The old view has to go before the next line destroys the grid it refers to.
        view.reset();
        grid = std::make_unique<Grid>(shape);
        view = std::make_unique<GridView>(*grid, settings);
        view->set_header_texts(lang);
        view->set_hints(header_hint_texts(shape, lang));
        view->resize(1000, 400);
        view->show();
        // Keys sent to an open editor go to QApplication::focusWidget(), which is null while no
        // window of the application is active, so the window is activated and waited for.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    // In viewport coordinates, so clicks must be sent to view->viewport(). For a check box cell
    // the centre is where the box is drawn.
    QPoint cell_centre(int row, int column) const
    {
        return view->visualRect(view->grid_model().cell_index(row, column)).center();
    }
    // Types into the grid as a user does: the first key opens the cell's editor, the others go to it.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // Looked up again for each character, because the first key opens an editor and moves
            // the focus into it.
            QWidget* target = view->is_editing() ? QApplication::focusWidget() : view.get();
            QTest::keyClick(target, c.toLatin1());
        }
    }
    // Null when the current cell has no open editor or its editor is not a combo box, so it also
    // tells the editor kinds apart.
    QComboBox* open_combo() const { return qobject_cast<QComboBox*>(view->indexWidget(view->currentIndex())); }
    // Enter as the user presses it: to the open editor if there is one, else to the grid.
    void press_enter()
    {
        QTest::keyClick(view->is_editing() ? QApplication::focusWidget() : view.get(), Qt::Key_Return);
        settle();
    }
    // The cell as the viewport paints it, `width` pixels wide.
    QImage painted_cell(int row, int column, int width)
    {
        // The new width and scroll position remain after the call; a caller that goes on measuring
        // has to set the width it wants.
        view->setColumnWidth(column, width);
        // Only the visible part is rendered, so a cell such as one in row 300 must be scrolled
        // into view before it is cut out.
        view->scrollTo(view->grid_model().cell_index(row, column));
        QImage shot(view->viewport()->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels; a fixed background keeps two shots comparable.
        shot.fill(Qt::white);
        view->viewport()->render(&shot);
        return shot.copy(view->visualRect(view->grid_model().cell_index(row, column)));
    }
    // Whether a cell shows the same at `width` as in a column 200 pixels wider, its edges aside (where
    // the focus frame is drawn): a text cut or shortened with an ellipsis looks different. Cell texts
    // are left-aligned.
    bool shows_whole_cell(int row, int column, int width)
    {
        // The wide shot comes first, so the column is left at `width` afterwards.
        const QImage wide = painted_cell(row, column, width + 200);
        const QImage fitted = painted_cell(row, column, width);
        // Drops two pixels on each side. At a width of 100, columns 2 to 97 are compared with the
        // same columns of the 300 pixel shot, which works because the text starts at the same left
        // position in both.
        const QRect inside = fitted.rect().adjusted(2, 2, -2, -2);
        return fitted.copy(inside) == wide.copy(inside);
    }
    // The middle of the header section, well away from its border, where a double click is handled
    // as one on the resize handle.
    QPoint header_point(int column) const
    {
        QHeaderView* header = view->horizontalHeader();
        return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2};
    }

private slots:
    // Runs once for the whole class; the table is only read afterwards, so the cases can share it.
    void initTestCase() { Default_Language_Table(lang); }
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // options or cells of the one before.
    void init()
    {
        settings = Settings{};
        show_view(SNMP_Grid);
    }
    void cleanup()
    {
        // Same order as in show_view: the view first, then the grid it refers to.
        view.reset();
        grid.reset();
    }

    void model_keeps_the_item_model_contract()
    {
        // The tester stays connected to the model for the whole test, so the edits below are
        // checked as they happen and a broken rule counts as a test failure.
        QAbstractItemModelTester tester(&view->grid_model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        GridModel& model = view->grid_model();
        QVERIFY(model.setData(model.cell_index(3, snmp_col::oid), "1.3.6", Qt::EditRole));
        QVERIFY(model.setData(model.cell_index(3, snmp_col::enable), Qt::Checked, Qt::CheckStateRole));
        // Writing to the grid directly tells the model nothing; cells_changed then announces a
        // range that includes row 7.
        grid->set_cell(7, snmp_col::mnemonic, "pump");
        model.cells_changed(5, 9);
        QCOMPARE(model.rowCount(), 512);
        // The 15 data columns and the numbering column.
        QCOMPARE(model.columnCount(), 16);
        QCOMPARE(grid->cell(3, snmp_col::oid), std::string("1.3.6"));
    }

    void numbering_column_is_fixed_and_rows_are_21_pixels()
    {
        GridModel& model = view->grid_model();
        QVERIFY(view->isColumnHidden(0));
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("1"));
        QCOMPARE(model.headerData(511, Qt::Vertical).toString(), QString("512"));
        // Both bits must be clear; any other flag the cell has is masked out.
        QCOMPARE(model.flags(model.cell_index(4, 0)) & (Qt::ItemIsEditable | Qt::ItemIsSelectable), Qt::ItemFlags());
        QVERIFY(!model.setData(model.cell_index(4, 0), "9", Qt::EditRole));
        QCOMPARE(view->rowHeight(0), 21);
        QCOMPARE(view->rowHeight(511), 21);
        QCOMPARE(view->currentIndex(), model.cell_index(1, 1));
    }

    void widths_tints_and_headers_come_from_the_column_definitions()
    {
        // A column is as wide as its definition says, or wider where its header text needs more.
        for (int c = 1; c < grid->column_count(); ++c) {
            // The wider of the two wins: a column defined as 60 pixels whose header needs 75 would
            // have to be 75.
            QCOMPARE(view->columnWidth(c),
                     std::max(SNMP_Columns[c].width, view->horizontalHeader()->sectionSizeHint(c)));
            QCOMPARE(view->grid_model().headerData(c, Qt::Horizontal).toString(),
                     to_qt(lang.text(SNMP_Columns[c].header)));
        }
        const QVariant tint = view->grid_model().data(view->grid_model().cell_index(2, snmp_col::position),
                                                      Qt::BackgroundRole);
        QCOMPARE(tint.value<QBrush>().color(), QColor::fromRgb(Tint_Address));
    }

    void header_tooltips_come_from_the_hint_list_only()
    {
        GridModel& model = view->grid_model();
        // The first hint belongs to column 1, since the numbering column takes none. Two hints
        // therefore leave column 3 without a tooltip.
        view->set_hints({"first", "second"});
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("first"));
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("second"));
        QVERIFY(!model.headerData(3, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        // An invalid QVariant means no tooltip at all; row numbers and cells must not pick up the
        // column hints.
        QVERIFY(!model.headerData(1, Qt::Vertical, Qt::ToolTipRole).isValid());
        QVERIFY(!model.data(model.cell_index(1, 1), Qt::ToolTipRole).isValid());
    }

    void check_box_cells_show_y_as_checked_and_anything_else_unchecked()
    {
        GridModel& model = view->grid_model();
        const QModelIndex cell = model.cell_index(2, snmp_col::on_timer);
        // The match is exact: " Y" with a leading blank counts as unchecked, just like an empty
        // cell.
        for (const auto& [text, state] : {std::pair{"Y", Qt::Checked}, {"N", Qt::Unchecked}, {"", Qt::Unchecked},
                                         {" Y", Qt::Unchecked}}) {
            grid->set_cell(2, snmp_col::on_timer, text);
            QCOMPARE(model.data(cell, Qt::CheckStateRole).toInt(), int(state));
            // No display text, otherwise the view would draw the letter beside the box.
            QVERIFY(!model.data(cell, Qt::DisplayRole).isValid());
        }
        QVERIFY(!model.data(model.cell_index(2, snmp_col::oid), Qt::CheckStateRole).isValid());
    }

    void a_click_on_the_box_and_space_toggle_a_check_box_cell()
    {
        // The cell goes from empty to Y, then to N, then back to Y: unchecking stores N and does
        // not restore the empty text.
        QVERIFY(grid->cell(4, snmp_col::on_change).empty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell_centre(4, snmp_col::on_change));
        QCOMPARE(grid->cell(4, snmp_col::on_change), std::string("Y"));
        QCOMPARE(view->current_row(), 4);
        // Sent to the view, so it acts on the current cell; the click before it made row 4
        // current.
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(grid->cell(4, snmp_col::on_change), std::string("N"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell_centre(4, snmp_col::on_change));
        QCOMPARE(grid->cell(4, snmp_col::on_change), std::string("Y"));
    }

    void text_cells_are_edited_in_place()
    {
        view->set_current_cell(6, snmp_col::oid);
        type("1.3.6.1");
        // Goes to the open editor, not to the view. The commit happens while the key is handled,
        // so the grid can be compared at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid->cell(6, snmp_col::oid), std::string("1.3.6.1"));
    }

    void the_current_cell_is_drawn_bold()
    {
        // Both rows hold the same text, so only the font can make their widths differ; ten wide
        // letters make the gap easy to measure.
        grid->set_cell(2, snmp_col::mnemonic, "WWWWWWWWWW");
        grid->set_cell(3, snmp_col::mnemonic, "WWWWWWWWWW");
        view->set_current_cell(2, snmp_col::mnemonic);
        QStyleOptionViewItem option;
        option.initFrom(view.get());
        QAbstractItemDelegate* delegate = view->itemDelegate();
        // The delegate finds out by itself which index is current; the option passed in is the
        // same for both calls.
        const int current = delegate->sizeHint(option, view->grid_model().cell_index(2, snmp_col::mnemonic)).width();
        const int other = delegate->sizeHint(option, view->grid_model().cell_index(3, snmp_col::mnemonic)).width();
        QVERIFY2(current > other, qPrintable(QString("%1 vs %2").arg(current).arg(other)));
    }

    void a_list_cell_takes_only_its_items_and_keeps_an_unknown_text()
    {
        view->set_column_items(snmp_col::position, position_items());
        QCOMPARE(view->list_delegate(snmp_col::position)->items().size(), 2000);
        // Written to the grid directly because 2500 lies beyond the last item, 1999, and the list
        // would not offer it.
        grid->set_cell(5, snmp_col::position, "2500");
        view->set_current_cell(5, snmp_col::position);
        view->edit(view->currentIndex());
        auto* combo = open_combo();
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 2000);
        // With no item selected, closing the editor must not write an empty or first item over the
        // stored text, which the next two lines check.
        QCOMPARE(combo->currentIndex(), -1);
        view->finish_editing();
        QCOMPARE(grid->cell(5, snmp_col::position), std::string("2500"));

        view->edit(view->currentIndex());
        combo = open_combo();
        // This time an item is selected before the editor closes, so its text replaces 2500.
        combo->setCurrentIndex(1999);
        view->finish_editing();
        QCOMPARE(grid->cell(5, snmp_col::position), std::string("1999"));
    }

    void an_editable_list_takes_free_text_without_adding_items()
    {
        view->set_current_cell(2, snmp_col::community);
        view->edit(view->currentIndex());
        auto* combo = open_combo();
        QVERIFY(combo && combo->isEditable());
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("Public"));
        // Sets the whole text at once, without key presses, and Return then has to commit it.
        combo->lineEdit()->setText("secret");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // Retries until the value arrives, as the commit may come through the event queue after
        // the key has been handled.
        QTRY_COMPARE(grid->cell(2, snmp_col::community), std::string("secret"));
        // The column's own item list must stay as it was, so a text typed in one cell does not
        // turn up in the lists of others.
        QCOMPARE(view->list_delegate(snmp_col::community)->items(), QStringList({"Public", "Private"}));
    }

    void enter_moves_right_then_down_and_wraps_when_the_option_is_on()
    {
        settings.enable_jump_field_tables = true;
        view->set_current_cell(1, 1);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->currentIndex(), view->grid_model().cell_index(1, 2));
        // Column 15 is the last one: from (7, 15) Enter goes to (8, 1), and from (512, 15), having
        // no next row, to (1, 1). Key_Enter is the key of the numeric pad and must act like
        // Return.
        view->set_current_cell(7, 15);
        QTest::keyClick(view.get(), Qt::Key_Enter);
        QCOMPARE(view->currentIndex(), view->grid_model().cell_index(8, 1));
        view->set_current_cell(512, 15);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->currentIndex(), view->grid_model().cell_index(1, 1));
    }

    void enter_in_an_open_editor_commits_and_moves_when_the_option_is_on()
    {
        settings.enable_jump_field_tables = true;
        view->set_current_cell(3, snmp_col::time);
        type("250");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Waits for the move first; once the current cell has changed, the commit must already
        // have taken place.
        QTRY_COMPARE(view->currentIndex(), view->grid_model().cell_index(3, snmp_col::position));
        QCOMPARE(grid->cell(3, snmp_col::time), std::string("250"));
        QVERIFY(!view->is_editing());
    }

    void enter_in_an_open_editor_commits_and_moves_exactly_one_cell_data()
    {
        QTest::addColumn<int>("grid_number");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        // Separate from `typed` because a list cell stores the chosen item, not the keys pressed.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("next_row");
        QTest::addColumn<int>("next_column");
        // Text, list and editable-list editors move one cell to the right.
        QTest::newRow("text, SDO server Index") << int(sdo_server_grid) << 1 << int(sdo_server_col::index)
                                                << "0x3000" << "0x3000" << 1 << int(sdo_server_col::sub_index);
        QTest::newRow("text, SNMP IP Address") << int(snmp_grid) << 2 << int(snmp_col::ip_address) << "10.0.0.1"
                                               << "10.0.0.1" << 2 << int(snmp_col::version);
        QTest::newRow("list, SNMP Version") << int(snmp_grid) << 3 << int(snmp_col::version) << "2" << "2" << 3
                                            << int(snmp_col::community);
        QTest::newRow("editable list, SNMP Community Name")
            << int(snmp_grid) << 4 << int(snmp_col::community) << "secret" << "secret" << 4 << int(snmp_col::oid);
        // A single F selects the first item that begins with it, so Float is stored and not the
        // letter.
        QTest::newRow("list, SNMP Convertion") << int(snmp_grid) << 5 << int(snmp_col::conversion) << "F"
                                               << "Float" << 5 << int(snmp_col::mnemonic);
        // The last column wraps to column 1 of the next row, the last cell to row 1.
        QTest::newRow("last column") << int(snmp_grid) << 7 << int(snmp_col::mnemonic) << "pump" << "pump" << 8 << 1;
        QTest::newRow("last cell") << int(snmp_grid) << 512 << int(snmp_col::mnemonic) << "end" << "end" << 1 << 1;
        // This grid ends at row 30 instead of 512, so the wrap has to follow the row count of the
        // grid shown.
        QTest::newRow("last cell, PDO") << int(pdo_transmit_grid) << 30 << int(pdo_transmit_col::mnemonic) << "tx"
                                        << "tx" << 1 << 1;
    }
    void enter_in_an_open_editor_commits_and_moves_exactly_one_cell()
    {
        QFETCH(int, grid_number);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, next_row);
        QFETCH(int, next_column);
        // Qt prints this warning when a commit or close arrives for an editor the view no longer
        // owns, as happens if Enter is handled twice. Here the warning fails the test.
        QTest::failOnWarning(QRegularExpression("does not belong to this view"));
        settings.enable_jump_field_tables = true;
        // init has already shown the SNMP grid; this replaces it with the grid of the data row.
        show_view(*Grids[grid_number]);
        view->set_current_cell(row, column);
        type(typed);
        // Without an open editor press_enter would send the key to the grid and a different path
        // would be tested.
        QVERIFY(view->is_editing());
        press_enter();
        QCOMPARE(to_qt(grid->cell(row, column)), stored);
        QCOMPARE(view->current_row(), next_row);
        QCOMPARE(view->current_column(), next_column);
        QVERIFY(!view->is_editing());
    }

    void typing_and_enter_fill_consecutive_cells()
    {
        QTest::failOnWarning(QRegularExpression("does not belong to this view"));
        settings.enable_jump_field_tables = true;
        show_view(SDO_Server_Read_Grid);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell_centre(2, sdo_server_col::index));
        // The cell is chosen only once, by the click above. Each value lands in the next column
        // only if the Enter before it moved exactly one cell; a double move would leave a gap.
        for (const QString text : {"0x3000", "1", "1"}) {
            type(text);
            press_enter();
        }
        QCOMPARE(grid->cell(2, sdo_server_col::index), std::string("0x3000"));
        QCOMPARE(grid->cell(2, sdo_server_col::sub_index), std::string("1"));
        QCOMPARE(grid->cell(2, sdo_server_col::n_byte), std::string("1"));
        // Enter after the third value reached this column but nothing was typed there, so it must
        // be current and still empty.
        QVERIFY(grid->cell(2, sdo_server_col::address_b1).empty());
        QCOMPARE(view->current_column(), int(sdo_server_col::address_b1));
        // Enter without an open editor moves one cell as well.
        press_enter();
        QCOMPARE(view->current_column(), int(sdo_server_col::address_b2));
        QCOMPARE(view->current_row(), 2);
    }

    void enter_in_an_open_editor_commits_and_stays_when_the_option_is_off()
    {
        QTest::failOnWarning(QRegularExpression("does not belong to this view"));
        // The option keeps its default here, so Enter must store the text and close the editor
        // without leaving the cell.
        view->set_current_cell(2, snmp_col::ip_address);
        type("10.0.0.9");
        press_enter();
        QCOMPARE(grid->cell(2, snmp_col::ip_address), std::string("10.0.0.9"));
        QCOMPARE(view->currentIndex(), view->grid_model().cell_index(2, snmp_col::ip_address));
        QVERIFY(!view->is_editing());
    }

    void enter_is_left_to_the_grid_when_the_option_is_off()
    {
        view->set_current_cell(4, 4);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->currentIndex(), view->grid_model().cell_index(4, 4));
        settings.enable_jump_field_tables = true;  // read at the key press: no restart needed
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->currentIndex(), view->grid_model().cell_index(4, 5));
    }

    void double_click_on_a_header_fits_the_column_only_when_the_option_is_on()
    {
        const int column = snmp_col::mnemonic;
        // Row 300 lies far below the rows shown, so the fitted width has to take in rows that are
        // not visible. The grid is written directly, hence the all_cells_changed call.
        grid->set_cell(300, column, "a rather long description of an SNMP rule");
        view->all_cells_changed();
        const int before = view->columnWidth(column);
        QWidget* header = view->horizontalHeader()->viewport();
        QTest::mouseDClick(header, Qt::LeftButton, {}, header_point(column));
        QCOMPARE(view->columnWidth(column), before);

        settings.Double_Click_Auto_Size = true;
        QTest::mouseDClick(header, Qt::LeftButton, {}, header_point(column));
        const int fitted = view->columnWidth(column);
        QCOMPARE(fitted, view->fitting_width(column));
        const QFontMetrics metrics(view->font());
        QVERIFY(fitted >= metrics.horizontalAdvance("a rather long description of an SNMP rule"));
        // Limits the extra width to 12 pixels, so a column that merely became very wide does not
        // pass.
        QVERIFY(fitted <= metrics.horizontalAdvance("a rather long description of an SNMP rule") + 12);

        grid->set_cell(300, column, "");
        view->all_cells_changed();
        // The click point is worked out again because the column has changed its width since the
        // last one.
        QTest::mouseDClick(header, Qt::LeftButton, {}, header_point(column));
        QVERIFY(view->columnWidth(column) < fitted);
    }

    void header_auto_size_shows_the_whole_text_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("current");
        QTest::newRow("text, in a row far below those shown") << int(snmp_col::mnemonic) << 300
                                                              << "a rather long description of an SNMP rule" << false;
        QTest::newRow("text of the current cell, drawn bold") << int(snmp_col::oid) << 2
                                                              << "1.3.6.1.4.1.2021.11.9.0.1.3.6.1.4.1" << true;
        QTest::newRow("list") << int(snmp_col::conversion) << 4 << "Float * 100" << false;
        QTest::newRow("editable list") << int(snmp_col::community) << 5 << "a private community name" << false;
        // The box needs little room, so here the header text decides the width.
        QTest::newRow("check box, header wider") << int(snmp_col::on_timer) << 6 << "Y" << false;
    }
    void header_auto_size_shows_the_whole_text()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(bool, current);
        settings.Double_Click_Auto_Size = true;
        grid->set_cell(row, column, from_qt(text));
        view->all_cells_changed();
        // Without the flag, cell (1, 1) is made current so that the tested cell is drawn in the
        // normal font. The bold font needs more room, so the two are tested apart.
        view->set_current_cell(current ? row : 1, current ? column : 1);
        QTest::mouseDClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {}, header_point(column));
        const int fitted = view->columnWidth(column);
        QCOMPARE(fitted, view->fitting_width(column));
        QVERIFY(view->horizontalHeader()->sectionSizeHint(column) <= fitted);
        const QModelIndex cell = view->grid_model().cell_index(row, column);
        QStyleOptionViewItem option;
        option.initFrom(view.get());
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
        // Qt returns null for a column without a delegate of its own; the view's general delegate
        // draws those cells.
        if (!delegate) delegate = view->itemDelegate();
        QVERIFY(delegate->sizeHint(option, cell).width() <= view->visualRect(cell).width());
        // A check box is drawn in the middle of its cell, so it moves as the column widens.
        if (grid->column(column).kind != ColumnKind::check_box)
            QVERIFY2(shows_whole_cell(row, column, fitted), qPrintable(QString("width %1").arg(fitted)));
        // Measuring the painted cell changes the column's width, so the fitted width is set again
        // before the editor opens in it.
        view->setColumnWidth(column, fitted);

        // In a list column the text must fit beside the editor's drop-down button too.
        if (!view->list_delegate(column)) return;
        view->set_current_cell(row, column);
        view->scrollTo(view->currentIndex());
        view->edit(view->currentIndex());
        QComboBox* combo = open_combo();
        QVERIFY(combo);
        // Describes the combo box to its style as it is drawn, editable or not and with or without
        // a frame, as these decide how much room is left beside the drop-down button.
        QStyleOptionComboBox shape;
        shape.initFrom(combo);
        shape.editable = combo->isEditable();
        shape.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &shape,
                                                           QStyle::SC_ComboBoxEditField, combo);
        // Strictly greater, so at least one pixel remains beyond the text.
        QVERIFY2(field.width() > combo->fontMetrics().horizontalAdvance(text),
                 qPrintable(QString("%1 for %2").arg(field.width()).arg(combo->fontMetrics().horizontalAdvance(text))));
        view->finish_editing();
    }

    void double_click_on_a_header_border_does_nothing_with_the_option_off()
    {
        const int column = snmp_col::oid;
        grid->set_cell(1, column, "1.3.6.1.4.1.2021.11.9.0.1.3.6.1.4.1.2021.11.9.0");
        view->all_cells_changed();
        const int before = view->columnWidth(column);
        QHeaderView* header = view->horizontalHeader();
        // The last pixel of the section belongs to the resize handle. By default a QTableView fits
        // the column on a double click there, so the option has to hold that back too.
        const QPoint border(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                            header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);
        QCOMPARE(view->columnWidth(column), before);
        settings.Double_Click_Auto_Size = true;
        // The same point still hits the border because the first double click left the width
        // unchanged.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);
        QCOMPARE(view->columnWidth(column), view->fitting_width(column));
    }

    void delete_asks_with_the_row_number_and_deletes_on_yes()
    {
        ScriptedPrompts prompts;
        for (int r = 1; r <= 3; ++r) grid->set_cell(r, snmp_col::ip_address, "10.0.0." + std::to_string(r));
        view->set_current_cell(2, snmp_col::oid);
        prompts.answers = {false};
        // Answering no must return false and leave row 2 alone. The question has to name the
        // grid's row number, 2, not the zero-based index 1.
        QVERIFY(!delete_current_row(*view, lang, 647));
        QCOMPARE(int(prompts.records.size()), 1);
        QCOMPARE(prompts.records[0].text, QString("Are you sure to delete the Row number 2"));
        QCOMPARE(grid->cell(2, snmp_col::ip_address), std::string("10.0.0.2"));
        prompts.answers = {true};
        QVERIFY(delete_current_row(*view, lang, 647));
        // The rows below move up: row 2 now holds what was in row 3, and row 3 takes over the
        // empty row 4.
        QCOMPARE(grid->cell(2, snmp_col::ip_address), std::string("10.0.0.3"));
        QVERIFY(grid->cell(3, snmp_col::ip_address).empty());
    }

    void insert_opens_an_empty_row_without_a_question()
    {
        ScriptedPrompts prompts;
        grid->set_cell(1, snmp_col::ip_address, "10.0.0.1");
        // The last row is in use as well, and still the insertion must go ahead without asking.
        grid->set_cell(512, snmp_col::ip_address, "10.0.2.0");
        view->set_current_cell(1, 3);
        insert_current_row(*view);
        QVERIFY(prompts.records.empty());
        QVERIFY(grid->cell(1, snmp_col::ip_address).empty());
        QCOMPARE(grid->cell(2, snmp_col::ip_address), std::string("10.0.0.1"));
        // Reads through the model too, so the view would show the shifted row as the grid stores
        // it.
        QCOMPARE(view->grid_model().data(view->grid_model().cell_index(2, snmp_col::ip_address)).toString(),
                 QString("10.0.0.1"));
    }

    void a_cell_being_edited_is_committed_before_a_row_button_acts()
    {
        view->set_current_cell(1, snmp_col::ip_address);
        type("10.1.1.1");
        QVERIFY(view->is_editing());
        // The text is still in the editor when this is called. It must be stored in row 1 first
        // and then move down to row 2 with the row; a commit after the insertion would put it in
        // the new empty row.
        insert_current_row(*view);
        QCOMPARE(grid->cell(2, snmp_col::ip_address), std::string("10.1.1.1"));
    }

    void paste_needs_a_valid_copy_of_the_right_width_and_asks_before_overwriting()
    {
        ScriptedPrompts prompts;
        RowCopyBuffer buffer;
        CopyFlags flags(TableDialog::snmp_manager);
        grid->set_cell(1, snmp_col::ip_address, "10.0.0.1");
        grid->set_cell(2, snmp_col::ip_address, "10.0.0.2");
        view->set_current_cell(1, 1);
        copy_current_row(*view, buffer, flags, 0);
        // The data columns only; the row number is not copied.
        QCOMPARE(int(buffer.size()), 15);

        view->set_current_cell(2, 1);
        // Row 2 already holds an address, so pasting asks first, and a no leaves the row as it is.
        prompts.answers = {false};
        QCOMPARE(paste_current_row(*view, buffer, flags, 0, lang), PasteOutcome::declined);
        QCOMPARE(last_text(prompts), QString("Row Already used. Do you want to overwrite the values?"));
        prompts.answers = {true};
        QCOMPARE(paste_current_row(*view, buffer, flags, 0, lang), PasteOutcome::pasted);
        QCOMPARE(grid->cell(2, snmp_col::ip_address), std::string("10.0.0.1"));

        // The buffer still holds its 15 cells, but without the flag for this page it no longer
        // counts as a valid copy.
        flags.reset();
        QCOMPARE(paste_current_row(*view, buffer, flags, 0, lang), PasteOutcome::no_valid_copy);
        QCOMPARE(last_text(prompts), QString("Error!!! Copy a valid row before Paste it"));

        // Sets the flag again, so that the refusal below can only come from the length: 3 cells
        // against the 15 the grid needs.
        flags.copied_on(0);
        RowCopyBuffer narrow(3);
        QCOMPARE(paste_current_row(*view, narrow, flags, 0, lang), PasteOutcome::wrong_length);
        QCOMPARE(last_text(prompts), QString("Error in the Copy values!!! Copy a valid row before Paste it"));
        QCOMPARE(grid->cell(2, snmp_col::ip_address), std::string("10.0.0.1"));
    }

    void row_buttons_act_on_the_grid_of_the_page_shown()
    {
        ScriptedPrompts prompts;
        Grid receive(PDO_Receive_Grid), transmit(PDO_Transmit_Grid);
        GridView first(receive, settings), second(transmit, settings);
        RowCopyBuffer buffer;
        CopyFlags flags(TableDialog::pdo);
        int page = 0;
        QPushButton del, ins, copy, paste;
        // The page is asked for through callbacks that capture `page` by reference, so changing
        // the variable redirects the four buttons without connecting them again.
        connect_row_buttons(&del, &ins, &copy, &paste,
                            {&lang, &buffer, &flags, 991, [&] { return page; },
                             [&](int p) { return p == 0 ? &first : &second; }});
        receive.set_cell(1, pdo_receive_col::cob_id, "0x201");
        copy.click();
        // The row was copied on page 0, and a copy is valid only on the page it came from, so
        // pasting on page 1 is refused.
        page = 1;
        paste.click();
        QCOMPARE(last_text(prompts), QString("Error!!! Copy a valid row before Paste it"));
        QVERIFY(transmit.cell(1, pdo_transmit_col::cob_id).empty());
        page = 0;
        // The two views get different current rows: if the paste used the wrong view, row 2 of the
        // receive grid would stay empty.
        second.set_current_cell(1, 1);
        first.set_current_cell(2, 1);
        paste.click();
        QCOMPARE(receive.cell(2, pdo_receive_col::cob_id), std::string("0x201"));
        // Inserts at row 2, still current, and pushes the pasted 0x201 down to row 3; deleting row
        // 2 afterwards brings it back.
        ins.click();
        QVERIFY(receive.cell(2, pdo_receive_col::cob_id).empty());
        QCOMPARE(receive.cell(3, pdo_receive_col::cob_id), std::string("0x201"));
        prompts.answers = {true};
        del.click();
        QCOMPARE(last_text(prompts), to_qt(lang.text(991)) + "2");
        QCOMPARE(receive.cell(2, pdo_receive_col::cob_id), std::string("0x201"));
    }
};

// Real widgets are shown here, so the test needs a full QApplication.
QTEST_MAIN(GridViewTest)
#include "grid_view_test.moc"
