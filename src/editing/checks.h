#pragma once
// The checks each editor runs before it saves (its Controllo_dati): ordered steps, the first failure
// wins. A failure says which message of the language table to show and, for a table row, the row and
// the table's "Error row " message, so that compose(failure, lang) gives the dialog's text.
//
// Each check also has an "all failures" form, which the first-failure form is built on: every value of
// the communication parameters that fails, and the first failing step of every table row that fails,
// in the order the dialog would meet them one after the other.
#include <optional>
#include <string_view>
#include <vector>

#include "editing/pargen_file.h"
#include "editing/table_files.h"
#include "editing/snmp_file.h"
#include "lang/check_failure.h"

// The "Error row " message of each table dialog, the prefix of its row failures.
inline constexpr int Error_Row_SNMP = 637;
inline constexpr int Error_Row_SDO_Server = 748;
inline constexpr int Error_Row_SDO_Client = 860;
inline constexpr int Error_Row_PDO = 968;

// One failure and where it was found: the table is the file's root (ParGen.xml, SNMP_Manager.xml) or
// the section of the row (SDO_Read, SDO_Write, Receive_PDO, Transmit_PDO); the column is the element
// (ParGen.xml) or the row attribute whose value failed, as the file names it.
struct CheckFinding {
    std::string_view table;
    std::string_view column;
    CheckFailure failure;
    bool operator==(const CheckFinding&) const = default;
};

// The 16 range checks of the communication parameters (messages 444..455, 501..504); values whose
// check box is off are not checked. Returns nothing when all pass.
std::optional<CheckFailure> check_communication_parameters(const Communication_Parameters& values);

// The enabled rules up to the first rule with a blank IP address: address (638), OID (639..644),
// time when On_Timer is "Y" (645), number of bytes (646), conversion chosen (656).
std::optional<CheckFailure> check_snmp_rules(const SnmpTable& table);

// The filled rows of the Read table, then of the Write table (messages 749..764; address failures end
// with the highest address, "1499").
std::optional<CheckFailure> check_sdo_server_tables(const SdoServerTables& tables);

// The filled rows of the Read table, then of the Write table (messages 861..878).
std::optional<CheckFailure> check_sdo_client_tables(const SdoClientTables& tables);

// The filled rows of the Receive table, then of the Transmit table (messages 969..990).
std::optional<CheckFailure> check_pdo_tables(const PdoTables& tables);

// Every failure of the checks above, in their order; empty when all pass.
std::vector<CheckFinding> all_communication_parameter_failures(const Communication_Parameters& values);
std::vector<CheckFinding> all_snmp_rule_failures(const SnmpTable& table);
std::vector<CheckFinding> all_sdo_server_failures(const SdoServerTables& tables);
std::vector<CheckFinding> all_sdo_client_failures(const SdoClientTables& tables);
std::vector<CheckFinding> all_pdo_failures(const PdoTables& tables);
