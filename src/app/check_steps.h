#pragma once
// The Configuration Check window, reached from the main window, and the way its findings open the
// editors at their rows.
class TFVelmarioneFirmWare;
struct AppState;

// Creates the window as a child of the main window and connects the main window's check button to
// showing it modally; a finding or a byte it opens goes through the main window's Open_Row hooks, so
// the editors must have set theirs (they are created before it).
void create_configuration_check(TFVelmarioneFirmWare& main, AppState& app);
