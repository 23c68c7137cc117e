/*
 * Builds the three CANopen table dialogs and gives the main window the hooks that run them: one
 * for each step, and one for each table that opens its dialog at a fixed page and a given row.
 */
#include "app/canopen_steps.h"

#include "app/UVelmarioneFirmWare.h"
#include "editors/USet_PDO_Access.h"
#include "editors/USet_SDO_Client_Access.h"
#include "editors/USet_SDO_Server_Access.h"

void create_canopen_editors(TFVelmarioneFirmWare& main, AppState& app)
{
    auto* pdo = new TFSet_PDO_Access(app, &main);
    auto* sdo_client = new TFSet_SDO_Client_Access(app, &main);
    auto* sdo_server = new TFSet_SDO_Server_Access(app, &main);
    main.steps().SDO_Server = [sdo_server] { sdo_server->exec(); };
    main.steps().SDO_Client = [sdo_client] { sdo_client->exec(); };
    main.steps().PDO_Access = [pdo] { pdo->exec(); };
    // The stored hook copies the dialog pointer and page, because both parameters are gone once
    // open_at returns. Row 4 of sdo_server_write thus runs sdo_server->exec_at(1, 4).
    const auto open_at = [&main](ProjectTable table, TableEditorDialog* dialog, int page) {
        main.steps().Open_Row[static_cast<std::size_t>(table)] = [dialog, page](int row) { dialog->exec_at(page, row); };
    };
    open_at(ProjectTable::sdo_server_read, sdo_server, 0);
    open_at(ProjectTable::sdo_server_write, sdo_server, 1);
    open_at(ProjectTable::sdo_client_read, sdo_client, 0);
    open_at(ProjectTable::sdo_client_write, sdo_client, 1);
    open_at(ProjectTable::pdo_receive, pdo, 0);
    open_at(ProjectTable::pdo_transmit, pdo, 1);
}
