// The keys of the row buttons in the four table editors: each key does what its button does, on the
// grid of the page shown, and leaves the focus on the grid; the buttons' hints name the keys.
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "editors/USNMPManagerAccess.h"
#include "editors/USet_PDO_Access.h"
#include "editors/USet_SDO_Client_Access.h"
#include "editors/USet_SDO_Server_Access.h"
#include "gui/grid/grid_view.h"
#include "gui/qt_translation.h"
#include "lang/language.h"
#include "lang/messages.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

namespace {

namespace fs = std::filesystem;

template <class D>
std::unique_ptr<TableEditorDialog> make_dialog(AppState& app)
{
    return std::make_unique<D>(app);
}

struct DialogCase {
    const char* name;
    std::unique_ptr<TableEditorDialog> (*make)(AppState&);
    fs::path ProjectFiles::*file;
    const char* file_name;
    int delete_question;
    int delete_row_hint;  // the hints of Delete, Insert, Copy and Paste Row follow in this order
};

const DialogCase dialog_cases[] = {
    {"SNMP Manager", &make_dialog<TFSNMPManagerAccess>, &ProjectFiles::SNMP_Manager, "SNMP_Manager.xml",
     msg::snmp_delete_question, msg::snmp_delete_row_hint},
    {"SDO server", &make_dialog<TFSet_SDO_Server_Access>, &ProjectFiles::SDO_Server, "SDO_Server_CANopen.xml",
     msg::sdo_server_delete_question, msg::sdo_server_delete_row_hint},
    {"SDO client", &make_dialog<TFSet_SDO_Client_Access>, &ProjectFiles::SDO_Client, "SDO_Client_CANopen.xml",
     msg::sdo_client_delete_question, msg::sdo_client_delete_row_hint},
    {"PDO", &make_dialog<TFSet_PDO_Access>, &ProjectFiles::PDO, "PDO_CANopen.xml", msg::pdo_delete_question,
     msg::pdo_delete_row_hint},
};

// The row buttons with their keys, in the order of their hints.
struct RowKey {
    const char* button;
    QKeyCombination key;
};
const RowKey row_keys[] = {
    {"Btn_DelRow", Qt::CTRL | Qt::SHIFT | Qt::Key_Delete},
    {"Btn_InsRow", Qt::CTRL | Qt::SHIFT | Qt::Key_Insert},
    {"Btn_CopyRow", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    {"Btn_PasteRow", Qt::CTRL | Qt::SHIFT | Qt::Key_V},
};

// One editor on a temporary configuration folder, shown and active.
struct EditorFixture {
    TempDir folder;
    AppState app;
    std::unique_ptr<TableEditorDialog> dialog;

    explicit EditorFixture(const DialogCase& c)
    {
        Default_Language_Table(app.lang);
        app.project_folder = folder.path();
        app.files.*c.file = folder / c.file_name;
        dialog = c.make(app);
    }
    ~EditorFixture() { dialog.reset(); }

    void open(int page)
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        if (page == 1) {
            QTabBar* tabs = dialog->findChild<QTabWidget*>("PageControl1")->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        }
        QCOMPARE(dialog->active_page(), page);
    }
    GridView* view(int page) const { return dialog->grid_view(page); }
    QPushButton* button(const char* name) const { return find_child<QPushButton>(dialog.get(), name); }
};

// The first column that holds plain text.
int text_column(const Grid& grid)
{
    for (int c = 1; c < grid.column_count(); ++c)
        if (grid.column(c).kind == ColumnKind::text) return c;
    return -1;
}

QStringList column_texts(const Grid& grid, int column)
{
    QStringList texts;
    for (int r = 1; r <= grid.rows(); ++r) texts << QString::fromStdString(grid.cell(r, column));
    return texts;
}

// Presses a row button the way `by_key` says: its key on the dialog, or a click on the button.
void press(EditorFixture& f, const RowKey& row_key, bool by_key)
{
    if (by_key)
        QTest::keyClick(f.dialog.get(), row_key.key.key(), row_key.key.keyboardModifiers());
    else
        QTest::mouseClick(f.button(row_key.button), Qt::LeftButton);
}

const RowKey& key_of(const char* button)
{
    for (const RowKey& k : row_keys)
        if (qstrcmp(k.button, button) == 0) return k;
    return row_keys[0];
}

}  // namespace

