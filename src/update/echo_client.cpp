/*
 * Sends ICMP echo requests to one IPv4 host and waits for the reply that belongs to each. A
 * successful set_host must come before echo: it opens the socket on first use, which also settles
 * the identifier, and then resolves the host. Each echo takes a new sequence number, by which
 * wait_for_reply tells a late answer to an earlier request from the one it wants. Parsing
 * addresses and judging packets is done by free functions that hold no state.
 */
#include "update/echo_client.h"

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::size_t header_size = 8;
constexpr unsigned char echo_request = 8;
constexpr unsigned char echo_reply = 0;

// Does not check bounds: the caller must know that at + 1 lies inside the bytes.
std::uint16_t read_u16be(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

void put_u16be(std::vector<unsigned char>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<unsigned char>(value >> 8);
    bytes[at + 1] = static_cast<unsigned char>(value & 0xFF);
}

std::string system_text(int error) { return std::strerror(error); }

int open_socket(IcmpSocketKind kind)
{
    const int type = kind == IcmpSocketKind::datagram ? SOCK_DGRAM : SOCK_RAW;
    // Close-on-exec keeps the socket from being inherited by a program this process starts later.
    return ::socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
}

std::uint16_t internet_checksum(std::span<const unsigned char> bytes)
{
    // Adds big-endian 16-bit words, an odd last byte counting as the high half of one, then folds
    // the carries back in: 0x1FFFE becomes 0xFFFF, whose complement is 0.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) sum += (bytes[i] << 8) | bytes[i + 1];
    if (bytes.size() % 2 == 1) sum += bytes.back() << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

bool is_dotted_digits(std::string_view host)
{
    // An empty text passes as well, so resolve_ipv4 turns that away first.
    return std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// No label of a host name begins with "-"; refusing one keeps option-like texts away from the resolver.
bool is_host_name(std::string_view host)
{
    if (host.starts_with('-') || host.find(".-") != std::string_view::npos) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
    });
}

// "192.168.002.010" is 192.168.2.10 here: the resolver would read the leading zeros as octal.
bool parse_decimal_quad(std::string_view host, in_addr& address)
{
    // Expects digits and dots only, as is_dotted_digits ensures; another character would be
    // computed into the value. The address is written only on success.
    std::uint32_t value = 0;
    int parts = 0;
    for (std::size_t start = 0;;) {
        const std::size_t dot = host.find('.', start);
        const std::string_view part = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // An empty part comes from "1..2" or a trailing dot. Three digits at most keep the number
        // below 1000, so it cannot overflow before the range check.
        if (part.empty() || part.size() > 3) return false;
        unsigned byte = 0;
        for (char c : part) byte = byte * 10 + static_cast<unsigned>(c - '0');
        if (byte > 255) return false;
        value = (value << 8) | byte;
        ++parts;
        if (dot == std::string_view::npos) break;
        if (parts == 4) return false;
        start = dot + 1;
    }
    if (parts != 4) return false;
    address.s_addr = htonl(value);
    return true;
}

}  // namespace

bool has_valid_icmp_checksum(std::span<const unsigned char> message)
{
    // Summed over the whole message with its checksum field, a right checksum makes the sum all ones.
    return message.size() >= header_size && internet_checksum(message) == 0;
}

bool is_matching_echo_reply(std::span<const unsigned char> packet, const in_addr& from, const EchoMatch& expected)
{
    if (from.s_addr != expected.host.s_addr) return false;
    if (expected.with_ip_header) {
        // The low four bits of the first byte give the IP header's length in 32-bit words: 0x45
        // means 5 * 4 = 20 bytes, the smallest valid header. An empty packet gives 0 and is
        // refused below.
        const std::size_t ip_header = packet.empty() ? 0 : static_cast<std::size_t>(packet[0] & 0x0F) * 4;
        if (ip_header < 20 || packet.size() < ip_header) return false;
        packet = packet.subspan(ip_header);
        if (!has_valid_icmp_checksum(packet)) return false;
    }
    // The size is tested first because the reads after it, up to byte 7, do not check it.
    return packet.size() >= header_size && packet[0] == echo_reply && packet[1] == 0 &&
           read_u16be(packet, 4) == expected.identifier && read_u16be(packet, 6) == expected.sequence;
}

IcmpSocketKind available_icmp_socket_kind()
{
    for (IcmpSocketKind kind : {IcmpSocketKind::datagram, IcmpSocketKind::raw}) {
        const int probe = open_socket(kind);
        if (probe >= 0) {
            ::close(probe);
            return kind;
        }
    }
    return IcmpSocketKind::none;
}

