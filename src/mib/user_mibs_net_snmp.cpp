// velmarion_snmp_module, its MIB parser: the user's MIB files read with net-snmp's parser, loaded by
// user_mibs.cpp when a folder holds files to read.
#include "mib/mib_parser_module.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <algorithm>
#include <map>

std::mutex& net_snmp_mib_lock()
{
    static std::mutex lock;
    return lock;
}

namespace {

// What net-snmp logs while one file is read.
std::string* current_messages = nullptr;

int collect_message(int /*major*/, int /*minor*/, void* server_argument, void* /*client_argument*/)
{
    const auto* message = static_cast<const snmp_log_message*>(server_argument);
    if (current_messages && message && message->msg) {
        std::string line = message->msg;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // Where net-snmp looked is the folder itself; every file's message would repeat it.
        if (!line.empty() && !line.starts_with("MIB search path")) {
            if (!current_messages->empty()) *current_messages += '\n';
            *current_messages += line;
        }
    }
    return 0;
}

std::string base_of(int type)
{
    switch (type) {
    case TYPE_OBJID: return "OBJECT IDENTIFIER";
    case TYPE_OCTETSTR: return "OCTET STRING";
    case TYPE_INTEGER: return "INTEGER";
    case TYPE_NETADDR: return "NetworkAddress";
    case TYPE_IPADDR: return "IpAddress";
    case TYPE_COUNTER: return "Counter32";
    case TYPE_GAUGE: return "Gauge32";
    case TYPE_TIMETICKS: return "TimeTicks";
    case TYPE_OPAQUE: return "Opaque";
    case TYPE_COUNTER64: return "Counter64";
    case TYPE_BITSTRING: return "BITS";
    case TYPE_UINTEGER: return "UInteger32";
    case TYPE_UNSIGNED32: return "Unsigned32";
    case TYPE_INTEGER32: return "Integer32";
    default: return {};
    }
}

std::string access_of(int access)
{
    switch (access) {
    case MIB_ACCESS_READONLY: return "read-only";
    case MIB_ACCESS_READWRITE: return "read-write";
    case MIB_ACCESS_WRITEONLY: return "write-only";
    case MIB_ACCESS_NOACCESS: return "not-accessible";
    case MIB_ACCESS_NOTIFY: return "accessible-for-notify";
    case MIB_ACCESS_CREATE: return "read-create";
    default: return {};
    }
}

bool is_row(const tree* node) { return node && (node->indexes || node->augments); }

MibKind kind_of(const tree* node)
{
    if (is_row(node)) return MibKind::row;
    if (is_row(node->parent)) return MibKind::column;
    for (const tree* child = node->child_list; child; child = child->next_peer)
        if (is_row(child)) return MibKind::table;
    if (node->type > TYPE_OTHER && node->type <= TYPE_SIMPLE_LAST) return MibKind::scalar;
    return MibKind::node;
}

void collect_objects(const tree* node, OidArcs& oid, const std::map<int, std::string>& modules,
                     std::vector<MibObject>& objects)
{
    for (; node; node = node->next_peer) {
        oid.push_back(static_cast<std::uint32_t>(node->subid));
        const auto module = modules.find(node->modid);
        if (module != modules.end() && node->label) {
            MibObject object;
            object.module = module->second;
            object.name = node->label;
            object.oid = oid;
            object.kind = kind_of(node);
            if (object.kind == MibKind::scalar || object.kind == MibKind::column) {
                object.base = base_of(node->type);
                const char* convention = node->tc_index >= 0 ? get_tc_descriptor(node->tc_index) : nullptr;
                object.syntax = convention ? convention : object.base;
                object.access = access_of(node->access);
            }
            if (node->description) object.description = node->description;
            objects.push_back(std::move(object));
        }
        collect_objects(node->child_list, oid, modules, objects);
        oid.pop_back();
    }
}

void read_mibs(const std::filesystem::path& folder, const std::vector<MibFileToRead>& readable, UserMibs& result)
{
    const std::lock_guard guard(net_snmp_mib_lock());
    // A fresh tree each time, with nothing but the roots: net-snmp's default MIB folders and files
    // (and the MIBS/MIBDIRS environment) are never consulted because init_mib is not called.
    shutdown_mib();
    netsnmp_init_mib_internals();
    netsnmp_set_mib_directory(folder.c_str());
    snmp_set_save_descriptions(1);
    snmp_set_mib_errors(1);
    snmp_set_mib_warnings(0);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_REPLACE, 0);
    std::string messages;
    current_messages = &messages;
    snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, collect_message, nullptr);
    netsnmp_log_handler* handler = netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_DEBUG);
    add_mibdir(folder.c_str());
    messages.clear();  // the folder's index is not about any one file

    std::map<int, std::string> good_modules;
    for (const auto& [file, module] : readable) {
        messages.clear();
        // A module an earlier file imported is read already; reading it again would only repeat it.
        int modid = module.empty() ? -1 : which_module(module.c_str());
        const tree* read = nullptr;
        // A file that defines no module is no MIB: the parser is not given it.
        if (!module.empty() && (modid < 0 || !find_module(modid) || find_module(modid)->no_imports < 0))
            read = read_mib(file.c_str());
        modid = module.empty() ? -1 : which_module(module.c_str());
        const bool failed = !messages.empty() || (!read && modid < 0) || module.empty();
        if (failed) {
            std::string reason = messages;
            if (reason.empty()) reason = module.empty() ? "no MODULE DEFINITIONS found" : "not read";
            result.problems.push_back({file.filename().string(), module, std::move(reason)});
        } else if (modid >= 0) {
            good_modules[modid] = module;
        }
    }
    current_messages = nullptr;
    if (handler) netsnmp_remove_loghandler(handler);
    snmp_unregister_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, collect_message, nullptr, 0);

    OidArcs oid;
    collect_objects(get_tree_head(), oid, good_modules, result.objects);
    shutdown_mib();
}

constexpr MibParserModule table{.read_mibs = read_mibs};

}  // namespace

const void* mib_parser_table(std::uint32_t interface)
{
    return interface == MibParserModule::interface ? &table : nullptr;
}
