// add-rules: an agent's objects as SNMP Manager rules, placed in free bytes of the data area and, when
// asked, put on the CAN bus as PDOs or SDO server objects.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/analysis.h"
#include "cli/commands.h"
#include "common/file_io.h"
#include "editing/checks.h"
#include "lang/messages.h"
#include "mib/user_mibs.h"
#include "snmp/agent_rules.h"
#include "snmp/snmp_request.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Prefix = "velmarion-cli add-rules: ";

// What the command line gives, filled by the options bound in declare_add_rules. An empty
// `publish` means the rules stay off the CAN bus; an empty `type` means each object is asked of
// the agent.
struct AddRulesArgs {
    std::string project_dir;
    std::string agent;
    AgentOptions reach;
    int time_ms = Rule_Default_Time_Ms;
    std::string publish;
    std::string type;
    // Stays 0 unless --type is given too, since the two options need each other; without them the
    // size comes from the agent's answer.
    int bytes = 0;
    std::vector<std::string> oids;
};

// Why a GET for a rule's object found nothing to learn from.
std::string answer_problem(const SnmpAnswer& answer, int timeout_ms, const Language& lang)
{
    // Each of these messages has one part to fill in, so the list handed to fill_placeholders
    // holds a single text.
    const auto say = [&lang](int message, std::string part) {
        const std::vector<std::string> parts{std::move(part)};
        return fill_placeholders(lang.text(message), parts);
    };
    switch (answer.kind) {
    case SnmpAnswerKind::timeout: return say(msg::walk_timeout, std::to_string(timeout_ms));
    case SnmpAnswerKind::undecodable: return lang.text(msg::snmp_test_undecodable);
    case SnmpAnswerKind::failed: return say(msg::walk_failed, answer.error);
    // Takes the remaining kinds as a refusal by the agent; the caller never passes an answer that
    // carries a value.
    default: return say(msg::walk_refused, answer.error);
    }
}

