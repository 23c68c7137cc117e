#pragma once
// ICMP echo (ping) over IPv4: asks whether the converter answers before the update program is started.
#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lang/localized_status.h"
#include "update/update_texts.h"

struct EchoReply {
    Localized_Status status;         // failed: the request could not be sent
    std::size_t bytes_received = 0;  // 0: no matching reply within the time-out
};

// What Send_Ping needs from an echo client; tests put a scripted one in its place.
class EchoTransport {
public:
    virtual ~EchoTransport() = default;
    // Fails when the host cannot be resolved or no echo can be sent from here.
    virtual Localized_Status set_host(std::string_view host) = 0;
    // The address the requests go to, once set_host succeeded.
    virtual in_addr host_address() const = 0;
    // Sends one echo request carrying `data` and waits for its reply up to the client's time-out.
    virtual EchoReply echo(std::string_view data) = 0;
};

enum class IcmpSocketKind { none, datagram, raw };

struct IcmpOptions {
    std::chrono::milliseconds receive_timeout{400};
    std::size_t packet_size = 1024;                  // the whole ICMP message: 8-byte header + data
    IcmpSocketKind only = IcmpSocketKind::none;  // none: datagram where allowed, raw otherwise
};

// The socket kind this process may open: an unprivileged ICMP datagram socket where the system allows
// it, a raw socket otherwise (needs the network-raw capability), none when neither.
IcmpSocketKind available_icmp_socket_kind();

// IPv4 address of `host`: four decimal parts 0-255 (leading zeros are decimal, not octal), or a host
// name of letters, digits, "-" and "." (no label beginning with "-") that the resolver knows. Any
// other text is refused unresolved.
// Refusals: Msg_Not_An_Address with the host as subject, Msg_Cannot_Resolve with the resolver's reason.
Localized_Status resolve_ipv4(std::string_view host, in_addr& address);

// The address as four decimal parts without leading zeros, such as "10.99.0.2".
std::string dotted_decimal(const in_addr& address);

// True when the ICMP checksum of `message` (the ICMP header and data, without an IP header) is right.
bool has_valid_icmp_checksum(std::span<const unsigned char> message);

// What a received packet must be to count as the reply to our request.
struct EchoMatch {
    in_addr host{};              // the asked address
    std::uint16_t identifier = 0;
    std::uint16_t sequence = 0;
    bool with_ip_header = false;  // a raw socket gets the IP header in front of the ICMP message
};

// True when `packet`, received from `from`, is an echo reply from the asked host with our identifier
// and sequence number. With the IP header (a raw socket) the ICMP checksum must be right too: there
// nothing else checks it, while a datagram socket only delivers replies that pass.
bool is_matching_echo_reply(std::span<const unsigned char> packet, const in_addr& from, const EchoMatch& expected);

class IcmpEchoClient final : public EchoTransport {
public:
    explicit IcmpEchoClient(IcmpOptions options = {});
    ~IcmpEchoClient() override;
    IcmpEchoClient(const IcmpEchoClient&) = delete;
    IcmpEchoClient& operator=(const IcmpEchoClient&) = delete;

    // Opens the socket on first use, then resolves `host`.
    Localized_Status set_host(std::string_view host) override;
    in_addr host_address() const override { return host_; }
    // A reply counts only when it is an echo reply from the host with this client's identifier and the
    // sequence number of this request; anything else received meanwhile is skipped.
    EchoReply echo(std::string_view data) override;

    IcmpSocketKind socket_kind() const { return kind_; }

private:
    Localized_Status open();
    EchoReply wait_for_reply();

    IcmpOptions options_;
    int socket_ = -1;
    IcmpSocketKind kind_ = IcmpSocketKind::none;
    std::uint16_t identifier_ = 0;
    std::uint16_t sequence_ = 0;
    in_addr host_{};
    bool has_host_ = false;
};
