#include "app/check_steps.h"

#include "analysis/config_check_dialog.h"
#include "app/UVelmarioneFirmWare.h"

void add_configuration_check(TFVelmarioneFirmWare& main, AppState& app)
{
    WindowsOnFirstUse& windows = main.windows();
    windows.add(QStringLiteral("FConfigCheck"), [&main, &app]() -> QWidget* {
        return new ConfigCheckDialog(
            app,
            [&main](TableRow row) {
                const auto& open = main.steps().Open_Row[static_cast<std::size_t>(row.table)];
                if (open) open(row.row);
            },
            &main);
    });
    main.steps().Configuration_Check = [&windows] { windows.get<ConfigCheckDialog>(u"FConfigCheck").exec(); };
    main.follow_language([&windows] {
        if (auto* made = windows.made<ConfigCheckDialog>(u"FConfigCheck")) made->Set_Lang();
    });
}
