// snmp_request over any answer: a stand-in agent on the loopback takes each request and sends back the
// input as one datagram, then a good answer of its own, so that a datagram net-snmp drops costs no
// time-out. The input's first byte picks the request (bit 0: SNMPv1, else SNMPv2c; bit 1: GETNEXT); the
// rest is the datagram, in which each 4-byte INTEGER "RQID" (02 04 52 51 49 44) becomes the request's
// ID, so that an answer can match its request. Whatever comes back is plain data: a numeric OID, a
// value of its type, valid UTF-8 throughout, and an error text exactly where the kind has one.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "common/text.h"
#include "fuzz_support.h"
#include "snmp/snmp_request.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view Id_Placeholder = "\x02\x04RQID";
constexpr std::string_view Community = "public";

// BER: a tag, its length (short or long form) and its content.
std::string tlv(unsigned char tag, std::string_view content)
{
    std::string out(1, static_cast<char>(tag));
    if (content.size() < 0x80) {
        out += static_cast<char>(content.size());
    } else {
        std::string length;
        for (std::size_t n = content.size(); n > 0; n >>= 8) length.insert(length.begin(), static_cast<char>(n & 0xFF));
        out += static_cast<char>(0x80 | length.size());
        out += length;
    }
    return out + std::string(content);
}

// The content of the element at `at` when it has tag `tag`; `at` moves past it.
std::optional<std::string_view> take(std::string_view ber, std::size_t& at, unsigned char tag)
{
    if (at + 2 > ber.size() || static_cast<unsigned char>(ber[at]) != tag) return std::nullopt;
    std::size_t length = static_cast<unsigned char>(ber[at + 1]);
    at += 2;
    if (length & 0x80) {
        const std::size_t bytes = length & 0x7F;
        if (bytes == 0 || bytes > 2 || at + bytes > ber.size()) return std::nullopt;
        length = 0;
        for (std::size_t i = 0; i < bytes; ++i) length = length << 8 | static_cast<unsigned char>(ber[at++]);
    }
    if (at + length > ber.size()) return std::nullopt;
    const std::string_view content = ber.substr(at, length);
    at += length;
    return content;
}

struct Request {
    std::string_view version;  // the INTEGER's content
    std::string_view community;
    std::string id;            // four bytes, big-endian
};

// What the stand-in needs of a GET or GETNEXT message.
std::optional<Request> parse_request(std::string_view message)
{
    std::size_t at = 0;
    const auto sequence = take(message, at, 0x30);
    if (!sequence) return std::nullopt;
    std::size_t in = 0;
    Request request;
    const auto version = take(*sequence, in, 0x02);
    const auto community = take(*sequence, in, 0x04);
    const bool next = in < sequence->size() && static_cast<unsigned char>((*sequence)[in]) == 0xA1;
    const auto pdu = take(*sequence, in, next ? 0xA1 : 0xA0);
    if (!version || !community || !pdu) return std::nullopt;
    std::size_t id_at = 0;
    const auto id = take(*pdu, id_at, 0x02);
    if (!id || id->empty() || id->size() > 4) return std::nullopt;
    request.version = *version;
    request.community = *community;
    request.id = std::string(4 - id->size(), '\0') + std::string(*id);
    return request;
}

// The stand-in's own answer: OCTET STRING "stand-in" for 1.3.6.1.4.1.99999.1.0.
std::string good_answer(const Request& request)
{
    const std::string name = tlv(0x06, "\x2B\x06\x01\x04\x01\x86\x8D\x1F\x01\x00"sv);
    const std::string binding = tlv(0x30, name + tlv(0x04, "stand-in"));
    const std::string pdu = tlv(0x02, request.id) + tlv(0x02, "\0"sv) + tlv(0x02, "\0"sv) + tlv(0x30, binding);
    return tlv(0x30, tlv(0x02, request.version) + tlv(0x04, request.community) + tlv(0xA2, pdu));
}

std::string with_request_id(std::string datagram, const std::string& id)
{
    for (std::size_t at = datagram.find(Id_Placeholder); at != std::string::npos;
         at = datagram.find(Id_Placeholder, at + Id_Placeholder.size()))
        datagram.replace(at + 2, 4, id);
    return datagram;
}