std::string dotted_decimal(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

Localized_Status resolve_ipv4(std::string_view host, in_addr& address)
{
    const std::string text(host);
    if (host.empty()) return Localized_Status::failure(Msg_Not_An_Address, text);
    // Digits and dots are settled here even when malformed, so "10.1" is refused instead of
    // reaching the resolver, which would accept it as a shortened address.
    if (is_dotted_digits(host)) {
        if (parse_decimal_quad(host, address)) return {};
        return Localized_Status::failure(Msg_Not_An_Address, text);
    }
    if (!is_host_name(host)) return Localized_Status::failure(Msg_Not_An_Address, text);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_RAW;
    addrinfo* found = nullptr;
    const int error = ::getaddrinfo(text.c_str(), nullptr, &hints, &found);
    if (error != 0 || found == nullptr)
        return Localized_Status::failure(Msg_Cannot_Resolve, text, ::gai_strerror(error));
    // The hints ask for IPv4 alone, which makes this cast valid; of several addresses the first is
    // taken.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return {};
}

IcmpEchoClient::IcmpEchoClient(IcmpOptions options) : options_(options) {}

IcmpEchoClient::~IcmpEchoClient()
{
    if (socket_ >= 0) ::close(socket_);
}

Localized_Status IcmpEchoClient::open()
{
    if (socket_ >= 0) return {};
    int error = 0;
    for (IcmpSocketKind kind : {IcmpSocketKind::datagram, IcmpSocketKind::raw}) {
        if (options_.only != IcmpSocketKind::none && options_.only != kind) continue;
        socket_ = open_socket(kind);
        if (socket_ >= 0) {
            kind_ = kind;
            break;
        }
        // Saved at once, before another call can change errno. When both kinds fail, the raw
        // socket's error is the one reported.
        error = errno;
    }
    if (socket_ < 0) {
        const bool refused = error == EPERM || error == EACCES || error == EPROTONOSUPPORT;
        if (refused) return Localized_Status::failure(Msg_Echo_Not_Permitted, {}, system_text(error));
        return Localized_Status::failure(Msg_Echo_Cannot_Be_Sent, {}, system_text(error));
    }

    if (kind_ == IcmpSocketKind::datagram) {
        // The system gives a datagram socket its own identifier; binding makes it known now.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        socklen_t length = sizeof local;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
            // Kept before close, which may overwrite errno. Resetting the socket lets the next
            // set_host try again and stops the destructor from closing the descriptor twice.
            const int failure = errno;
            ::close(socket_);
            socket_ = -1;
            kind_ = IcmpSocketKind::none;
            return Localized_Status::failure(Msg_Echo_Cannot_Be_Sent, {}, system_text(failure));
        }
        // For an ICMP datagram socket the port number is the echo identifier; binding to port 0
        // let the system choose it.
        identifier_ = ntohs(local.sin_port);
    } else {
        // A raw socket also sees replies to other processes' requests; a random identifier makes
        // confusing them with ours unlikely.
        identifier_ = static_cast<std::uint16_t>(std::random_device{}());
        icmp_filter filter{~(1U << ICMP_ECHOREPLY)};  // only echo replies reach this socket
        ::setsockopt(socket_, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
    }
    return {};
}

Localized_Status IcmpEchoClient::set_host(std::string_view host)
{
    // Cleared first, so that after a failed call echo refuses to send instead of using the earlier
    // host.
    has_host_ = false;
    if (Localized_Status opened = open(); !opened) return opened;
    if (Localized_Status resolved = resolve_ipv4(host, host_); !resolved) return resolved;
    has_host_ = true;
    return {};
}

EchoReply IcmpEchoClient::echo(std::string_view data)
{
    if (!has_host_) return {Localized_Status::failure(Msg_Echo_Cannot_Be_Sent, {}, "no host address"), 0};
    // Zero-filled, so the checksum field counts as zero below and the space behind short data has
    // a defined content. A size under 8 is raised to the bare header.
    std::vector<unsigned char> packet(std::max(options_.packet_size, header_size), 0);
    ++sequence_;
    packet[0] = echo_request;
    put_u16be(packet, 4, identifier_);
    put_u16be(packet, 6, sequence_);
    // Data that does not fit is cut: the default 1024 bytes leave room for 1016.
    std::copy_n(data.begin(), std::min(data.size(), packet.size() - header_size), packet.begin() + header_size);
    // Comes last because the checksum covers the header fields and the data.
    put_u16be(packet, 2, internet_checksum(packet));

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = host_;
    ssize_t sent;
    do sent = ::sendto(socket_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return {Localized_Status::failure(Msg_Echo_Cannot_Be_Sent, dotted_decimal(host_),
                                          system_text(errno)),
                0};
    return wait_for_reply();
}

EchoReply IcmpEchoClient::wait_for_reply()
{
    using clock = std::chrono::steady_clock;
    // One fixed deadline for the whole wait, so that skipped packets and interrupted polls do not
    // extend it.
    const clock::time_point deadline = clock::now() + options_.receive_timeout;
    // Larger than the longest IPv4 packet (65535 bytes), so no packet is cut short before its
    // checksum is tested.
    std::vector<unsigned char> buffer(65536);
    for (;;) {
        // Rounded up, so that a remainder of 0.3 ms still waits 1 ms instead of ending the wait
        // early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now());
        if (left.count() <= 0) return {};
        pollfd waiting{socket_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready == 0) return {};
        if (ready < 0) {
            if (errno == EINTR) continue;
            return {Localized_Status::failure(Msg_Echo_Cannot_Be_Sent, {}, system_text(errno)), 0};
        }
        sockaddr_in from{};
        socklen_t length = sizeof from;
        // Does not block even after poll reported data: if the packet is gone by now, a blocking
        // receive could wait past the deadline.
        const ssize_t got = ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &length);
        // A failed receive (such as a reported unreachable host) is no reply; keep waiting.
        const EchoMatch expected{host_, identifier_, sequence_, kind_ == IcmpSocketKind::raw};
        if (got > 0 && is_matching_echo_reply({buffer.data(), static_cast<std::size_t>(got)}, from.sin_addr, expected))
            return {{}, static_cast<std::size_t>(got)};
    }
}
