#pragma once
// Whether the converter answers: echo attempts until two replies or about five seconds.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "update/echo_client.h"
#include "update/update_command.h"

inline constexpr std::chrono::milliseconds Ping_Attempt_Time{400};
inline constexpr std::chrono::milliseconds Ping_Total_Time{5000};
inline constexpr std::chrono::milliseconds Ping_Step{10};
inline constexpr int Ping_Replies_Wanted = 2;

// The clock, the 10 ms wait and the window's event processing, replaceable in tests.
struct PingTiming {
    std::function<std::chrono::milliseconds()> now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
    std::function<void(std::chrono::milliseconds)> wait = [](std::chrono::milliseconds step) {
        std::this_thread::sleep_for(step);
    };
    std::function<void()> process_events = [] {};
};

struct PingResult {
    bool answered = false;  // the last attempt got a reply
    int ping_res = 0;       // 0 no attempt completed, 1 the last attempt got a reply, 2 it got none
    Localized_Status error;  // the host could not be set or a request not sent
    std::string address;     // the address the requests went to, in dotted decimal; empty when none
    int attempts = 0;
};

// The reply handler: 1 when a reply with at least one byte came, 2 otherwise.
int PingReply(const EchoReply& reply);

// Sends echo requests carrying the address text to the address of the four fields, waiting after each
// in 10 ms steps with the events processed, until the second reply or more than 5000 ms since the start.
// An error ends the attempts at once; ping_res then keeps the value of the last completed attempt.
PingResult Send_Ping(EchoTransport& client, const IpFields& fields, const PingTiming& timing = {});
