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
}
