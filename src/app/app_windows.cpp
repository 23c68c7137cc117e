#include "app/app_windows.h"

#include "state/data_folder.h"
#include "app/update_steps.h"
#include "app/canopen_steps.h"
#include "app/check_steps.h"
#include "app/editor_steps.h"
#include "gui/prompts.h"

AppWindows create_windows(AppState& app, const std::filesystem::path& program_folder, VersionFetch fetch)
{
    AppWindows windows;
    const DataFolders folders = open_data_folders(program_folder);
    windows.settings_error = start_up(app, program_folder, folders.data, folders.settings);
    windows.main = std::make_unique<TFVelmarioneFirmWare>(app, std::move(fetch));
    // The editors and the update dialog are added here, in this order: Set Communication, SNMP Manager
    // Access, Set PDO Access, Set SDO Client Access, Set SDO Server Access, update dialog, Configuration
    // Check. Each is made as a child of the main window when its step first needs it; the steps' hooks
    // are set now, and the windows that follow language changes register with windows.main->follow_language().
    add_communication_editors(*windows.main, app);
    add_canopen_editors(*windows.main, app);
    connect_update_steps(*windows.main, app);
    add_configuration_check(*windows.main, app);
    return windows;
}

void show_windows(const AppWindows& windows)
{
    windows.main->show();
    if (!windows.settings_error.empty()) tell(windows.main.get(), windows.settings_error);
}
