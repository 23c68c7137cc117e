#pragma once
// Steps 4, 5 and 6 of the main window: the Set SDO Server Access, Set SDO Client Access and Set PDO
// Access dialogs.
class TFVelmarioneFirmWare;
struct AppState;

// Creates the three dialogs once, as children of the main window, in the order Set PDO Access, Set SDO
// Client Access, Set SDO Server Access, and connects Steps 4 to 6 to showing them modally. They take
// their texts from the language table only now: a language chosen later shows in them from the next
// start of the program.
void create_canopen_editors(TFVelmarioneFirmWare& main, AppState& app);
