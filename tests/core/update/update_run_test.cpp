/*
 * Runs execute_update as a whole: ping the device, remember the address and the choices, check the
 * files and folder names, then start the update program. The echo is scripted, but the program is
 * a real process, the argument recorder, so a test can see whether it ran and what it was given.
 * What is remembered depends on the ping and not on the start: a device that answered is kept even
 * when the start fails afterwards.
 */
#include <gtest/gtest.h>

#include "recorder_fixture.h"
#include "scripted_echo.h"
#include "update/update_run.h"

namespace {

using Step = Scripted_Echo::Step;

// Prepares an application state whose folders lie in the temporary folder. The individual tests
// then break one thing at a time.
class ExecuteUpdate : public RecorderFolder {
protected:
    void SetUp() override
    {
        // The base class copies the recorder into place, and program_folder below must name that
        // same folder for the update to find it.
        RecorderFolder::SetUp();
        app.program_folder = dir.path();
        app.master_folder = dir / "MASTER";
        app.project_folder = dir / "PROJECTS" / "Plant A";
        // This differs from the address the tests ping, so a remembered address can be told from
        // an untouched one.
        app.settings.ipaddress = "192.168.2.205";
        wait.limit = std::chrono::seconds(30);
    }

    // The choice is configuration only with read back. It needs no firmware file, and it differs
    // from the initial memory, so remembering it is visible.
    UpdateResult execute(std::vector<Step> script, Localized_Status host = {}, IpFields fields = {"10", "0", "0", "5"})
    {
        Scripted_Echo echo(clock, std::move(script));
        echo.host_status = std::move(host);
        return execute_update(app, memory, fields, configuration_only, true, echo, clock.timing(), wait);
    }

