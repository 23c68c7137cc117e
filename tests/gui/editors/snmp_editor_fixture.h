#pragma once
// The SNMP Manager dialog on a temporary configuration with two rules, driven by keys and clicks.
#include <QHeaderView>
#include <QTest>
#include <memory>
#include <string>

#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/qt_text.h"
#include "support/temp_dir.h"

// Two rules of the SNMP Manager dialog, as its file holds them.
const char* const two_rules =
    "<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" Community_String=\"Public\" "
    "OID=\"1.3.6.1\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\" "
    "Position=\"10\" Number_Bytes=\"4\" ConvertFrom=\"None\" Mnemonic=\"Pump\"/>"
    "<row Enable=\"N\" IP_Address=\"10.0.0.2\" Version=\"1\" Community_String=\"Private\" OID=\"1.3.6.2\" "
    "Type=\"String\" Mode=\"Set\" On_Change=\"Y\" On_Command=\"N\" On_Timer=\"N\" Time=\"500\" Position=\"20\" "
    "Number_Bytes=\"8\" ConvertFrom=\"Float\" Mnemonic=\"Valve\"/></SNMP_Agent_Access>";

// The SNMP Manager dialog on a temporary configuration holding two_rules, shown and active.
struct SnmpEditor {
    TempDir folder;
    AppState app;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    SnmpEditor()
    {
        Default_Language_Table(app.lang);
        app.project_folder = folder.path();
        app.files.SNMP_Manager = folder / "SNMP_Manager.xml";
        folder.write("SNMP_Manager.xml", two_rules);
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
    }
    ~SnmpEditor() { dialog.reset(); }

    void open()
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        view()->setFocus();
    }
    GridView* view() const { return dialog->grid_view(0); }
    Grid& grid() const { return view()->grid(); }
    std::string cell(int row, int column) const { return grid().cell(row, column); }
    QString text(int message) const { return to_qt(app.lang.text(message)); }
    void key(QKeyCombination combination) const
    {
        QTest::keyClick(view(), combination.key(), combination.keyboardModifiers());
    }
    // Selects from cell `from` to cell `to` as a user does: going to the first, then Shift+arrows.
    void select(CellPosition from, CellPosition to) const
    {
        view()->set_current_cell(from.row, from.column);
        for (int r = from.row; r < to.row; ++r) QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);
        for (int c = from.column; c < to.column; ++c) QTest::keyClick(view(), Qt::Key_Right, Qt::ShiftModifier);
    }
    void click_row_number(int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        QHeaderView* numbers = view()->verticalHeader();
        const int y = numbers->sectionViewportPosition(row - 1) + numbers->sectionSize(row - 1) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, modifiers, QPoint(numbers->width() / 2, y));
    }
};
