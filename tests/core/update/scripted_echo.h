#pragma once
// An echo client that plays a script instead of using the network, and a clock that only moves when
// the code under test waits, so the echo loop's timing rules run instantly and exactly.
#include <chrono>
#include <string>
#include <vector>

#include "update/echo_client.h"
#include "update/send_ping.h"

struct Fake_Clock {
    std::chrono::milliseconds now{100000};
    int waits = 0;
    int events_processed = 0;

    PingTiming timing()
    {
        PingTiming t;
        t.now = [this] { return now; };
        t.wait = [this](std::chrono::milliseconds step) { now += step; ++waits; };
        t.process_events = [this] { ++events_processed; };
        return t;
    }
};

class Scripted_Echo final : public EchoTransport {
public:
    enum class Step { reply, silence, send_error };

    // The last step repeats once the script runs out.
    Scripted_Echo(Fake_Clock& clock, std::vector<Step> script) : clock_(clock), script_(std::move(script)) {}

    Localized_Status host_status;   // what set_host answers
    std::vector<std::string> hosts;
    in_addr pinged{};               // the address set_host resolved, as the echo client does
    std::vector<std::string> sent;  // the data of every request

    Localized_Status set_host(std::string_view host) override
    {
        hosts.emplace_back(host);
        if (!host_status) return host_status;
        return resolve_ipv4(host, pinged);
    }

    in_addr host_address() const override { return pinged; }

    EchoReply echo(std::string_view data) override
    {
        const Step step = script_[std::min(sent.size(), script_.size() - 1)];
        sent.emplace_back(data);
        switch (step) {
        case Step::reply:
            clock_.now += std::chrono::milliseconds(3);  // a quick answer
            return {{}, 1044};
        case Step::silence:
            clock_.now += Ping_Attempt_Time;  // the client's receive time-out runs out
            return {};
        case Step::send_error:
            return {Localized_Status::failure(Msg_Echo_Cannot_Be_Sent, {}, "Network is unreachable"), 0};
        }
        return {};
    }

private:
    Fake_Clock& clock_;
    std::vector<Step> script_;
};
