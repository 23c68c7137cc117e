/*
 * Runs Start_Program with a real child process, the argument recorder from RecorderFolder. Files
 * written to the folder before the start steer the recorder: how long it sleeps, what it writes to
 * its error output and which status it ends with. Afterwards the tests compare the arguments it
 * recorded and the ProgramRun it produced. They cover a program that ends in time, one that
 * outlives the wait, and one that cannot be started.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "recorder_fixture.h"
#include "update/start_program.h"
#include "update/update_texts.h"

namespace {

using StartProgram = RecorderFolder;
using Args = std::vector<std::string>;

// Whether `pid` is gone from the process table (ended and reaped) within a generous while: a zombie
// still answers kill(pid, 0).
bool reaped_in_time(pid_t pid)
{
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
        // Signal 0 sends nothing and only checks that the process exists. Another error than
        // ESRCH, such as a missing permission, would not mean that it is gone.
        if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The callback keeps the pointer, so the counter must live as long as the returned wait. Without a
// counter, on_poll is left unset.
ProgramWait wait_up_to(std::chrono::milliseconds limit, int* polls = nullptr)
{
    ProgramWait wait;
    wait.limit = limit;
    if (polls) wait.on_poll = [polls] { ++*polls; };
    return wait;
}

TEST_F(StartProgram, TheUpdateProgramGetsExactlyItsArguments)
{
    const auto master = dir / "MASTER";
    // The space in the folder name shows that a path survives as one argument.
    const auto project = dir / "PROJECTS" / "Line 3";
    const std::string line = update_command_line("10.0.0.5", configuration_only, true, master, project);

    const ProgramRun run = Start_Program(program(), line, 0, wait_up_to(std::chrono::seconds(30)));
    ASSERT_TRUE(run) << in_english(run.error);
    EXPECT_TRUE(run.ended);
    // The recorder ends with 7 when no exit_code file tells it otherwise.
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(recorded_arguments(), (Args{"10.0.0.5", "2007", "NO", "NO", "PW", "PR",
                                          (master / "sim84Q13.sim").string(),
                                          (project / "bin" / "bank.bin").string()}));
}

TEST_F(StartProgram, ShellCharactersArriveAsData)
{
    const std::string marker = (dir / "INJECTED").string();
    // A shell would run a touch at the semicolon, in the $( ) and in the backquotes, and would
    // open a file for the redirection. The markers have different endings, so a file that appears
    // tells which construct was interpreted.
    const std::string line = "10.0.0.5;touch " + marker + " $(touch " + marker + "2) `touch " + marker +
                             "3` \"a b\"|x >" + marker + "4 &&";
    const ProgramRun run = Start_Program(program(), line, 1, wait_up_to(std::chrono::seconds(30)));
    ASSERT_TRUE(run) << in_english(run.error);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(recorded_arguments(),
              (Args{"10.0.0.5;touch", marker, "$(touch", marker + "2)", "`touch", marker + "3`", "a b|x",
                    ">" + marker + "4", "&&"}));
    // The arguments alone would not prove that no shell ran; the absence of these files does.
    for (const char* suffix : {"", "2", "3", "4"}) EXPECT_FALSE(std::filesystem::exists(marker + suffix)) << suffix;
}

TEST_F(StartProgram, WaitsWhileTheProgramRunsAndCallsBackOnEachPoll)
{
    // The recorder sleeps long enough for the wait to poll at least once.
    dir.write("sleep_ms", "300");
    int polls = 0;
    const ProgramRun run = Start_Program(program(), "a", 0, wait_up_to(std::chrono::seconds(30), &polls));
    ASSERT_TRUE(run) << in_english(run.error);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_GE(polls, 1);
}

TEST_F(StartProgram, AProgramOutlivingTheLimitIsLeftRunning)
{
    dir.write("sleep_ms", "60000");
    int polls = 0;
    // The limit of 100 ms is far below the 60 s the program sleeps, so the wait must give up.
    const ProgramRun run = Start_Program(program(), "x", 0, wait_up_to(std::chrono::milliseconds(100), &polls));
    ASSERT_TRUE(run) << in_english(run.error);
    EXPECT_FALSE(run.ended);
    ASSERT_GT(run.pid, 0);
    EXPECT_GE(polls, 1);
    EXPECT_EQ(::kill(run.pid, 0), 0);  // still there
    int status = 0;
    // A zombie would pass the kill check too. With WNOHANG, waitpid returns 0 only for a child
    // that has not ended, and it reaps nothing, so the check below still tests who collects the
    // program.
    EXPECT_EQ(::waitpid(run.pid, &status, WNOHANG), 0);  // and not ended
    ::kill(run.pid, SIGKILL);
    EXPECT_TRUE(reaped_in_time(run.pid));
}

TEST_F(StartProgram, AProgramOutlivingTheLimitIsReapedWhenItEnds)
{
    dir.write("sleep_ms", "300");
    const ProgramRun run = Start_Program(program(), "x", 0, wait_up_to(std::chrono::milliseconds(20)));
    ASSERT_TRUE(run) << in_english(run.error);
    // If the program had ended within the 20 ms, the check below would say nothing about reaping
    // after the wait.
    ASSERT_FALSE(run.ended);
    // It ends on its own after the wait gave up; nobody here waits for it, yet no zombie stays.
    EXPECT_TRUE(reaped_in_time(run.pid));
}

TEST_F(StartProgram, TheLastLineOfTheErrorOutputIsKept)
{
    // The last line is the last one with text: trailing empty lines are passed over, and the
    // carriage return of a Windows line end is removed.
    struct Case { std::string output; const char* last_line; };
    const Case cases[] = {
        {"connecting\nno answer from 10.0.0.5\n\n", "no answer from 10.0.0.5"},
        {"one line without its end", "one line without its end"},
        {"windows line\r\n", "windows line"},
        {"", ""},
        // More than a pipe holds: the program must not block on it, and the end still arrives.
        {std::string(200000, 'x') + "\nlast words", "last words"},
    };
    // What the program writes is passed on to this process's error output: kept out of the test's log.
    const int saved_stderr = ::dup(STDERR_FILENO);
    // Descriptor 2 becomes a copy of this one, which can then be closed. The saved copy restores
    // the error output after the loop.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_line);
        dir.write("error_output", c.output);
        // A status other than the recorder's usual 7 shows that the exit code and the error line
        // both come from this run.
        dir.write("exit_code", "3");
        const ProgramRun run = Start_Program(program(), "a", 0, wait_up_to(std::chrono::seconds(30)));
        ASSERT_TRUE(run) << in_english(run.error);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exit_code, 3);
        EXPECT_EQ(run.last_error_line, c.last_line);
    }
    ::dup2(saved_stderr, STDERR_FILENO);
    ::close(saved_stderr);
}

TEST_F(StartProgram, StartFailuresCarryTheSystemsText)
{
    // The file exists but has no execute permission, so starting it fails for another reason than
    // the missing one does.
    dir.write("not_a_program.exe", "text");
    struct Case { std::filesystem::path program; const char* reason; };
    const Case cases[] = {
        {dir / "missing.exe", "No such file or directory"},
        {dir / "not_a_program.exe", "Permission denied"},
    };
    for (const Case& c : cases) {
        int polls = 0;
        const ProgramRun run = Start_Program(c.program, "a b", 0, wait_up_to(std::chrono::seconds(30), &polls));
        EXPECT_FALSE(run);
        EXPECT_EQ(run.error, Localized_Status::failure(Msg_Cannot_Start_Program, c.program.string(), c.reason));
        EXPECT_EQ(run.pid, -1);
        // Nothing was started, so there is nothing to wait for: the failure comes back without a
        // poll and without a process id.
        EXPECT_EQ(polls, 0);
    }
}

}  // namespace
