#pragma once
// Steps 2 and 3 of the main window: the Set Communication and SNMP Manager Access dialogs.
class TFVelmarioneFirmWare;
struct AppState;

// Adds both dialogs (FParGen, FSNMPManagerAccess, in this order) to the main window's windows, each
// made as its child when first needed, connects Step 2 and Step 3 to showing them modally, and has both
// follow a change of language once made; made later, a dialog takes the language of that moment.
void add_communication_editors(TFVelmarioneFirmWare& main, AppState& app);
