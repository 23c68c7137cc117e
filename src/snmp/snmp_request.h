#pragma once
// One SNMP request (GET or GETNEXT of one object) through net-snmp, and its answer as plain data. Safe
// to call from several threads at once: each call has a session of its own. net-snmp is in a module of
// its own (velmarion_snmp_module), loaded on the first call.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

struct SnmpTarget {
    std::string address;  // IPv4 text or host name
    int port = 161;
    int version = 2;      // 1 for SNMPv1, 2 for SNMPv2c
    std::string community;
    int timeout_ms = 1000;
    int retries = 1;
};

enum class SnmpAnswerKind {
    value,             // the object's value
    no_such_object,    // SNMPv2 exceptions, and an SNMPv1 noSuchName
    no_such_instance,
    end_of_mib_view,
    error_status,      // the agent answered with an error status other than noSuchName
    timeout,           // no answer after every retry
    undecodable,       // an answer came, but it was no SNMP message the library could decode
    failed,            // no request could be sent (bad address, no socket)
};

struct SnmpAnswer {
    SnmpAnswerKind kind = SnmpAnswerKind::failed;
    std::string oid;        // the answer's object as a numeric OID, without a leading dot
    std::string type_name;  // INTEGER, OCTET STRING, Counter32, ...
    std::string value;      // the value as text: a number, or a string in double quotes, or hex bytes
    bool is_number = false; // an integer type (INTEGER, Counter32, Gauge32, TimeTicks, Counter64)
    bool is_string = false; // OCTET STRING
    std::size_t value_bytes = 0;  // a string's length; the bytes an integer needs at least
    std::string error;      // error_status: its name (authorizationError, ...); failed: the library's text
    int system_error = 0;   // failed: the system's error number (errno) when the system refused, else 0
};

// Whether the module that holds net-snmp loads; the error names its file.
Status snmp_module_status();

// Tells net-snmp, through the environment, to read none of the system's MIBs. Called by each program
// before it starts a thread: changing the environment while another thread reads it is undefined (the
// library would otherwise do it on the first request, from whatever thread makes it).
void settle_snmp_environment();

// Turns off what the library would read or write on its own (configuration files, the system's MIBs,
// persistent state, messages on the terminal) and initialises it, once per process.
void init_net_snmp_once();

// Sends a GET (or with `next` a GETNEXT) for the numeric `oid` ("1.3.6.1.2.1.1.3.0") to `target` and
// waits for the answer, at most timeout_ms per try. When the module cannot be loaded: `failed`, with
// the error naming the module's file.
SnmpAnswer snmp_request(const SnmpTarget& target, std::string_view oid, bool next);

// Sends an SNMPv2c GETBULK for the objects after the numeric `oid` (no non-repeaters, at most
// `max_repetitions` objects) and returns the answer's objects in order; each carries its own kind, so an
// endOfMibView among them ends a walk. A request that got no objects back gives one answer saying why
// (time-out, error status, undecodable, failed), as snmp_request does.
std::vector<SnmpAnswer> snmp_bulk_request(const SnmpTarget& target, std::string_view oid, int max_repetitions);

// The bytes an integer needs at least: a signed one in two's complement, an unsigned one plainly; 1 for 0.
std::size_t signed_bytes(long long value);
std::size_t unsigned_bytes(unsigned long long value);
