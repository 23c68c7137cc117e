#pragma once
// An agent's objects as SNMP Manager rules, and rules put on the CAN bus: what Browse Agent and the
// add-rules command add. Each rule reads (Get) one object on a timer into bytes of the data area that
// nothing else uses; publishing gives the bytes of Get rules to transmit PDOs (or SDO server objects a
// master reads) and fills the bytes of Set rules from receive PDOs (or objects a master writes). Every
// function works on the tables as an editor holds them and changes them only when all of it fits.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/placement.h"
#include "editing/checks.h"
#include "editing/snmp_file.h"
#include "format/project_format.h"
#include "editing/table_files.h"
#include "lang/language.h"

// What a rule learns of its object: the numeric OID, the SNMP type (as an answer or a MIB names it),
// the value's bytes (a string's length) and the object's MIB name (MODULE::name.suffix), if known.
struct AgentObject {
    std::string oid;
    std::string type_name;
    std::size_t value_bytes = 0;
    std::string name;
    int rule_bytes = 0;  // when above 0, the rule's Num Bytes as given, whatever the type
};

// How often a new rule asks its agent.
inline constexpr int Rule_Default_Time_Ms = 1000;

struct AgentSettings {
    std::string address;
    int version = 2;  // 1 or 2 (SNMPv2c)
    std::string community = "public";
    int time_ms = Rule_Default_Time_Ms;
};

// The longest string a new rule reads.
inline constexpr int Rule_String_Bytes_Cap = 32;

// The Type of a rule for an object of `type_name`: "Int" for INTEGER, Integer32, Counter32, Gauge32,
// TimeTicks, Unsigned32 and Counter64 (the converter's integers hold its low four bytes); "String" for
// OCTET STRING and DisplayString, and as the closest for every other type (IpAddress, OBJECT
// IDENTIFIER, Opaque, BITS), whose bytes or text a string holds. "Int" and "String" stay as they are.
std::string_view rule_type_for(std::string_view type_name);
// Num Bytes of such a rule: 4 for Int; for String the value's length, at least 1 and at most the cap.
int rule_bytes_for(std::string_view rule_type, std::size_t value_bytes);

// Why an addition did not happen: a language-table message and what its %1, %2 stand for.
struct AddFailure {
    int message = 0;
    std::vector<std::string> parts;
};
std::string add_failure_text(const AddFailure& failure, const Language& lang);

// The rows a table may take new rows in: from the row after its last filled one, up to (not into) a
// keyed row past its end, which a new row would otherwise join to the list.
int free_rows_after_end(const Grid& grid);

// Appends one Get rule per object in the first free rows of `rules`: Enable, the agent, the numeric
// OID, Type and Num Bytes as above, OnTimer with settings.time_ms, conversion None, the Mnemonic from
// the MIB name (its part after "::"), and a Position from place_runs over `used` (below `area_end`).
// Returns the rows added, and adds their bytes to `used`; on failure (too few rows, no room in the data
// area) nothing changes.
struct AddedRows {
    std::vector<int> rows;
    std::optional<AddFailure> failure;
};
AddedRows add_rules_for_objects(SnmpTable& rules, std::span<const AgentObject> objects, const AgentSettings& settings,
                                DataAreaUse& used, int area_end = Data_Area_Bytes);

enum class PublishAs { pdo, sdo };

// One PDO or SDO server row added by publish_rules_on_can.
struct PublishedRow {
    ProjectTable table = ProjectTable::pdo_transmit;
    int row = 0;
    std::string key;            // COB-ID or Index:SubIndex, as written
    std::vector<int> addresses;
};

struct Publication {
    std::vector<PublishedRow> rows;
    std::optional<AddFailure> failure;
};

// Puts the bytes of the Get and Set rules `rule_rows` of `rules` (Trap rules are left out) on the bus of
// node `node`: as PDOs, Get rules' bytes in transmit PDOs and Set rules' in receive PDOs, packed in rule
// order up to 8 bytes, a rule that fits the PDO begun never split; COB-IDs the node's predefined ones
// of that direction when free, then the lowest free identifier outside the reserved ranges, the
// emergency identifiers and the node's defaults of the other direction. As SDO, each rule gets an object
// of its own at the lowest free index of 0x2000..0x5FFF, sub-indexes from 1, in pieces of 4, 2 and 1
// bytes (Get in the Read list, Set in the Write list). On failure nothing changes.
Publication publish_rules_on_can(const SnmpTable& rules, std::span<const int> rule_rows, std::uint32_t node,
                                 PublishAs as, PdoTables& pdo, SdoServerTables& sdo);

// What publishing rules would write to a configuration: the PDO and SDO server tables as their files
// hold them with the new rows, the rows, and the editor's check of the changed file.
struct CanPublicationPlan {
    PublishAs as = PublishAs::pdo;
    PdoTables pdo;
    SdoServerTables sdo;
    Publication publication;
    std::optional<CheckFailure> check;
    std::string error;  // a file that cannot be read
    bool ready() const { return error.empty() && !publication.failure && !check && !publication.rows.empty(); }
};

// Reads the PDO and SDO server files and the node of `files`, and publishes the rules `rule_rows` of
// `rules` (as an editor holds them) into those tables; nothing is written.
CanPublicationPlan plan_can_publication(const ProjectFiles& files, const SnmpTable& rules, std::span<const int> rule_rows,
                                        PublishAs as);
// Writes the file a ready plan changed, as its editor saves it; the error names what failed.
Status save_can_publication(const ProjectFiles& files, const CanPublicationPlan& plan);