    AppState app;
    UpdateMemory memory;
    Fake_Clock clock;
    // The limit only keeps a hanging program from blocking the test; the recorder normally ends
    // long before it.
    ProgramWait wait;
};

TEST_F(ExecuteUpdate, AnsweringDeviceStartsTheProgramAndIsRemembered)
{
    const UpdateResult result = execute({Step::reply});
    // The outcome says only that the program was started. The recorder's usual status 7 does not
    // change it; program_outcome judges the status.
    EXPECT_EQ(result.outcome, UpdateOutcome::started) << in_english(result.error);
    EXPECT_EQ(result.message, 0);
    EXPECT_TRUE(result.program.ended);
    EXPECT_EQ(app.settings.ipaddress, "10.0.0.5");
    EXPECT_EQ(memory.option, configuration_only);
    EXPECT_TRUE(memory.read_back);
    EXPECT_EQ(recorded_arguments(),
              update_arguments("10.0.0.5", configuration_only, true, app.master_folder, app.project_folder));
}

// The firmware the update program is to write must be there; a configuration-only update needs none.
TEST_F(ExecuteUpdate, AMissingFirmwareFileIsNamedBeforeTheStart)
{
    // Both choices that write firmware are refused, although the device answers and the program is
    // in place.
    for (const int option : {firmware_and_configuration, firmware_only}) {
        Scripted_Echo echo(clock, {Step::reply});
        const UpdateResult result = execute_update(app, memory, {"10", "0", "0", "5"}, option, false, echo,
                                                   clock.timing(), wait);
        EXPECT_EQ(result.outcome, UpdateOutcome::start_failed);
        const std::string firmware = (app.master_folder / "sim84Q13.sim").string();
        EXPECT_EQ(result.error, Localized_Status::failure(Msg_Firmware_Missing, firmware));
        EXPECT_EQ(in_english(result.error), "The firmware file " + firmware + " does not exist.");
        EXPECT_FALSE(recorded());
    }
    // With the file there, the same call goes through, so the missing file was the only obstacle.
    dir.write("MASTER/sim84Q13.sim", "firmware");
    Scripted_Echo echo(clock, {Step::reply});
    const UpdateResult result =
        execute_update(app, memory, {"10", "0", "0", "5"}, firmware_only, false, echo, clock.timing(), wait);
    EXPECT_EQ(result.outcome, UpdateOutcome::started) << in_english(result.error);
    EXPECT_TRUE(recorded());
}

TEST(UpdateOutcomeText, SaysWhetherTheUpdateWorked)
{
    // The last error line is added only to a status other than 0, so a warning from a successful
    // run does not show. A program that has not ended is no success, because its result is still
    // open.
    struct Case { bool ended; int exit_code; const char* last_line; const char* text; bool succeeded; };
    const Case cases[] = {
        {true, 0, "", "The update is done.", true},
        {true, 0, "a warning it wrote", "The update is done.", true},
        {true, 3, "", "The update program ended with status 3.", false},
        {true, 2, "no answer from 10.0.0.5", "The update program ended with status 2: no answer from 10.0.0.5", false},
        {false, -1, "", "The update program is still running; whether the update worked is not known yet.", false},
    };
    for (const Case& c : cases) {
        // The run is filled in by hand; no process is involved.
        ProgramRun run;
        run.ended = c.ended;
        run.exit_code = c.exit_code;
        run.last_error_line = c.last_line;
        EXPECT_EQ(in_english(program_outcome(run)), c.text);
        EXPECT_EQ(program_succeeded(run), c.succeeded) << c.text;
    }
}

TEST_F(ExecuteUpdate, FailedEchoStartsNothingAndRemembersNothing)
{
    struct Case { std::vector<Step> script; Localized_Status host; UpdateOutcome outcome; int message; };
    // One reply followed by silence means that the device was not found. A host that cannot be
    // resolved and a request that cannot be sent both count as address errors.
    const Case cases[] = {
        {{Step::reply, Step::silence}, {}, UpdateOutcome::device_not_found, Msg_Device_Not_Found},
        {{Step::reply}, Localized_Status::failure(Msg_Cannot_Resolve, "10.0.0.5", "no"), UpdateOutcome::address_error, Msg_Check_IP_Address},
        {{Step::send_error}, {}, UpdateOutcome::address_error, Msg_Check_IP_Address},
    };
    for (const Case& c : cases) {
        const UpdateResult result = execute(c.script, c.host);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        // The state is shared by the cases of this loop, so a value remembered by mistake in one
        // would also show in those after it.
        EXPECT_EQ(app.settings.ipaddress, "192.168.2.205");
        EXPECT_EQ(memory.option, firmware_and_configuration);
        EXPECT_FALSE(memory.read_back);
        EXPECT_FALSE(recorded());
    }
}

TEST_F(ExecuteUpdate, AFolderNameThatWouldSplitTheArgumentsIsRefused)
{
    // A quote in the name would end the quoted path early, so the update refuses the folder
    // instead of passing on altered arguments.
    app.project_folder = dir / "PROJECTS" / "Plant \" A";
    const UpdateResult result = execute({Step::reply});
    EXPECT_EQ(result.outcome, UpdateOutcome::start_failed);
    EXPECT_EQ(result.error, Localized_Status::failure(Msg_Rename_Configuration, app.project_folder.string()));
    // The detail line says what to do about it.
    EXPECT_NE(in_english(result.error).find("rename the folder"), std::string::npos) << in_english(result.error);
    EXPECT_FALSE(recorded());
    EXPECT_EQ(app.settings.ipaddress, "10.0.0.5");  // the device did answer
}

TEST_F(ExecuteUpdate, AFolderAboveTheConfigurationThatWouldSplitTheArgumentsIsRefused)
{
    app.master_folder = dir / "Velmarion \"2\"" / "MASTER";
    const UpdateResult result = execute({Step::reply});
    EXPECT_EQ(result.outcome, UpdateOutcome::start_failed);
    // Here the quote lies above the configuration, where renaming the configuration would not
    // help. The message therefore differs and names the master folder.
    EXPECT_EQ(result.error, Localized_Status::failure(Msg_Move_Program_Folders, app.master_folder.string()));
    EXPECT_FALSE(recorded());
}

TEST_F(ExecuteUpdate, TheProgramGetsTheDottedDecimalAddressThatWasPinged)
{
    // pinged is the typed text joined with dots, and given is what the program must receive. The
    // part 0x0a becomes 10, while 010 is read as decimal 10 and not as octal 8.
    struct Case { IpFields fields; const char* pinged; const char* given; };
    const Case cases[] = {
        // Typed in decimal: given as typed.
        {{"10", "0", "0", "5"}, "10.0.0.5", "10.0.0.5"},
        {{"192", "168", "2", "205"}, "192.168.2.205", "192.168.2.205"},
        // Other forms reach the program as the address the echo requests went to.
        {{"0x0a", "99", "0", "2"}, "0x0a.99.0.2", "10.99.0.2"},
        {{"010", "000", "002", "009"}, "010.000.002.009", "10.0.2.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pinged);
        // Without this, the record of the previous case could pass for the result of this one.
        std::filesystem::remove(dir / "recorded_args");
        const UpdateResult result = execute({Step::reply}, {}, c.fields);
        ASSERT_EQ(result.outcome, UpdateOutcome::started) << in_english(result.error);
        EXPECT_EQ(app.settings.ipaddress, c.pinged);  // the last IP address stays as typed
        EXPECT_EQ(recorded_arguments(),
                  update_arguments(c.given, configuration_only, true, app.master_folder, app.project_folder));
    }
}

TEST_F(ExecuteUpdate, AnAddressPartLikeAnOptionNeverReachesTheProgram)
{
    // The scripted echo still resolves hosts with the real resolve_ipv4, which refuses a text with
    // a part that starts with a hyphen. The update ends there, before a request is sent.
    for (const IpFields& fields : {IpFields{"-10", "0", "0", "5"}, IpFields{"10", "0", "0", "-5"},
                                    IpFields{"--help", "0", "0", "5"}}) {
        SCOPED_TRACE(fields[0] + "." + fields[3]);
        const UpdateResult result = execute({Step::reply}, {}, fields);
        EXPECT_EQ(result.outcome, UpdateOutcome::address_error);
        EXPECT_EQ(result.error.message, Msg_Not_An_Address);
        EXPECT_FALSE(recorded());
    }
}

TEST_F(ExecuteUpdate, MissingUpdateProgramIsReported)
{
    // The base class has put the program in place, so it is removed here to make the start fail
    // after a successful ping.
    std::filesystem::remove(program());
    const UpdateResult result = execute({Step::reply});
    EXPECT_EQ(result.outcome, UpdateOutcome::start_failed);
    EXPECT_EQ(result.error,
              Localized_Status::failure(Msg_Cannot_Start_Program, program().string(), "No such file or directory"));
    // The device answered before the start was tried, so the choice is remembered all the same.
    EXPECT_EQ(memory.option, configuration_only);
}

}  // namespace
