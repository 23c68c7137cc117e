// velmarion_snmp_module, its requests: one GET or GETNEXT through net-snmp, loaded by snmp_request.cpp on
// first use.
#include "snmp/snmp_request_module.h"

#include "mib/mib_database.h"
#include "mib/mib_parser_module.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <mutex>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include "common/json_text.h"

namespace {

constexpr const char* error_status_names[] = {
    "noError",    "tooBig",          "noSuchName",         "badValue",            "readOnly",
    "genErr",     "noAccess",        "wrongType",          "wrongLength",         "wrongEncoding",
    "wrongValue", "noCreation",      "inconsistentValue",  "resourceUnavailable", "commitFailed",
    "undoFailed", "authorizationError", "notWritable",     "inconsistentName",
};

std::string error_status_name(long status)
{
    if (status >= 0 && status < static_cast<long>(std::size(error_status_names))) return error_status_names[status];
    return "error " + std::to_string(status);
}

// Session set-up and tear-down touch the library's shared state; the requests themselves do not.
std::mutex& session_mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Numeric OID text to sub-identifiers; the rule's check already holds the text to digits and dots.
bool parse_oid(std::string_view text, oid* out, std::size_t& length)
{
    const std::optional<OidArcs> arcs = parse_numeric_oid(text);
    if (!arcs || arcs->size() < 2 || arcs->size() > MAX_OID_LEN) return false;
    std::copy(arcs->begin(), arcs->end(), out);
    length = arcs->size();
    return true;
}

std::string oid_text(const oid* name, std::size_t length)
{
    OidArcs arcs;
    arcs.reserve(length);
    for (std::size_t i = 0; i < length; ++i) arcs.push_back(static_cast<std::uint32_t>(name[i]));
    return numeric_oid_text(arcs);
}

// A string as text when it is printable (UTF-8 included), otherwise as hex bytes.
std::string octets_text(const unsigned char* bytes, std::size_t length)
{
    bool printable = true;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) printable = false;
    }
    if (printable) return json_quote(std::string_view(reinterpret_cast<const char*>(bytes), length));
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0) text += ' ';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0xF];
    }
    return text;
}

void read_value(const netsnmp_variable_list& var, SnmpAnswer& answer)
{
    answer.kind = SnmpAnswerKind::value;
    answer.oid = oid_text(var.name, var.name_length);
    const auto set_unsigned = [&](const char* type, unsigned long long v) {
        answer.type_name = type;
        answer.value = std::to_string(v);
        answer.is_number = true;
        answer.value_bytes = unsigned_bytes(v);
    };
    switch (var.type) {
    case ASN_INTEGER: {
        const long long v = *var.val.integer;
        answer.type_name = "INTEGER";
        answer.value = std::to_string(v);
        answer.is_number = true;
        answer.value_bytes = signed_bytes(v);
        break;
    }
    case ASN_COUNTER: set_unsigned("Counter32", static_cast<unsigned long>(*var.val.integer) & 0xFFFFFFFFul); break;
    case ASN_GAUGE: set_unsigned("Gauge32", static_cast<unsigned long>(*var.val.integer) & 0xFFFFFFFFul); break;
    case ASN_TIMETICKS: set_unsigned("TimeTicks", static_cast<unsigned long>(*var.val.integer) & 0xFFFFFFFFul); break;
    case ASN_COUNTER64:
        set_unsigned("Counter64", (static_cast<unsigned long long>(var.val.counter64->high) << 32) |
                                      (var.val.counter64->low & 0xFFFFFFFFul));
        break;
    case ASN_OCTET_STR:
        answer.type_name = "OCTET STRING";
        answer.value = octets_text(var.val.string, var.val_len);
        answer.is_string = true;
        answer.value_bytes = var.val_len;
        break;
    case ASN_IPADDRESS: {
        answer.type_name = "IpAddress";
        std::string text;
        for (std::size_t i = 0; i < var.val_len; ++i) text += (i ? "." : "") + std::to_string(var.val.string[i]);
        answer.value = text;
        answer.value_bytes = var.val_len;
        break;
    }
    case ASN_OBJECT_ID:
        answer.type_name = "OBJECT IDENTIFIER";
        answer.value = oid_text(var.val.objid, var.val_len / sizeof(oid));
        answer.value_bytes = answer.value.size();
        break;
    case ASN_OPAQUE:
        answer.type_name = "Opaque";
        answer.value = octets_text(var.val.string, var.val_len);
        answer.value_bytes = var.val_len;
        break;
    case ASN_NULL:
        answer.type_name = "NULL";
        break;
    default:
        answer.type_name = "type " + std::to_string(static_cast<int>(var.type));
        answer.value_bytes = var.val_len;
        break;
    }
}