class StandInAgent {
public:
    StandInAgent()
    {
        socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        // Never joined: it waits for requests until the process ends.
        std::thread([this] { serve(); }).detach();
    }
    int port() const { return port_; }
    void set_answer(std::string_view datagram)
    {
        const std::lock_guard lock(mutex_);
        answer_ = datagram;
    }

private:
    void serve()
    {
        char buffer[65536];
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            auto* peer = reinterpret_cast<sockaddr*>(&from);
            const ssize_t got = ::recvfrom(socket_, buffer, sizeof buffer, 0, peer, &length);
            if (got <= 0) continue;
            const auto request = parse_request(std::string_view(buffer, static_cast<std::size_t>(got)));
            if (!request) continue;
            std::string first;
            {
                const std::lock_guard lock(mutex_);
                first = with_request_id(answer_, request->id);
            }
            const std::string second = good_answer(*request);
            (void)::sendto(socket_, first.data(), first.size(), 0, peer, length);
            (void)::sendto(socket_, second.data(), second.size(), 0, peer, length);
        }
    }

    int socket_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string answer_;
};

bool is_numeric_oid_text(std::string_view text)
{
    if (text.empty()) return true;
    if (text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos) return false;
    return text.find_first_not_of("0123456789.") == std::string_view::npos;
}

template <class Number>
bool whole_number(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void check_number(const SnmpAnswer& answer)
{
    long long value = 0;
    unsigned long long plain = 0;
    if (answer.type_name == "INTEGER") {
        if (!whole_number(answer.value, value)) fuzz::finding("an INTEGER that is no number");
        if (answer.value_bytes != signed_bytes(value)) fuzz::finding("an INTEGER's byte count is wrong");
    } else {
        if (!whole_number(answer.value, plain)) fuzz::finding("an unsigned value that is no number");
        if (answer.value_bytes != unsigned_bytes(plain)) fuzz::finding("an unsigned value's byte count is wrong");
        if (answer.type_name != "Counter64" && plain > 0xFFFFFFFFull) fuzz::finding("a 32-bit value beyond 32 bits");
    }
}

void check_string(const SnmpAnswer& answer)
{
    const std::string& value = answer.value;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return;
    if (value.size() != (answer.value_bytes == 0 ? 0 : answer.value_bytes * 3 - 1))
        fuzz::finding("a string that is neither quoted text nor its hex bytes");
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool hex = std::string_view("0123456789ABCDEF").find(value[i]) != std::string_view::npos;
        if (i % 3 == 2 ? value[i] != ' ' : !hex) fuzz::finding("a string's hex bytes are not hex");
    }
}

void check(const SnmpAnswer& answer)
{
    if (!is_numeric_oid_text(answer.oid)) fuzz::finding("an answer's OID is no numeric OID");
    for (const std::string* text : {&answer.oid, &answer.type_name, &answer.value, &answer.error})
        if (!is_valid_utf8(*text)) fuzz::finding("an answer's text is not valid UTF-8");
    if ((answer.kind == SnmpAnswerKind::value) != answer.error.empty() && answer.kind != SnmpAnswerKind::timeout &&
        answer.kind != SnmpAnswerKind::undecodable)
        fuzz::finding("an error text where the kind has none, or none where it has one");
    if (answer.kind != SnmpAnswerKind::value) {
        if (answer.is_number || answer.is_string || !answer.value.empty()) fuzz::finding("a value without an answer");
        return;
    }
    if (answer.type_name.empty()) fuzz::finding("a value without a type");
    if (answer.is_number && answer.is_string) fuzz::finding("a value that is a number and a string");
    if (answer.is_number) check_number(answer);
    if (answer.is_string) check_string(answer);
}

}  // namespace

// libFuzzer counts coverage only in the code it finds at its start: the module is opened before.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const Status module = snmp_module_status(); !module) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static StandInAgent* const agent = new StandInAgent;  // lives as long as its thread
    if (size == 0) return 0;
    agent->set_answer(fuzz::as_text(data + 1, size - 1));
    SnmpTarget target;
    target.address = "127.0.0.1";
    target.port = agent->port();
    target.version = (data[0] & 1) ? 1 : 2;
    target.community = Community;
    // The stand-in always answers at once: the time-out is only reached when it cannot.
    target.timeout_ms = 5000;
    target.retries = 0;
    check(snmp_request(target, "1.3.6.1.2.1.1.5.0", (data[0] & 2) != 0));
    return 0;
}
