#include "mib/user_mibs.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <algorithm>
#include <map>
#include <system_error>

#include "common/file_io.h"

#if defined(__SANITIZE_ADDRESS__)
// net-snmp's parser allocates a fresh table of textual conventions each time it starts and never frees
// the previous one (a few kilobytes per load; the program loads once per SNMP editor). The tests load
// many times in one process, so the leak checker is told about it rather than failing on it.
extern "C" const char* __lsan_default_suppressions() { return "leak:netsnmp_init_mib_internals\n"; }
#endif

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

// The number of object definitions in a MIB text, as far as a plain count of the keywords that make one
// can tell (comments included: it only has to be of the right size).
std::size_t object_definitions(std::string_view text)
{
    std::size_t count = 0;
    for (const std::string_view keyword : {"OBJECT-TYPE", "OBJECT IDENTIFIER", "NOTIFICATION-TYPE", "OBJECT-IDENTITY"})
        for (std::size_t at = text.find(keyword); at != std::string_view::npos; at = text.find(keyword, at + 1))
            ++count;
    return count;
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

}  // namespace

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_char(char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '-'; }

std::size_t skip_blanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_blank(text[at])) ++at;
    return at;
}

// Whether `word` stands at `at`; moves past it when it does.
bool take(std::string_view text, std::size_t& at, std::string_view word)
{
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

// Whether the text gives an object identifier the value of a root alone ("::= { iso }"): net-snmp's
// parser reads past the end of its tables on that and crashes the program, so such a file is never
// given to it. A linear scan, like the one for the module name.
bool assigns_a_lone_root(std::string_view text)
{
    for (std::size_t at = text.find("::="); at != std::string_view::npos; at = text.find("::=", at + 1)) {
        std::size_t next = skip_blanks(text, at + 3);
        if (next >= text.size() || text[next] != '{') continue;
        next = skip_blanks(text, next + 1);
        const std::size_t name = next;
        while (next < text.size() && is_name_char(text[next])) ++next;
        const std::string_view word = text.substr(name, next - name);
        next = skip_blanks(text, next);
        if (next < text.size() && text[next] == '}' && (word == "iso" || word == "ccitt" || word == "joint-iso-ccitt"))
            return true;
    }
    return false;
}

}  // namespace

std::string mib_module_name(std::string_view text)
{
    std::size_t close = 0;  // the first '}' at or after the brace being looked at: found once, reused
    bool close_known = false;
    for (std::size_t at = 0; at < text.size();) {
        if (!is_name_char(text[at])) {
            ++at;
            continue;
        }
        const std::size_t run = at;
        while (at < text.size() && is_name_char(text[at])) ++at;
        std::size_t start = run;
        while (start < at && !is_letter(text[start])) ++start;
        if (start == at) continue;
        std::size_t next = skip_blanks(text, at);
        if (next == at) continue;  // the name needs a blank after it
        if (next < text.size() && text[next] == '{') {
            if (!close_known || (close != std::string_view::npos && close < next)) {
                close = text.find('}', next);
                close_known = true;
            }
            if (close == std::string_view::npos) continue;
            next = skip_blanks(text, close + 1);
        }
        if (!take(text, next, "DEFINITIONS")) continue;
        next = skip_blanks(text, next);
        if (!take(text, next, "::=")) continue;
        next = skip_blanks(text, next);
        if (take(text, next, "BEGIN")) return std::string(text.substr(start, at - start));
    }
    return {};
}

UserMibs load_user_mibs(const std::filesystem::path& folder)
{
    UserMibs result;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return result;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && !entry.path().filename().string().starts_with('.'))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) return result;

    // Each file is read here first: what cannot be read, is past the folder's limits or defines too many
    // objects never reaches the parser.
    std::vector<std::pair<std::filesystem::path, std::string>> readable;
    std::uintmax_t bytes = 0;
    std::size_t objects = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string name = files[k].filename().string();
        if (k >= Mib_Folder_File_Limit) {
            result.problems.push_back({name, {}, "not read: the folder holds more than " +
                                                     std::to_string(Mib_Folder_File_Limit) + " files"});
            continue;
        }
        const Loaded<std::string> text = read_file(files[k]);
        if (!text) {
            result.problems.push_back({name, {}, text.error});
            continue;
        }
        bytes += text.value.size();
        if (bytes > Mib_Folder_Byte_Limit) {
            result.problems.push_back({name, {}, "not read: the folder's files hold more than " +
                                                     std::to_string(Mib_Folder_Byte_Limit >> 20) + " MiB"});
            continue;
        }
        std::string module = mib_module_name(std::string_view(text.value).substr(0, 64 * 1024));
        const std::size_t defined = object_definitions(text.value);
        if (defined > Mib_File_Object_Limit) {
            result.problems.push_back({name, std::move(module), "not read: it defines more than " +
                                                                    std::to_string(Mib_File_Object_Limit) +
                                                                    " objects"});
            continue;
        }
        if (assigns_a_lone_root(text.value)) {
            result.problems.push_back({name, std::move(module), "not read: an object identifier is given the value of "
                                                                "a root alone ({ iso }), which the MIB parser cannot take"});
            continue;
        }
        // A file that defines no module never reaches the parser, so its words cost nothing there.
        if (!module.empty() && objects + defined > Mib_Folder_Object_Limit) {
            result.problems.push_back({name, std::move(module), "not read: the folder's files define more than " +
                                                                    std::to_string(Mib_Folder_Object_Limit) +
                                                                    " objects"});
            continue;
        }
        if (!module.empty()) objects += defined;
        readable.emplace_back(files[k], std::move(module));
    }
    if (readable.empty()) return result;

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
    std::ranges::stable_sort(result.problems, {}, &MibLoadProblem::file);
    return result;
}

MibSet load_mib_set(const std::filesystem::path& builtin_file, const std::filesystem::path& mib_folder)
{
    MibSet set;
    Loaded<MibDatabase> builtin = load_mib_data(builtin_file);
    set.database = std::move(builtin.value);
    if (!builtin) set.problems.push_back({builtin_file.filename().string(), {}, builtin.error});
    if (mib_folder.empty()) return set;
    UserMibs user = load_user_mibs(mib_folder);
    merge_mib_objects(set.database, std::move(user.objects));
    set.problems.insert(set.problems.end(), user.problems.begin(), user.problems.end());
    return set;
}
