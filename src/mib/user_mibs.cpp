#include "mib/user_mibs.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "common/file_io.h"
#include "common/module_loader.h"
#include "mib/mib_parser_module.h"

#if defined(__SANITIZE_ADDRESS__)
// net-snmp's parser allocates a fresh table of textual conventions each time it starts and never frees
// the previous one (a few kilobytes per load; the program loads once per SNMP editor). The tests load
// many times in one process, so the leak checker is told about it rather than failing on it.
extern "C" const char* __lsan_default_suppressions() { return "leak:netsnmp_init_mib_internals\n"; }
#endif

namespace {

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
    std::vector<MibFileToRead> readable;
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

    const Loaded<const MibParserModule*>& parser = module_table<MibParserModule>(Snmp_Module_File);
    if (parser) {
        parser.value->read_mibs(folder, readable, result);
    } else {
        for (const auto& [file, module] : readable) result.problems.push_back({file.filename().string(), module, parser.error});
    }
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
