#pragma once
// The Configuration Check window, reached from the main window, and the way its findings open the
// editors at their rows.
class TFVelmarioneFirmWare;
struct AppState;

// Adds the window (FConfigCheck) to the main window's windows, made as its child when first needed, and
// connects the main window's check button to showing it modally; a finding or a byte it opens goes
// through the main window's Open_Row hooks, which make the editor they open if need be.
void add_configuration_check(TFVelmarioneFirmWare& main, AppState& app);
