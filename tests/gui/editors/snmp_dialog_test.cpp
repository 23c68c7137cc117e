// The SNMP Manager Access dialog driven as a user drives it: showing and loading, typing rules into the
// grid, the checks on OK, saving, Cancel and the row buttons across showings.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_delegates.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/qt_text.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

namespace {
// Exercises a modal-style rule editor through its real widgets and judges it by three outcomes:
// the grid's cell texts, the recorded message boxes and the XML file on disk. Each test starts
// from a new temporary folder, application state and dialog, with no rule file present. A test
// that needs a file or another path sets it up before open_dialog, because showing the dialog is
// what resets the grid and loads the file. The dialog works on the test's own AppState, so a path
// or setting changed after construction still takes effect. Tests that expect or rule out a
// message box create ScriptedPrompts before the action that could raise it.
const std::string one_rule_file =
    "<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"192.168.1.20\" Version=\"2\" Community_String=\"Public\" "
    "OID=\"1.3.6.1.2.1.1.5.0\" Type=\"String\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\" "
    "Time=\"1000\" Position=\"10\" Number_Bytes=\"16\" ConvertFrom=\"None\" Mnemonic=\"name\"/>"
    "<row IP_Address=\"192.168.1.21\" OID=\"1.3\"/></SNMP_Agent_Access><!--SW_VERSION = 1.001-->";
}

class SnmpDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDir> folder;
    // The dialog is built on this object and tests change it while the dialog lives, so it must
    // outlive the dialog; members are destroyed in reverse order, which is why it is declared
    // first.
    AppState app;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    GridView* grid_view() const { return dialog->findChild<GridView*>("ACG_SNMP"); }
    const Grid& rules() const { return dialog->table(0); }
    std::string cell(int row, int column) const { return rules().cell(row, column); }
    // Showing also resets and loads the grid, so files must be in place before the call. A failed
    // QVERIFY here returns only from this helper; the calling test runs on with the failure
    // recorded.
    void open_dialog()
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Finds the button by its object name, not its caption, and sends a real mouse press and
    // release, so the button has to be visible and enabled.
    void click(const char* name)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void type_cell(int row, int column, const QString& text) { type_into_cell(grid_view(), row, column, text); }
    // Fills the four fields that OK needs in a new row; the rest keep the values of the reset
    // grid. Leaving one out gets the rule refused, as the test without a conversion shows.
    void type_rule(int row, const QString& ip, const QString& oid)
    {
        type_cell(row, snmp_col::ip_address, ip);
        type_cell(row, snmp_col::oid, oid);
        type_cell(row, snmp_col::number_bytes, "2");
        // The conversion is set through the model, so no editor opens for this cell, unlike the
        // three typed ones.
        grid_view()->grid_model().setData(grid_view()->grid_model().cell_index(row, snmp_col::conversion), "None");
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so nothing
    // typed, copied or saved carries over between them.
    void init()
    {
        folder = std::make_unique<TempDir>();
        app = AppState{};
        Default_Language_Table(app.lang);
        app.project_folder = folder->path();
        // Only the path is set; the file does not exist yet. The tests that check that nothing was
        // written depend on this.
        app.files.SNMP_Manager = *folder / "SNMP_Manager.xml";
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
    }
    // Runs after a failed test too. The dialog goes before the folder, so it never outlives the
    // files it works on.
    void cleanup()
    {
        dialog.reset();
        folder.reset();
    }

    void window_strips_buttons_and_headers_are_in_place()
    {
        QCOMPARE(dialog->size(), QSize(1190, 337));
        QCOMPARE(dialog->windowTitle(), QString("Set SNMP Manager Access"));
        QCOMPARE(dialog->findChild<QLabel*>("L_SW_Code")->text(), QString("KS84Q13"));
        QCOMPARE(dialog->findChild<QLabel*>("L_SW_Desc")->text(), QString("Set SNMP Manager Access"));
        open_dialog();
        QCOMPARE(grid_view()->y(), 69);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. With a dialog
        // height of 337 and a grid ending at y 296, 337 - 296 - 1 leaves a strip of 40 pixels
        // below the grid.
        QCOMPARE(dialog->height() - grid_view()->geometry().bottom() - 1, 40);
        const char* buttons[] = {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
        const char* captions[] = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"};
        // Starts below zero so that a first button at x 0 would pass; after that each button must
        // lie strictly to the right of the one before it.
        int left = -1;
        for (int i = 0; i < 6; ++i) {
            auto* button = dialog->findChild<QPushButton*>(buttons[i]);
            QVERIFY2(button, buttons[i]);
            QCOMPARE(button->text(), QString(captions[i]));
            QVERIFY(button->x() > left);
            left = button->x();
        }
        QCOMPARE(dialog->findChild<QPushButton*>("Btn_PasteRow")->toolTip(),
                 QString("Paste the fields in the selected row (Ctrl+Shift+V)"));
        GridModel& model = grid_view()->grid_model();
        QCOMPARE(model.headerData(snmp_col::conversion, Qt::Horizontal).toString(), QString("Convertion"));
        QCOMPARE(model.headerData(snmp_col::enable, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Enable or Disable the Rule for the SNMP Manager"));
    }

    void each_showing_resets_the_grid_and_fills_the_position_items()
    {
        open_dialog();
        QCOMPARE(rules().rows(), 512);
        // Grid rows count from 1, so these are the first, a middle and the last of the 512 rows. A
        // reset row is not wholly blank: Enable holds "Y" while address and conversion are empty.
        for (int row : {1, 256, 512}) {
            QCOMPARE(cell(row, snmp_col::enable), std::string("Y"));
            QVERIFY(cell(row, snmp_col::ip_address).empty());
            QVERIFY(cell(row, snmp_col::conversion).empty());
        }
        const QStringList positions = grid_view()->list_delegate(snmp_col::position)->items();
        QCOMPARE(positions.size(), 2000);
        QCOMPARE(positions.first(), QString("0"));
        QCOMPARE(positions.last(), QString("1999"));

        // Leaves two kinds of change behind, a typed cell and a hidden column. Cancel only closes
        // the dialog, so it is the next showing that has to undo both.
        type_cell(3, snmp_col::mnemonic, "typed");
        grid_view()->setColumnHidden(snmp_col::on_command, true);
        click("Btn_Cancel");
        open_dialog();
        QVERIFY(cell(3, snmp_col::mnemonic).empty());
        QVERIFY(!grid_view()->isColumnHidden(snmp_col::on_command));
    }

    void a_file_fills_the_rows_and_missing_attributes_take_their_defaults()
    {
        // The text holds two rows: a complete one, and one with just an address and an OID that
        // brings out the defaults. Those differ by field: Enable becomes "Y", On_Timer "N" and the
        // conversion "None", while Version stays empty.
        folder->write("SNMP_Manager.xml", one_rule_file);
        open_dialog();
        QCOMPARE(cell(1, snmp_col::ip_address), std::string("192.168.1.20"));
        QCOMPARE(cell(1, snmp_col::position), std::string("10"));
        QCOMPARE(cell(2, snmp_col::enable), std::string("Y"));
        QCOMPARE(cell(2, snmp_col::on_timer), std::string("N"));
        QCOMPARE(cell(2, snmp_col::conversion), std::string("None"));
        QVERIFY(cell(2, snmp_col::version).empty());
        GridModel& model = grid_view()->grid_model();
        QCOMPARE(model.data(model.cell_index(1, snmp_col::on_timer), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.data(model.cell_index(1, snmp_col::on_change), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void a_file_that_is_not_well_formed_shows_the_parser_text_and_the_reset_grid()
    {
        ScriptedPrompts prompts;
        folder->write("SNMP_Manager.xml", "<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\"");
        open_dialog();
        // The box may come up only after show() has returned, so this keeps processing events
        // until one record arrives or the wait times out.
        QTRY_COMPARE(int(prompts.records.size()), 1);
        QCOMPARE(prompts.records[0].kind, BoxKind::error);
        // The expected text comes from loading the same broken file again, so the test does not
        // depend on the parser's wording.
        QCOMPARE(last_text(prompts), to_qt(Load_SNMP_File(app.files.SNMP_Manager).error));
        QVERIFY(cell(1, snmp_col::ip_address).empty());
        QCOMPARE(cell(1, snmp_col::enable), std::string("Y"));
        QVERIFY(dialog->isVisible());
    }

    // Qt Test pairs this with the function of the same name without "_data" and runs that once per
    // row. An empty OID is reported with the 65535 message, not with one of its own.
    void ok_shows_the_first_failing_rule_and_stays_open_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("oid");
        QTest::addColumn<QString>("message");
        QTest::newRow("three address parts")
            << "192.168.1" << "1.3.6" << "Error row 2!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
        QTest::newRow("OID with a letter") << "192.168.1.1" << "1.3.a"
                                           << "Error row 2!! OID string can contains only number and \".\"";
        QTest::newRow("empty OID") << "192.168.1.1" << ""
                                   << "Error row 2!! OID string cannot contains number major of 65535 between two \".\"";
    }
    void ok_shows_the_first_failing_rule_and_stays_open()
    {
        QFETCH(QString, ip);
        QFETCH(QString, oid);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        open_dialog();
        type_rule(1, "10.0.0.1", "1.3.6.1");
        type_rule(2, ip, oid);
        // Puts the cursor on row 1, away from the failing row 2, so the later position checks
        // prove that a refusal does not move it.
        grid_view()->set_current_cell(1, snmp_col::mnemonic);
        click("Btn_OK");
        QCOMPARE(int(prompts.records.size()), 1);
        QCOMPARE(last_text(prompts), message);
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid_view()->current_row(), 1);
        QCOMPARE(grid_view()->current_column(), int(snmp_col::mnemonic));
        QVERIFY(!std::filesystem::exists(app.files.SNMP_Manager));
    }

    // A reset row has no conversion, whereas a loaded row lacking the attribute gets "None". Only
    // a newly typed rule can therefore reach this message by leaving the field alone.
    void a_new_rule_without_a_conversion_is_refused()
    {
        ScriptedPrompts prompts;
        open_dialog();
        type_cell(1, snmp_col::ip_address, "10.0.0.1");
        type_cell(1, snmp_col::oid, "1.3.6.1");
        type_cell(1, snmp_col::number_bytes, "4");
        click("Btn_OK");
        QCOMPARE(last_text(prompts), QString("Error row 1!! Convertion not selected"));
    }

    void ok_saves_the_rules_up_to_the_first_blank_address_and_a_disabled_rule_unchecked()
    {
        ScriptedPrompts prompts;
        open_dialog();
        type_rule(1, "10.0.0.1", "1.3.6.1");
        type_rule(2, "10.0.0.2", "1.3.6.2");
        type_cell(3, snmp_col::ip_address, "not an address");
        type_cell(3, snmp_col::oid, "..");
        const QPoint enable = grid_view()->visualRect(grid_view()->grid_model().cell_index(3, snmp_col::enable)).center();
        QTest::mouseClick(grid_view()->viewport(), Qt::LeftButton, {}, enable);
        QCOMPARE(cell(3, snmp_col::enable), std::string("N"));
        // A rule without an address below the end is not saved and not asked about (typed_rows_test
        // covers the question for keyed rows there).
        type_cell(5, snmp_col::oid, "1.3.6.5");
        click("Btn_OK");
        QVERIFY(prompts.records.empty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));

        const std::string saved = read_all(app.files.SNMP_Manager);
        QCOMPARE(saved, snmp_file_text(dialog->tables()));
        QVERIFY(saved.find("not an address") != std::string::npos);
        QVERIFY(saved.find("1.3.6.5") == std::string::npos);

        open_dialog();
        QCOMPARE(cell(3, snmp_col::enable), std::string("N"));
        QCOMPARE(cell(2, snmp_col::ip_address), std::string("10.0.0.2"));
        QVERIFY(cell(5, snmp_col::ip_address).empty());
    }

    void a_failed_write_shows_its_text_and_the_dialog_stays_open()
    {
        ScriptedPrompts prompts;
        // The folder "gone" is never created, so the file cannot be opened for writing. Showing
        // the dialog with this path raises no box, since the single record counted below comes
        // from OK.
        app.files.SNMP_Manager = *folder / "gone" / "SNMP_Manager.xml";
        open_dialog();
        type_rule(1, "10.0.0.1", "1.3.6.1");
        click("Btn_OK");
        QCOMPARE(int(prompts.records.size()), 1);
        QVERIFY(!last_text(prompts).isEmpty());
        QVERIFY(dialog->isVisible());
    }

    void cancel_closes_without_a_question_and_writes_nothing()
    {
        ScriptedPrompts prompts;
        open_dialog();
        type_rule(1, "10.0.0.1", "1.3.6.1");
        click("Btn_Cancel");
        QVERIFY(prompts.records.empty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!std::filesystem::exists(app.files.SNMP_Manager));
    }

    void the_position_editor_offers_the_2000_positions_only()
    {
        open_dialog();
        GridView* view = grid_view();
        view->set_current_cell(4, snmp_col::position);
        view->edit(view->currentIndex());
        auto* combo = qobject_cast<QComboBox*>(view->indexWidget(view->currentIndex()));
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 2000);
        // The items start at "0", so index 1500 carries the text "1500"; finish_editing then
        // commits it to the grid.
        combo->setCurrentIndex(1500);
        view->finish_editing();
        QCOMPARE(cell(4, snmp_col::position), std::string("1500"));
    }

    void the_community_editor_takes_free_text()
    {
        open_dialog();
        GridView* view = grid_view();
        view->set_current_cell(4, snmp_col::community);
        view->edit(view->currentIndex());
        auto* combo = qobject_cast<QComboBox*>(view->indexWidget(view->currentIndex()));
        QVERIFY(combo && combo->isEditable());
        QCOMPARE(combo->itemText(1), QString("Private"));
        combo->lineEdit()->setText("site-42");
        view->finish_editing();
        QCOMPARE(cell(4, snmp_col::community), std::string("site-42"));
    }

    void a_copy_can_be_pasted_only_during_the_showing_it_was_made_in()
    {
        ScriptedPrompts prompts;
        open_dialog();
        type_rule(1, "10.0.0.1", "1.3.6.1");
        grid_view()->set_current_cell(1, 3);
        click("Btn_CopyRow");
        grid_view()->set_current_cell(2, 3);
        click("Btn_PasteRow");
        QVERIFY(prompts.records.empty());
        QCOMPARE(cell(2, snmp_col::ip_address), std::string("10.0.0.1"));

        click("Btn_Cancel");
        open_dialog();
        grid_view()->set_current_cell(3, 3);
        click("Btn_PasteRow");
        QCOMPARE(last_text(prompts), QString("Error!!! Copy a valid row before Paste it"));
        QVERIFY(cell(3, snmp_col::ip_address).empty());
        // The copied row's 15 fields are still in the application's buffer, so the refusal above
        // comes from the new showing and not from an empty buffer.
        QCOMPARE(app.row_copy_buffer.size(), std::size_t(15));
    }

    void enter_moves_through_the_rules_only_with_the_option_and_never_closes_the_dialog()
    {
        open_dialog();
        GridView* view = grid_view();
        view->setFocus();
        view->set_current_cell(2, snmp_col::mnemonic);
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(view->current_row(), 2);
        // The setting is changed while the dialog is open and must count for the very next key.
        // Return on Mnemonic in row 2 then wraps to column 1 of row 3.
        app.settings.enable_jump_field_tables = true;
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(view->current_row(), 3);
        QCOMPARE(view->current_column(), 1);
    }

    void delete_and_insert_act_on_the_current_row()
    {
        ScriptedPrompts prompts;
        open_dialog();
        type_rule(1, "10.0.0.1", "1.3.6.1");
        type_rule(2, "10.0.0.2", "1.3.6.2");
        grid_view()->set_current_cell(1, 5);
        // The inserted row is entirely empty, even in Enable, where a reset row has "Y". The two
        // rules move down to rows 2 and 3, and deleting row 1 brings them back up.
        click("Btn_InsRow");
        QVERIFY(prompts.records.empty());
        QVERIFY(cell(1, snmp_col::enable).empty());
        QCOMPARE(cell(3, snmp_col::ip_address), std::string("10.0.0.2"));
        // Supplies the yes for the delete question. Inserting asks nothing, so the answer is
        // queued only now.
        prompts.answers = {true};
        click("Btn_DelRow");
        QCOMPARE(last_text(prompts), QString("Are you sure to delete the Row number 1"));
        QCOMPARE(cell(1, snmp_col::ip_address), std::string("10.0.0.1"));
        QCOMPARE(grid_view()->grid_model().data(grid_view()->grid_model().cell_index(1, snmp_col::ip_address)).toString(),
                 QString("10.0.0.1"));
    }
};

// Generates main() with a QApplication and runs the private slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SnmpDialogTest)
#include "snmp_dialog_test.moc"
