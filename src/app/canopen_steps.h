#pragma once
// Steps 4, 5 and 6 of the main window: the Set SDO Server Access, Set SDO Client Access and Set PDO
// Access dialogs.
class TFVelmarioneFirmWare;
struct AppState;

// Adds the three dialogs (FSet_PDO_Access, FSet_SDO_Client_Access, FSet_SDO_Server_Access, in this
// order) to the main window's windows, each made as its child when first needed, and connects Steps 4
// to 6 and their tables' Open_Row hooks to showing them modally. They take their texts from the language
// the program started in: a language chosen later shows in them from the next start of the program.
void add_canopen_editors(TFVelmarioneFirmWare& main, AppState& app);
