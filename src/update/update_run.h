#pragma once
// The Execute action of the update dialog without its window: echo check, remembered choice, start of
// the update program. The dialog shows the message or the error this returns.
#include <string>

#include "app/app_state.h"
#include "update/echo_client.h"
#include "update/send_ping.h"
#include "update/start_program.h"
#include "update/update_command.h"

inline constexpr int Msg_Device_Not_Found = 1036;   // "Device Not Found!"
inline constexpr int Msg_Check_IP_Address = 1037;   // "Error!!! Check the Ip Address"

// The dialog's choice, remembered for the rest of the run (not in the settings file).
struct Update_Memory {
    int option = firmware_and_configuration;
    bool read_back = false;
};

enum class Update_Outcome {
    started,           // the converter answered and the update program ran (or still runs)
    device_not_found,  // warning box, message 1036
    address_error,     // error box, message 1037
    start_failed,      // the program could not be started: `error` holds the reason
};

struct Update_Result {
    Update_Outcome outcome = Update_Outcome::address_error;
    int message = 0;    // 1036 or 1037 for the two boxes, 0 otherwise
    std::string error;  // the echo's or the start's own text
    Ping_Result ping;
    Program_Run program;
};

// Message of a failed echo check: 1036 when the last attempt got no reply, 1037 otherwise.
int ping_failure_message(int ping_res);

// Echo check of the address in `fields`; when the converter answers: the last IP address of `app`,
// `memory` = the choice, then the update program of the program folder is started with the command
// line and waited for. The start is refused when the command line would not give the program exactly
// its arguments (a blank or double quote in the address or in a folder name).
Update_Result Execute_Update(AppState& app, Update_Memory& memory, const IP_Fields& fields, int option,
                             bool read_back, Echo_Transport& echo, const Ping_Timing& timing = {},
                             const Program_Wait& wait = {});
