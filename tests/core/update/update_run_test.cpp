#include <gtest/gtest.h>

#include "recorder_fixture.h"
#include "scripted_echo.h"
#include "update/update_run.h"

namespace {

using Step = Scripted_Echo::Step;

class ExecuteUpdate : public RecorderFolder {
protected:
    void SetUp() override
    {
        RecorderFolder::SetUp();
        app.program_folder = dir.path();
        app.master_folder = dir / "MASTER";
        app.project_folder = dir / "PROJECTS" / "Plant A";
        app.settings.ipaddress = "192.168.2.205";
        wait.limit = std::chrono::seconds(30);
    }

    Update_Result execute(std::vector<Step> script, Status host = {})
    {
        Scripted_Echo echo(clock, std::move(script));
        echo.host_status = std::move(host);
        return Execute_Update(app, memory, {"10", "0", "0", "5"}, configuration_only, true, echo, clock.timing(), wait);
    }

    AppState app;
    Update_Memory memory;
    Fake_Clock clock;
    Program_Wait wait;
};

TEST_F(ExecuteUpdate, AnsweringDeviceStartsTheProgramAndIsRemembered)
{
    const Update_Result result = execute({Step::reply});
    EXPECT_EQ(result.outcome, Update_Outcome::started) << result.error;
    EXPECT_EQ(result.message, 0);
    EXPECT_TRUE(result.program.ended);
    EXPECT_EQ(app.settings.ipaddress, "10.0.0.5");
    EXPECT_EQ(memory.option, configuration_only);
    EXPECT_TRUE(memory.read_back);
    EXPECT_EQ(recorded_arguments(),
              update_arguments({"10", "0", "0", "5"}, configuration_only, true, app.master_folder, app.project_folder));
}

TEST_F(ExecuteUpdate, FailedEchoStartsNothingAndRemembersNothing)
{
    struct Case { std::vector<Step> script; Status host; Update_Outcome outcome; int message; };
    const Case cases[] = {
        {{Step::reply, Step::silence}, {}, Update_Outcome::device_not_found, Msg_Device_Not_Found},
        {{Step::reply}, Status::failure("cannot resolve"), Update_Outcome::address_error, Msg_Check_IP_Address},
        {{Step::send_error}, {}, Update_Outcome::address_error, Msg_Check_IP_Address},
    };
    for (const Case& c : cases) {
        const Update_Result result = execute(c.script, c.host);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(app.settings.ipaddress, "192.168.2.205");
        EXPECT_EQ(memory.option, firmware_and_configuration);
        EXPECT_FALSE(memory.read_back);
        EXPECT_FALSE(recorded());
    }
}

TEST_F(ExecuteUpdate, AFolderNameThatWouldSplitTheArgumentsIsRefused)
{
    app.project_folder = dir / "PROJECTS" / "Plant \" A";
    const Update_Result result = execute({Step::reply});
    EXPECT_EQ(result.outcome, Update_Outcome::start_failed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(recorded());
    EXPECT_EQ(app.settings.ipaddress, "10.0.0.5");  // the device did answer
}

TEST_F(ExecuteUpdate, MissingUpdateProgramIsReported)
{
    std::filesystem::remove(program());
    const Update_Result result = execute({Step::reply});
    EXPECT_EQ(result.outcome, Update_Outcome::start_failed);
    EXPECT_EQ(result.error, "cannot start " + program().string() + ": No such file or directory");
    EXPECT_EQ(memory.option, configuration_only);
}

}  // namespace
