/*
 * Pins the rules of the Send_Ping loop: two replies make a success, the time limit ends the
 * attempts, and a host or send error stops them early. A Ping_Run plays one script through
 * Scripted_Echo while Fake_Clock moves only by the scripted answers and waits. Times are therefore
 * exact: a reply costs 3 ms, a silence the receive time-out, and the step after an attempt 10 ms.
 */
#include <gtest/gtest.h>

#include "scripted_echo.h"
#include "update/send_ping.h"
#include "update/update_run.h"

namespace {

using Step = Scripted_Echo::Step;
const IpFields address{"10", "0", "0", "5"};

// The constructor does the whole run, and the tests then read the members. The clock must stay
// declared before the echo, which keeps a reference to it.
struct Ping_Run {
    Fake_Clock clock;
    Scripted_Echo echo;
    PingResult result;
    explicit Ping_Run(std::vector<Step> script, Localized_Status host = {}) : echo(clock, std::move(script))
    {
        // This must be set before Send_Ping, because set_host returns it.
        echo.host_status = std::move(host);
        const auto start = clock.now;
        result = Send_Ping(echo, address, clock.timing());
        elapsed = clock.now - start;
    }
    std::chrono::milliseconds elapsed{};
};

TEST(SendPing, StopsAfterTheSecondReply)
{
    // The last step of a script repeats, so this single reply answers every attempt.
    Ping_Run run({Step::reply});
    EXPECT_TRUE(run.result.answered);
    EXPECT_EQ(run.result.ping_res, 1);
    EXPECT_EQ(run.result.attempts, 2);
    EXPECT_EQ(run.echo.hosts, std::vector<std::string>{"10.0.0.5"});
    EXPECT_EQ(run.echo.sent, (std::vector<std::string>{"10.0.0.5", "10.0.0.5"}));  // the address is the data
    // One 10 ms step after each attempt, with the events processed in it.
    EXPECT_EQ(run.clock.waits, 2);
    EXPECT_EQ(run.clock.events_processed, 2);
    // A status converts to true when it holds no failure.
    EXPECT_TRUE(run.result.error);
    EXPECT_EQ(run.result.address, "10.0.0.5");
}

TEST(SendPing, RepliesNeedNotFollowEachOther)
{
    // The replies come at attempts 2 and 4, so a silence between them does not reset the count.
    Ping_Run run({Step::silence, Step::reply, Step::silence, Step::reply});
    EXPECT_TRUE(run.result.answered);
    EXPECT_EQ(run.result.attempts, 4);
}

TEST(SendPing, NoReplyGivesUpAfterFiveSeconds)
{
    Ping_Run run({Step::silence});
    EXPECT_FALSE(run.result.answered);
    EXPECT_EQ(run.result.ping_res, 2);
    // Each attempt takes 410 ms (time-out + one step): the 13th ends past 5000 ms.
    EXPECT_EQ(run.result.attempts, 13);
    EXPECT_GT(run.elapsed, Ping_Total_Time);
    // Without its last attempt the run was still within the limit: 12 x 410 = 4920 ms, and the
    // 13th ends at 5330 ms.
    EXPECT_LE(run.elapsed - std::chrono::milliseconds(410), Ping_Total_Time);
    EXPECT_EQ(ping_failure_message(run.result.ping_res), Msg_Device_Not_Found);
}

TEST(SendPing, OneReplyThenSilenceIsDeviceNotFound)
{
    Ping_Run run({Step::reply, Step::silence});
    EXPECT_FALSE(run.result.answered);
    EXPECT_EQ(run.result.ping_res, 2);
    // The reply takes 13 ms with its step; twelve silences then reach 4933 ms and the thirteenth
    // 5343 ms.
    EXPECT_GT(run.elapsed, Ping_Total_Time);
    EXPECT_EQ(ping_failure_message(run.result.ping_res), Msg_Device_Not_Found);
}

TEST(SendPing, LateRepliesStillCount)
{
    // 4920 ms of silence, then two quick replies before the 5000 ms have passed.
    std::vector<Step> script(12, Step::silence);
    script.push_back(Step::reply);
    Ping_Run run(script);
    // The repeated reply step provides the second reply, which ends at 4946 ms.
    EXPECT_EQ(run.result.attempts, 14);
    EXPECT_TRUE(run.result.answered);
}

TEST(SendPing, TheLastAttemptDecides)
{
    // A reply at 4933 ms, then an attempt without one that ends past the limit.
    std::vector<Step> script(12, Step::silence);
    script.push_back(Step::reply);
    script.push_back(Step::silence);
    Ping_Run run(script);
    EXPECT_EQ(run.result.attempts, 14);
    EXPECT_FALSE(run.result.answered);
    // The result is that of the last attempt, so the earlier reply leaves no trace in it.
    EXPECT_EQ(run.result.ping_res, 2);
}

TEST(SendPing, HostErrorSendsNothing)
{
    const Localized_Status unresolved = Localized_Status::failure(Msg_Cannot_Resolve, "10.0.0.5x", "no such name");
    Ping_Run run({Step::reply}, unresolved);
    EXPECT_FALSE(run.result.answered);
    EXPECT_EQ(run.result.ping_res, 0);
    EXPECT_EQ(run.result.attempts, 0);
    EXPECT_TRUE(run.echo.sent.empty());
    EXPECT_EQ(run.result.error, unresolved);
    // The address stays empty because none was resolved.
    EXPECT_EQ(run.result.address, "");
    EXPECT_EQ(ping_failure_message(run.result.ping_res), Msg_Check_IP_Address);
}

TEST(SendPing, SendErrorEndsTheAttemptsAndKeepsTheLastResult)
{
    // The send error leaves ping_res as the attempt before it set it: 0 without one, 2 after a
    // silence, 1 after a reply. A 1 without success still leads to the message about the IP
    // address.
    struct Case { std::vector<Step> script; int ping_res; int message; };
    const Case cases[] = {
        {{Step::send_error}, 0, Msg_Check_IP_Address},
        {{Step::silence, Step::send_error}, 2, Msg_Device_Not_Found},
        {{Step::reply, Step::send_error}, 1, Msg_Check_IP_Address},
    };
    for (const Case& c : cases) {
        Ping_Run run(c.script);
        EXPECT_FALSE(run.result.answered);
        EXPECT_EQ(run.result.ping_res, c.ping_res);
        EXPECT_EQ(run.result.error.message, Msg_Echo_Cannot_Be_Sent);
        EXPECT_EQ(ping_failure_message(run.result.ping_res), c.message);
        EXPECT_LT(run.elapsed, std::chrono::milliseconds(1000));
    }
}

TEST(PingReply, AnyReceivedByteIsAReply)
{
    // These are the values that also appear in ping_res: 1 for a reply, 2 for none.
    EXPECT_EQ(PingReply({{}, 1}), 1);
    EXPECT_EQ(PingReply({{}, 0}), 2);
}

}  // namespace
