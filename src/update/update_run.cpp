#include "update/update_run.h"

#include "update/command_line.h"

int ping_failure_message(int ping_res) { return ping_res == 2 ? Msg_Device_Not_Found : Msg_Check_IP_Address; }

Update_Result Execute_Update(AppState& app, Update_Memory& memory, const IP_Fields& fields, int option,
                             bool read_back, Echo_Transport& echo, const Ping_Timing& timing,
                             const Program_Wait& wait)
{
    Update_Result result;
    result.ping = Send_Ping(echo, fields, timing);
    if (!result.ping.answered) {
        result.message = ping_failure_message(result.ping.ping_res);
        result.outcome = result.message == Msg_Device_Not_Found ? Update_Outcome::device_not_found
                                                                : Update_Outcome::address_error;
        result.error = result.ping.error;
        return result;
    }
    app.settings.ipaddress = join_ip_fields(fields);
    memory = {option, read_back};

    const std::string line = update_command_line(fields, option, read_back, app.master_folder, app.project_folder);
    if (split_command_line(line) !=
        update_arguments(fields, option, read_back, app.master_folder, app.project_folder)) {
        result.outcome = Update_Outcome::start_failed;
        result.error = "The update program cannot be given this address and these folders: "
                       "a blank or a double quote would split or join its arguments.";
        return result;
    }
    result.program = Start_Program(update_program_path(app.program_folder), line, 0, wait);
    result.outcome = result.program ? Update_Outcome::started : Update_Outcome::start_failed;
    result.error = result.program.error;
    return result;
}