// The objects named on the command line, each learnt from the agent (one GET) unless --type says what
// it is; nothing, with the exit code in `code`, when one cannot be.
std::optional<std::vector<AgentObject>> learn_objects(const AddRulesArgs& args, const MibDatabase& names,
                                                      const Language& lang, std::ostream& err, int& code)
{
    SnmpTarget target;
    target.address = args.agent;
    target.port = args.reach.port;
    target.version = args.reach.version_number();
    target.community = args.reach.community;
    target.retries = 0;  // one GET per object, one second's wait
    std::vector<AgentObject> objects;
    for (const std::string& text : args.oids) {
        // Objects are resolved and asked one by one, so an unknown name stops the command only
        // after the objects before it were asked. No file has been touched by then.
        const std::optional<OidArcs> arcs = resolve_oid(names, text);
        if (!arcs) {
            err << Prefix << "no MIB knows " << text << "\n";
            code = 2;
            return std::nullopt;
        }
        // With --type this is already the whole object: type and size come from the options and no
        // request is sent. An OID without a name in the MIBs gets an empty name.
        AgentObject object{numeric_oid_text(*arcs), args.type, 0, oid_name(names, *arcs).value_or(""), args.bytes};
        if (args.type.empty()) {
            // Tested only when a GET is needed, so that rules with a given --type can be added
            // even where the SNMP module is not available.
            if (const Status module = snmp_module_status(); !module) {
                err << Prefix << module.error << "\n";
                code = 1;
                return std::nullopt;
            }
            const SnmpAnswer answer = snmp_request(target, object.oid, false);
            if (answer.kind != SnmpAnswerKind::value) {
                err << Prefix << object.oid << ": " << answer_problem(answer, target.timeout_ms, lang) << "\n";
                code = 1;
                return std::nullopt;
            }
            // The answer replaces the empty type and the size of 0 set above; the numeric OID and
            // the name stay.
            object.type_name = answer.type_name;
            object.value_bytes = answer.value_bytes;
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

// Joins the addresses with commas and no spaces: 4, 5 and 6 give "4,5,6", one address stands
// alone, and an empty list gives an empty text.
std::string addresses_text(const std::vector<int>& addresses)
{
    std::string text;
    for (const int a : addresses) text += (text.empty() ? "" : ",") + std::to_string(a);
    return text;
}

// Works on tables in memory and saves only at the end, so each return before the first save leaves
// the configuration as it was. The result is the exit code: 2 for input that cannot be read, 1 for
// a step that failed, 0 when done.
int run_add_rules(const AddRulesArgs& args, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    if (!fs::is_directory(args.project_dir, ec)) {
        err << Prefix << args.project_dir << " is not a folder\n";
        return 2;
    }
    Language lang;
    Default_Language_Table(lang);
    const MibSet names = load_mib_set(builtin_mib_data_file(), default_mib_folder());
    int code = 0;
    // The agent is asked before the folder is locked, so a slow or silent agent does not keep
    // other writers of the configuration waiting.
    const std::optional<std::vector<AgentObject>> objects = learn_objects(args, names.database, lang, err, code);
    if (!objects) return code;

    // From the read to the rename: another writer of this configuration waits, so neither change is lost.
    const FolderLock lock(args.project_dir);
    const ProjectFiles files = project_files_in(args.project_dir);
    Loaded<SnmpTable> rules = Load_SNMP_File(files.SNMP_Manager);
    Loaded<PdoTables> pdo = Load_PDO_File(files.PDO);
    Loaded<SdoServerTables> sdo = Load_SDO_Server_File(files.SDO_Server);
    const auto input = std::make_unique<AnalysisInput>();
    // Read under the same lock as the three tables, so the used bytes found by the analysis belong
    // to the same state of the files as the tables the rows go into.
    Status analysed = load_analysis_input(files, *input);
    for (const std::string* error : {&rules.error, &pdo.error, &sdo.error, &analysed.error})
        if (!error->empty()) {
            err << Prefix << *error << "\n";
            return 2;
        }
    // Bytes the present configuration uses; the placing of the new rules below has to keep clear
    // of them.
    DataAreaUse used = data_area_use(analyse_configuration(*input));

    AgentSettings settings{args.agent, args.reach.version_number(), args.reach.community, args.time_ms};
    // Rules to be published must lie in the part of the data area that CAN objects can reach, so
    // the limit is chosen before placing. A position past that limit could not be given to a PDO
    // or SDO object afterwards.
    const AddedRows added = add_rules_for_objects(rules.value, *objects, settings, used,
                                                  args.publish.empty() ? Data_Area_Bytes : Can_Reachable_Bytes);
    if (added.failure) {
        err << Prefix << add_failure_text(*added.failure, lang) << "\n";
        return 1;
    }
    Publication publication;
    if (!args.publish.empty()) {
        // Needs the rows just added, since their positions decide which bytes are published. The
        // option's check admits only "pdo" and "sdo", so whatever is not "sdo" here is "pdo". Both
        // tables are passed, but only the one published to is checked and saved below.
        publication = publish_rules_on_can(rules.value, added.rows, input->image.General.CAN_Node_ID,
                                           args.publish == "sdo" ? PublishAs::sdo : PublishAs::pdo, pdo.value, sdo.value);
        if (publication.failure) {
            err << Prefix << add_failure_text(*publication.failure, lang) << "\n";
            return 1;
        }
    }
    // The checks cover the whole table, not just the new rows, so a row that already failed before
    // also stops the save. The CAN table is checked only if it was published to, and only once the
    // rules have passed.
    std::optional<CheckFailure> failure = check_snmp_rules(rules.value);
    if (!failure && args.publish == "pdo") failure = check_pdo_tables(pdo.value);
    if (!failure && args.publish == "sdo") failure = check_sdo_server_tables(sdo.value);
    if (failure) {
        err << compose(*failure, lang) << "\n" << Prefix << "nothing written\n";
        return 1;
    }
    // The SNMP table is saved first, and a CAN table only after that has succeeded. A table that
    // was not published to is not rewritten.
    Status saved = Save_SNMP_File(files.SNMP_Manager, rules.value);
    if (saved && args.publish == "pdo") saved = Save_PDO_File(files.PDO, pdo.value);
    if (saved && args.publish == "sdo") saved = Save_SDO_Server_File(files.SDO_Server, sdo.value);
    if (!saved) {
        err << Prefix << saved.error << "\n";
        return 1;
    }
    const Grid& grid = rules.value.rules;
    // Printed only after the saves, so a line on the output stands for a row that is in the file.
    // The texts are taken from the grid and show the cells as saved.
    for (const int row : added.rows)
        out << "snmp row " << row << ": " << grid.cell(row, snmp_col::oid) << " " << grid.cell(row, snmp_col::type) << " "
            << grid.cell(row, snmp_col::number_bytes) << " bytes at " << grid.cell(row, snmp_col::position) << "\n";
    for (const PublishedRow& row : publication.rows)
        out << table_key(row.table) << " row " << row.row << ": " << row.key << " bytes "
            << addresses_text(row.addresses) << "\n";
    return 0;
}

}  // namespace

CommandRun declare_add_rules(CLI::App& command)
{
    // The options keep references to these fields and fill them when the command line is parsed,
    // after this function has returned. The returned function shares ownership, so the fields are
    // still there when it runs.
    auto args = std::make_shared<AddRulesArgs>();
    command.description(
        "Add one Get rule per OID (numeric, or a name the MIBs know) to the SNMP Manager table, in its first\n"
        "free rows: the agent, Type and Num Bytes from one GET of the object (or from --type and --bytes),\n"
        "On Timer every --time ms, and a Position in bytes of the data area that no row uses. --publish pdo\n"
        "puts the new rules' bytes into transmit PDOs (the node's predefined COB-IDs first), --publish sdo into\n"
        "SDO server objects of the manufacturer area. Files are written only when the editors' checks pass;\n"
        "one line per row added. Exit status: 0 done, 1 the agent did not answer, no room, a failed check or\n"
        "a write error (nothing written), 2 a usage error or an input that cannot be read.");
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    command.add_option("OID", args->oids, "The objects to read, numeric OIDs or MIB names")->required();
    command.add_option("--agent", args->agent, "The agent's IPv4 address")->required()->type_name("IP");
    add_agent_options(command, args->reach);
    // The empty description keeps the range out of the help text; values outside it are still
    // refused.
    command.add_option("--time", args->time_ms, "The rules' timer (ms; default 1000)")
        ->check(CLI::Range(1, 100000000).description(""))
        ->type_name("MS");
    command.add_option("--publish", args->publish, "Put the new rules on the CAN bus: pdo or sdo")
        ->check(CLI::IsMember({"pdo", "sdo"}).description(""))
        ->type_name("pdo|sdo");
    CLI::Option* type = command.add_option("--type", args->type, "The rules' Type, without asking the agent: Int or String")
                            ->check(CLI::IsMember({"Int", "String"}).description(""))
                            ->type_name("T");
    CLI::Option* bytes = command.add_option("--bytes", args->bytes, "The rules' Num Bytes, with --type")
                             ->check(CLI::Range(1, 1024).description(""))
                             ->type_name("N");
    // Each option needs the other, so one alone is a usage error. learn_objects relies on this: a
    // given type always comes with a size of at least 1.
    type->needs(bytes);
    bytes->needs(type);
    return [args](std::ostream& out, std::ostream& err) { return run_add_rules(*args, out, err); };
}
