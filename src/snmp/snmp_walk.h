#pragma once
// Reading every object of an agent under one OID: GETNEXT after GETNEXT for SNMPv1, GETBULK for SNMPv2c,
// until the answers leave the subtree, the agent says its view ends, or something stops the walk (a
// time-out, an error status, an answer that does not come after the object asked for, the cap on the
// number of objects, a cancel). What was read before the stop is kept. Nothing is ever written to the
// agent.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lang/language.h"
#include "mib/mib_database.h"
#include "snmp/snmp_request.h"

inline constexpr std::string_view Walk_Default_Root = "1.3.6.1.2.1";
inline constexpr std::size_t Walk_Default_Max_Objects = 20000;

struct WalkOptions {
    SnmpTarget target;  // version 1 walks with GETNEXT, any other with GETBULK; timeout_ms is per request
    std::string root{Walk_Default_Root};
    std::size_t max_objects = Walk_Default_Max_Objects;
    int bulk_repetitions = 25;  // objects asked for in one GETBULK
};

struct WalkObject {
    SnmpAnswer answer;  // kind value: the numeric OID, type, value and sizes
    std::string name;   // MODULE::name.suffix when the MIBs know the object, else empty
};

enum class WalkEnd {
    done,            // past the subtree or the end of the agent's view
    limit,           // max_objects read; there may be more
    cancelled,
    timeout,         // a request got no answer
    not_increasing,  // the agent answered an OID that does not come after the one asked for
    refused,         // an error status other than the end of the view
    undecodable,
    failed,          // no request could be sent, or the root is no numeric OID
};

struct WalkResult {
    std::vector<WalkObject> objects;
    WalkEnd end = WalkEnd::done;
    std::string detail;  // refused: the status; failed: the reason; not_increasing: the OID answered
    std::string asked;   // not_increasing: the OID asked for
};

// Walks the agent of options.target under options.root. `names` (may be null) names the objects;
// `progress` (may be empty) is called with the number of objects read after each answer; once `cancel`
// (may be null) is set no further request is sent. Whether the agent answered at all: objects read or
// an end other than timeout, undecodable and failed.
WalkResult walk_agent(const WalkOptions& options, const MibDatabase* names,
                      const std::function<void(std::size_t)>& progress = {},
                      const std::atomic<bool>* cancel = nullptr);

// How the walk ended, one sentence in the language of `lang`.
std::string walk_end_text(const WalkResult& result, const WalkOptions& options, const Language& lang);

// One line per object, "OID<TAB>name<TAB>type<TAB>value" (an unknown name is "-"), and the same as a
// JSON array of {oid, name, type, value} (name null when unknown).
std::string walk_objects_text(const WalkResult& result);
std::string walk_objects_json(const WalkResult& result);
