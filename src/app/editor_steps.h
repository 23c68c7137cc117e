#pragma once
// Steps 2 and 3 of the main window: the Set Communication and SNMP Manager Access dialogs.
class TFVelmarioneFirmWare;
struct AppState;

// Creates both dialogs once, as children of the main window (in this order), connects Step 2 and
// Step 3 to showing them modally, and has both follow a change of language.
void create_communication_editors(TFVelmarioneFirmWare& main, AppState& app);
