#include <filesystem>

#include "cli/commands.h"
#include "common/file_io.h"
#include "lang/language.h"
#include "lang/language_template.h"

namespace {

// A backslash, tab, LF and CR written as \\ \t \n \r, so that each slot stays on one line.
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

int cmd_language(const Args& args, std::ostream& out, std::ostream& err)
{
    std::string file;
    bool template_wanted = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--file" && i + 1 < args.size() && file.empty() && !template_wanted) {
            file = args[++i];
        } else if (args[i] == "--template" && file.empty() && !template_wanted) {
            template_wanted = true;
        } else {
            err << "velmarion-cli language: unexpected argument '" << args[i] << "'\n";
            return 2;
        }
    }
    if (template_wanted) {
        out << language_template();
        return 0;
    }
    Language lang;
    Default_Language_Table(lang);
    if (!file.empty()) {
        const Loaded<std::string> bytes = read_file(file);
        if (!bytes) {
            err << "velmarion-cli language: " << bytes.error << "\n";
            return 2;
        }
        apply_language_text(lang, bytes.value);
    }
    out << "VERSION\t" << escaped(lang.version) << "\n";
    for (int i = 0; i < Language_Size; ++i) out << i << "\t" << escaped(lang.text(i)) << "\n";
    return 0;
}
