/*
 * Repeats echo attempts on one host, letting the caller's events run after each, and reports how
 * the last one ended.
 */
#include "update/send_ping.h"

int PingReply(const EchoReply& reply) { return reply.bytes_received > 0 ? 1 : 2; }

PingResult Send_Ping(EchoTransport& client, const IpFields& fields, const PingTiming& timing)
{
    PingResult result;
    const std::chrono::milliseconds start = timing.now();
    const std::string address = join_ip_fields(fields);
    if (Localized_Status host = client.set_host(address); !host) {
        result.error = std::move(host);
        return result;
    }
    result.address = dotted_decimal(client.host_address());
    int replies = 0;
    for (;;) {
        const std::chrono::milliseconds attempt_start = timing.now();
        const EchoReply reply = client.echo(address);
        if (!reply.status) {
            result.error = reply.status;
            return result;
        }
        ++result.attempts;
        result.ping_res = PingReply(reply);
        do {
            timing.wait(Ping_Step);
            timing.process_events();
        } while (result.ping_res == 0 && timing.now() - attempt_start < Ping_Attempt_Time);
        // Replies need not be consecutive: a reply, a miss and a reply end the loop.
        if (result.ping_res == 1) ++replies;
        // Time is tested only after a completed attempt, so at least one is made.
        if (replies >= Ping_Replies_Wanted || timing.now() - start > Ping_Total_Time) break;
    }
    // One early reply followed by misses until time runs out counts as not answered.
    result.answered = result.ping_res == 1;
    return result;
}
