/*
 * Carries out an update from the echo check to the end of the wait for the update program, and
 * turns each way it can end into a message. execute_update runs the steps in a fixed order and
 * returns at the first that fails: ping, path and firmware checks, program start. The outcome
 * helpers then read the ProgramRun it returns.
 */
#include "update/update_run.h"

#include "common/names.h"
#include "format/project_format.h"

#include <system_error>

Localized_Status check_quoted_paths(const AppState& app)
{
    // A configuration made before names were checked may have a name that cannot pass: its folder has
    // to be renamed. Otherwise the folders above it are at fault.
    const std::string name = app.project_folder.filename().string();
    if (!survives_quoting(name))
        return Localized_Status::failure(Msg_Rename_Configuration, app.project_folder.string());
    // The image path is tested before the firmware path, and the first that fails decides which
    // folder is named.
    for (const std::filesystem::path& file : {image_file_path(app.project_folder), firmware_file_path(app.master_folder)})
        if (!survives_quoting(file.string()))
            return Localized_Status::failure(Msg_Move_Program_Folders, file.parent_path().string());
    return {};
}

Localized_Status check_firmware_file(const AppState& app, int option)
{
    if (option != firmware_and_configuration && option != firmware_only) return {};
    const std::filesystem::path firmware = firmware_file_path(app.master_folder);
    // With the error code overload a path that cannot be examined gives false instead of an
    // exception, and is reported as missing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(firmware, ec)) return {};
    return Localized_Status::failure(Msg_Firmware_Missing, firmware.string());
}

bool program_succeeded(const ProgramRun& run) { return run && run.ended && run.exit_code == 0; }

Localized_Status program_outcome(const ProgramRun& run)
{
    // The exit status is looked at only once the program has ended. Every result here is made with
    // failure(), even the one for status 0, so success has to be asked of program_succeeded and
    // not of this status.
    if (!run.ended) return Localized_Status::failure(Msg_Update_Still_Running);
    if (run.exit_code == 0) return Localized_Status::failure(Msg_Update_Done);
    if (run.last_error_line.empty()) return Localized_Status::failure(Msg_Update_Failed, std::to_string(run.exit_code));
    return Localized_Status::failure(Msg_Update_Failed_Said, std::to_string(run.exit_code), run.last_error_line);
}

int ping_failure_message(int ping_res) { return ping_res == 2 ? Msg_Device_Not_Found : Msg_Check_IP_Address; }

UpdateResult execute_update(AppState& app, UpdateMemory& memory, const IpFields& fields, int option,
                             bool read_back, EchoTransport& echo, const PingTiming& timing,
                             const ProgramWait& wait)
{
    UpdateResult result;
    result.ping = Send_Ping(echo, fields, timing);
    if (!result.ping.answered) {
        result.message = ping_failure_message(result.ping.ping_res);
        result.outcome = result.message == Msg_Device_Not_Found ? UpdateOutcome::device_not_found
                                                                : UpdateOutcome::address_error;
        result.error = result.ping.error;
        return result;
    }
    // Address and choice are kept as soon as the converter answers, before the checks below, so a
    // refused start does not lose them.
    app.settings.ipaddress = join_ip_fields(fields);
    memory = {option, read_back};

    // Both checks run before the loop starts, as they fill its list; the first failure in list
    // order is the one reported.
    for (Localized_Status passed : {check_quoted_paths(app), check_firmware_file(app, option)})
        if (!passed) {
            result.outcome = UpdateOutcome::start_failed;
            result.error = std::move(passed);
            return result;
        }
    const std::string line =
        update_command_line(result.ping.address, option, read_back, app.master_folder, app.project_folder);
    result.program = Start_Program(update_program_path(app.program_folder), line, 0, wait);
    // `started` says nothing about the exit status: a program that ran and failed still counts as
    // started.
    result.outcome = result.program ? UpdateOutcome::started : UpdateOutcome::start_failed;
    result.error = result.program.error;
    return result;
}