// The answer to one request, as the library hands it over.
struct Waiter {
    bool done = false;
    int status = STAT_ERROR;
    netsnmp_pdu* response = nullptr;  // a copy, freed by the requester
};

int on_answer(int operation, netsnmp_session* /*session*/, int /*request_id*/, netsnmp_pdu* pdu, void* magic)
{
    // The library also calls when it sends a request again after a time-out: the wait goes on.
    if (operation == NETSNMP_CALLBACK_OP_RESEND) return 1;
    auto* waiter = static_cast<Waiter*>(magic);
    waiter->done = true;
    if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE) {
        waiter->status = STAT_SUCCESS;
        waiter->response = snmp_clone_pdu(pdu);
    } else {
        waiter->status = operation == NETSNMP_CALLBACK_OP_TIMED_OUT ? STAT_TIMEOUT : STAT_ERROR;
    }
    return 1;
}

// Where the request goes, when the target is an IPv4 address (a host name is not checked).
std::optional<sockaddr_in> numeric_peer(const SnmpTarget& target)
{
    sockaddr_in peer{};
    if (::inet_pton(AF_INET, target.address.c_str(), &peer.sin_addr) != 1) return std::nullopt;
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(target.port));
    return peer;
}

// Whether the datagram waiting on `socket` comes from `peer`; one from elsewhere is taken off the
// socket unread, so that only the agent asked can answer.
bool from_peer(int socket, const std::optional<sockaddr_in>& peer)
{
    if (!peer) return true;
    sockaddr_in from{};
    socklen_t length = sizeof from;
    char byte = 0;
    if (::recvfrom(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length) < 0)
        return true;  // nothing to peek at: the library's read finds out
    if (from.sin_family == AF_INET && from.sin_addr.s_addr == peer->sin_addr.s_addr && from.sin_port == peer->sin_port)
        return true;
    ::recv(socket, &byte, 1, MSG_DONTWAIT);
    return false;
}

// Sends `request` and waits for its answer, with the session's time-out and retries. `arrived` tells
// whether any datagram came from the agent: the library drops one it cannot decode and waits on, so a
// time-out after one is no silence.
int send_and_wait(void* session, netsnmp_pdu* request, const std::optional<sockaddr_in>& peer, Waiter& waiter,
                  bool& arrived)
{
    if (snmp_sess_async_send(session, request, on_answer, &waiter) == 0) {
        snmp_free_pdu(request);
        return STAT_ERROR;
    }
    netsnmp_transport* transport = snmp_sess_transport(session);
    while (!waiter.done) {
        int count = 0;
        int block = 0;
        fd_set readable;
        FD_ZERO(&readable);
        timeval wait{};
        snmp_sess_select_info(session, &count, &readable, &wait, &block);
        const int ready = ::select(count, &readable, nullptr, nullptr, block ? nullptr : &wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return STAT_ERROR;
        if (ready == 0) {
            snmp_sess_timeout(session);
            continue;
        }
        if (transport && transport->sock >= 0 && FD_ISSET(transport->sock, &readable) &&
            !from_peer(transport->sock, peer))
            continue;
        arrived = true;
        snmp_sess_read(session, &readable);
    }
    return waiter.status;
}

// The library's text for the session's last error; `system_error` gets the system's errno behind it
// (0 when the library itself refused).
std::string session_error(netsnmp_session* session, int& system_error)
{
    int library_error = 0;
    char* text = nullptr;
    snmp_error(session, &system_error, &library_error, &text);
    std::string result = text ? text : "unknown error";
    std::free(text);
    return result;
}

void net_snmp_init_once()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The requests name objects by number and print values themselves, so the library needs no
        // MIB; reading the system's would only cost start-up time.
        // The programs settle it at their start (settle_snmp_environment); set here only when not.
        if (!std::getenv("MIBS")) setenv("MIBS", "", 0);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        // init_snmp sets up net-snmp's MIB tree, which a load of the user's MIB files may be using.
        const std::lock_guard guard(net_snmp_mib_lock());
        init_snmp("velmarion");
        // What the library would print about a packet it could not decode ("bad type returned") belongs
        // to the answer, not to the terminal: a handler that keeps nothing stops its falling back to stderr.
        netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
    });
}

