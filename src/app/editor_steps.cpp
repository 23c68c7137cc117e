#include "app/editor_steps.h"

#include "app/UVelmarioneFirmWare.h"
#include "editors/UParGen.h"
#include "editors/USNMPManagerAccess.h"

void add_communication_editors(TFVelmarioneFirmWare& main, AppState& app)
{
    WindowsOnFirstUse& windows = main.windows();
    windows.add(QStringLiteral("FParGen"), [&main, &app]() -> QWidget* { return new TFParGen(app, &main); });
    windows.add(QStringLiteral("FSNMPManagerAccess"), [&main, &app]() -> QWidget* {
        auto* editor = new TFSNMPManagerAccess(app, &main);
        editor->set_row_opener([&main](const TableRow& row) {
            if (const auto& open = main.steps().Open_Row[static_cast<std::size_t>(row.table)]) open(row.row);
        });
        return editor;
    });
    main.steps().Set_Communication = [&windows] { windows.get<TFParGen>(u"FParGen").exec(); };
    main.steps().SNMP_Manager = [&windows] { windows.get<TFSNMPManagerAccess>(u"FSNMPManagerAccess").exec(); };
    main.steps().Open_Row[static_cast<std::size_t>(ProjectTable::snmp)] = [&windows](int row) {
        windows.get<TFSNMPManagerAccess>(u"FSNMPManagerAccess").exec_at(0, row);
    };
    main.follow_language([&windows] {
        if (auto* made = windows.made<TFParGen>(u"FParGen")) made->Set_Lang();
    });
    main.follow_language([&windows] {
        if (auto* made = windows.made<TFSNMPManagerAccess>(u"FSNMPManagerAccess")) made->Set_Lang();
    });
}
