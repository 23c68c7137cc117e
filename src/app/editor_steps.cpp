/*
 * Creates the two communication dialogs and connects them to the main window's step, row and
 * language hooks.
 */
#include "app/editor_steps.h"

#include "app/UVelmarioneFirmWare.h"
#include "editors/UParGen.h"
#include "editors/USNMPManagerAccess.h"

void create_communication_editors(TFVelmarioneFirmWare& main, AppState& app)
{
    auto* communication = new TFParGen(app, &main);
    auto* snmp_manager = new TFSNMPManagerAccess(app, &main);
    main.steps().Set_Communication = [communication] { communication->exec(); };
    main.steps().SNMP_Manager = [snmp_manager] { snmp_manager->exec(); };
    // The hook passes only a row, so the page is fixed at 0: row 3 becomes exec_at(0, 3).
    main.steps().Open_Row[static_cast<std::size_t>(ProjectTable::snmp)] = [snmp_manager](int row) {
        snmp_manager->exec_at(0, row);
    };
    main.follow_language([communication] { communication->Set_Lang(); });
    main.follow_language([snmp_manager] { snmp_manager->Set_Lang(); });
}