// The answer of one variable binding.
SnmpAnswer variable_answer(const netsnmp_variable_list& var)
{
    SnmpAnswer answer;
    answer.oid = oid_text(var.name, var.name_length);
    switch (var.type) {
    case SNMP_NOSUCHOBJECT: answer.kind = SnmpAnswerKind::no_such_object; answer.error = "noSuchObject"; break;
    case SNMP_NOSUCHINSTANCE: answer.kind = SnmpAnswerKind::no_such_instance; answer.error = "noSuchInstance"; break;
    case SNMP_ENDOFMIBVIEW: answer.kind = SnmpAnswerKind::end_of_mib_view; answer.error = "endOfMibView"; break;
    default: read_value(var, answer); break;
    }
    return answer;
}

// Sends one request of `pdu_type` for `oid_text_in` and gives the answer's variable bindings, or one
// answer that says why there are none. `max_repetitions` only counts for GETBULK.
std::vector<SnmpAnswer> exchange(const SnmpTarget& target, std::string_view oid_text_in, int pdu_type,
                                 int max_repetitions)
{
    net_snmp_init_once();
    SnmpAnswer answer;
    oid name[MAX_OID_LEN];
    std::size_t name_length = 0;
    if (!parse_oid(oid_text_in, name, name_length)) {
        answer.error = "not a numeric OID: " + std::string(oid_text_in);
        return {answer};
    }

    std::string peer = "udp:" + target.address + ":" + std::to_string(target.port);
    std::string community = target.community;
    netsnmp_session settings;
    snmp_sess_init(&settings);
    settings.peername = peer.data();
    settings.version = target.version == 1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
    settings.community = reinterpret_cast<u_char*>(community.data());
    settings.community_len = community.size();
    settings.timeout = static_cast<long>(target.timeout_ms) * 1000L;
    settings.retries = target.retries;

    void* session = nullptr;
    {
        std::lock_guard lock(session_mutex());
        session = snmp_sess_open(&settings);
        if (!session) {
            int stale = 0;  // errno is not reset before the library's lookups, so it may be anyone's
            answer.error = session_error(&settings, stale);
            return {answer};
        }
    }

    netsnmp_pdu* request = snmp_pdu_create(pdu_type);
    if (pdu_type == SNMP_MSG_GETBULK) {
        request->non_repeaters = 0;
        request->max_repetitions = std::max(max_repetitions, 1);
    }
    snmp_add_null_var(request, name, name_length);
    Waiter waiter;
    bool arrived = false;
    const int status = send_and_wait(session, request, numeric_peer(target), waiter, arrived);  // takes the request
    netsnmp_pdu* response = waiter.response;
    std::vector<SnmpAnswer> answers;
    if (status == STAT_TIMEOUT && arrived) {
        answer.kind = SnmpAnswerKind::undecodable;
    } else if (status == STAT_TIMEOUT) {
        answer.kind = SnmpAnswerKind::timeout;
    } else if (status != STAT_SUCCESS || !response) {
        answer.error = session_error(snmp_sess_session(session), answer.system_error);
    } else if (response->errstat == SNMP_ERR_NOSUCHNAME) {
        answer.kind = SnmpAnswerKind::no_such_object;
        answer.error = "noSuchName";
    } else if (response->errstat != SNMP_ERR_NOERROR) {
        answer.kind = SnmpAnswerKind::error_status;
        answer.error = error_status_name(response->errstat);
    } else if (!response->variables) {
        answer.kind = SnmpAnswerKind::error_status;
        answer.error = "genErr";
    } else {
        for (const netsnmp_variable_list* var = response->variables; var; var = var->next_variable)
            answers.push_back(variable_answer(*var));
    }
    if (answers.empty()) answers.push_back(std::move(answer));
    if (response) snmp_free_pdu(response);
    std::lock_guard lock(session_mutex());
    snmp_sess_close(session);
    return answers;
}

SnmpAnswer net_snmp_request(const SnmpTarget& target, std::string_view oid_text_in, bool next)
{
    // A GET or GETNEXT answer holds one binding for the one asked.
    return exchange(target, oid_text_in, next ? SNMP_MSG_GETNEXT : SNMP_MSG_GET, 0).front();
}

std::vector<SnmpAnswer> net_snmp_bulk(const SnmpTarget& target, std::string_view oid_text_in, int max_repetitions)
{
    SnmpTarget v2c = target;
    v2c.version = 2;  // GETBULK does not exist in SNMPv1
    return exchange(v2c, oid_text_in, SNMP_MSG_GETBULK, max_repetitions);
}

constexpr SnmpRequestModule table{.init = net_snmp_init_once, .request = net_snmp_request, .bulk = net_snmp_bulk};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* velmarion_module(std::uint32_t interface)
{
    if (interface == SnmpRequestModule::interface) return &table;
    return mib_parser_table(interface);
}