class RowShortcutsTest : public QObject {
    Q_OBJECT

    // Copy row 2, paste it into row 4, insert a row at 2 and delete it again, by keys or by clicks.
    // Returns the text column of the page's grid, and of the other page's grid, afterwards.
    static void run_row_operations(const DialogCase& c, int page, bool by_key, QStringList& texts,
                                   QStringList& other_texts, QStringList& boxes)
    {
        ScriptedPrompts prompts;
        prompts.answers = {true};  // Yes to the delete question
        EditorFixture f(c);
        f.open(page);
        GridView* view = f.view(page);
        Grid& grid = view->grid();
        const int column = text_column(grid);
        QVERIFY(column > 0);
        grid.set_cell(2, column, "marked");
        view->all_cells_changed();
        view->setFocus();
        view->set_current_cell(2, column);

        press(f, key_of("Btn_CopyRow"), by_key);
        view->set_current_cell(4, column);
        press(f, key_of("Btn_PasteRow"), by_key);
        QCOMPARE(grid.cell(4, column), std::string("marked"));
        view->set_current_cell(2, column);
        press(f, key_of("Btn_InsRow"), by_key);
        QCOMPARE(grid.cell(3, column), std::string("marked"));
        QCOMPARE(grid.cell(5, column), std::string("marked"));
        press(f, key_of("Btn_DelRow"), by_key);
        QCOMPARE(grid.cell(2, column), std::string("marked"));
        QCOMPARE(grid.cell(4, column), std::string("marked"));
        // A button's work never takes the focus from the grid.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));

        texts = column_texts(grid, column);
        if (f.dialog->page_count() == 2) {
            const Grid& other = f.view(1 - page)->grid();
            other_texts = column_texts(other, text_column(other));
        }
        boxes = prompts.texts();
        QCOMPARE(boxes, QStringList{to_qt(f.app.lang.text(c.delete_question)) + "2"});
    }

private slots:
    void each_key_does_what_its_button_does_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("page");
        for (int d = 0; d < static_cast<int>(std::size(dialog_cases)); ++d) {
            QTest::addRow("%s, page 0", dialog_cases[d].name) << d << 0;
            if (d > 0) QTest::addRow("%s, page 1", dialog_cases[d].name) << d << 1;
        }
    }

    void each_key_does_what_its_button_does()
    {
        QFETCH(int, dialog);
        QFETCH(int, page);
        const DialogCase& c = dialog_cases[dialog];
        QStringList by_keys, other_by_keys, boxes_by_keys;
        run_row_operations(c, page, true, by_keys, other_by_keys, boxes_by_keys);
        if (QTest::currentTestFailed()) return;
        QStringList by_clicks, other_by_clicks, boxes_by_clicks;
        run_row_operations(c, page, false, by_clicks, other_by_clicks, boxes_by_clicks);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(by_keys, by_clicks);
        QCOMPARE(boxes_by_keys, boxes_by_clicks);
        // The page not shown is left alone.
        QCOMPARE(other_by_keys, other_by_clicks);
        QVERIFY(!other_by_keys.contains("marked"));
    }

    // The keys that spreadsheet-like work on cells will want do nothing to the rows.
    void the_cell_keys_stay_free_data()
    {
        QTest::addColumn<int>("dialog");
        for (int d = 0; d < static_cast<int>(std::size(dialog_cases)); ++d)
            QTest::addRow("%s", dialog_cases[d].name) << d;
    }

    void the_cell_keys_stay_free()
    {
        QFETCH(int, dialog);
        const DialogCase& c = dialog_cases[dialog];
        ScriptedPrompts prompts;
        EditorFixture f(c);
        f.open(0);
        GridView* view = f.view(0);
        Grid& grid = view->grid();
        const int column = text_column(grid);
        grid.set_cell(2, column, "marked");
        view->all_cells_changed();
        view->setFocus();
        view->set_current_cell(2, column);
        const QStringList before = column_texts(grid, column);
        for (const Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y, Qt::Key_F, Qt::Key_Insert})
            QTest::keyClick(f.dialog.get(), key, Qt::ControlModifier);
        QTest::keyClick(f.dialog.get(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(column_texts(grid, column), before);
        QCOMPARE(prompts.texts(), QStringList());
        // Nothing was copied: pasting finds no row to paste.
        view->set_current_cell(4, column);
        QTest::keyClick(f.dialog.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(prompts.texts(), QStringList{to_qt(f.app.lang.text(Message_No_Valid_Copy))});
        QCOMPARE(column_texts(grid, column), before);
    }

    // A key pressed while a cell is being edited acts on the row with the typed text in it.
    void a_key_takes_the_cell_being_edited_along()
    {
        ScriptedPrompts prompts;
        EditorFixture f(dialog_cases[0]);
        f.open(0);
        GridView* view = f.view(0);
        const int column = text_column(view->grid());
        view->setFocus();
        view->set_current_cell(2, column);
        QTest::keyClick(view, Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
        QVERIFY(line);
        QTest::keyClicks(line, "typed");
        QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(view->grid().cell(2, column), std::string("typed"));
        view->set_current_cell(4, column);
        QTest::keyClick(f.dialog.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(view->grid().cell(4, column), std::string("typed"));
        QCOMPARE(prompts.texts(), QStringList());
    }

    // Each row button's hint ends with its key as the platform writes it, the same in every language,
    // also where Qt's own texts are translated; OK and Cancel have no key.
    void hints_name_the_keys_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("language");
        for (int d = 0; d < static_cast<int>(std::size(dialog_cases)); ++d)
            for (const char* language : {"English", "Deutsch"})
                QTest::addRow("%s, %s", dialog_cases[d].name, language) << d << language;
    }

    void hints_name_the_keys()
    {
        QFETCH(int, dialog);
        QFETCH(QString, language);
        const DialogCase& c = dialog_cases[dialog];
        EditorFixture f(c);
        std::string name = language.toStdString();
        Load_Language(f.app.lang, name, fs::path(VELMARION_TEST_DATA) / ".." / ".." / "LANGUAGE");
        QCOMPARE(to_qt(name), language);
        QtTexts qt_texts;
        const bool qt_translated = qt_texts.follow(name);
        if (language == "Deutsch") QVERIFY(qt_translated);  // so that the key names could be German
        f.dialog->Set_Lang();
        const char* const keys[] = {"Ctrl+Shift+Del", "Ctrl+Shift+Ins", "Ctrl+Shift+C", "Ctrl+Shift+V"};
        for (std::size_t b = 0; b < std::size(row_keys); ++b) {
            const QString hint = to_qt(f.app.lang.text(c.delete_row_hint + static_cast<int>(b)));
            const QString expected = hint + " (" + keys[b] + ")";
            QCOMPARE(f.button(row_keys[b].button)->toolTip(), expected);
            QCOMPARE(f.button(row_keys[b].button)->accessibleDescription(), expected);
        }
        for (const char* plain : {"Btn_OK", "Btn_Cancel"}) QVERIFY(!f.button(plain)->toolTip().endsWith(')'));
    }

    // The text the English hints show, as a user reads it.
    void english_hints_read_as_written()
    {
        EditorFixture f(dialog_cases[0]);
        const std::pair<const char*, const char*> hints[] = {
            {"Btn_DelRow", "Cancel the selected row (Ctrl+Shift+Del)"},
            {"Btn_InsRow", "Insert a new row (Ctrl+Shift+Ins)"},
            {"Btn_CopyRow", "Copy all the fields of the selected row (Ctrl+Shift+C)"},
            {"Btn_PasteRow", "Paste the fields in the selected row (Ctrl+Shift+V)"},
        };
        for (const auto& [button, hint] : hints) QCOMPARE(f.button(button)->toolTip(), QString::fromUtf8(hint));
    }
};

QTEST_MAIN(RowShortcutsTest)
#include "row_shortcuts_test.moc"
