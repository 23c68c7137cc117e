#include "app/check_steps.h"

#include "analysis/config_check_dialog.h"
#include "app/UVelmarioneFirmWare.h"

void create_configuration_check(TFVelmarioneFirmWare& main, AppState& app)
{
    auto* check = new ConfigCheckDialog(
        app,
        [&main](TableRow row) {
            const auto& open = main.steps().Open_Row[static_cast<std::size_t>(row.table)];
            if (open) open(row.row);
        },
        &main);
    main.steps().Configuration_Check = [check] { check->exec(); };
    main.follow_language([check] { check->Set_Lang(); });
}
