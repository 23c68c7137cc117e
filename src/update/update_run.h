#pragma once
// The Execute action of the update dialog without its window: echo check, remembered choice, start of
// the update program. The dialog shows the message or the error this returns.
#include <string>

#include "state/app_state.h"
#include "update/echo_client.h"
#include "update/send_ping.h"
#include "update/start_program.h"
#include "update/update_command.h"
#include "update/update_texts.h"


// The dialog's choice, remembered for the rest of the run (not in the settings file).
struct UpdateMemory {
    int option = firmware_and_configuration;
    bool read_back = false;
};

enum class UpdateOutcome {
    started,           // the converter answered and the update program ran (or still runs)
    device_not_found,  // warning box, message 1036
    address_error,     // error box, message 1037
    start_failed,      // the program could not be started: `error` holds the reason
};

struct UpdateResult {
    UpdateOutcome outcome = UpdateOutcome::address_error;
    int message = 0;    // 1036 or 1037 for the two boxes, 0 otherwise
    Localized_Status error;  // why the echo or the start failed, for the box's detail line
    PingResult ping;
    ProgramRun program;
};

// Whether the image and firmware paths reach the update program intact between quotes; refused with
// Msg_Rename_Configuration (the configuration's folder) when the configuration's name is at fault,
// with Msg_Move_Program_Folders (the folder in question) when a folder above it is.
Localized_Status check_quoted_paths(const AppState& app);

// Refuses a missing firmware file, with Msg_Firmware_Missing and its path, when `option` writes the
// firmware: the update program would fail on it only after it had reached the converter.
Localized_Status check_firmware_file(const AppState& app, int option);

// What the dialog says once the update program is done with: Msg_Update_Done for exit status 0,
// Msg_Update_Failed with the status, or Msg_Update_Failed_Said with the status and its last line of error
// output, and Msg_Update_Still_Running when the wait gave up first.
Localized_Status program_outcome(const ProgramRun& run);
bool program_succeeded(const ProgramRun& run);

// Message of a failed echo check: 1036 when the last attempt got no reply, 1037 otherwise.
int ping_failure_message(int ping_res);

// Echo check of the address in `fields`; when the converter answers: the last IP address of `app`,
// `memory` = the choice, then the update program of the program folder is started with the command
// line (carrying the address the requests went to) and waited for. The start is refused when a path
// would not reach the program intact (see check_quoted_paths) or the firmware it is to write is
// missing (see check_firmware_file).
UpdateResult execute_update(AppState& app, UpdateMemory& memory, const IpFields& fields, int option,
                             bool read_back, EchoTransport& echo, const PingTiming& timing = {},
                             const ProgramWait& wait = {});
