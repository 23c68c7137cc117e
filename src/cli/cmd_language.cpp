/*
 * Prints the language table, one numbered slot per line, or a template file for translators. The
 * table starts from the built-in texts, a language file may be applied over them, and the result
 * is escaped so that line breaks inside a text do not break the listing.
 */
#include <filesystem>
#include <memory>

#include <CLI/CLI.hpp>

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
        // The backslash itself has to be doubled, or the output would be ambiguous: a real tab
        // prints as \t, while a backslash followed by the letter t prints as \\t.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

struct LanguageArgs {
    std::string file;
    bool template_wanted = false;
};

int run_language(const LanguageArgs& args, std::ostream& out, std::ostream& err)
{
    // The template comes from the built-in texts alone, so this returns before a table is set up
    // or a file is read.
    if (args.template_wanted) {
        out << language_template();
        return 0;
    }
    Language lang;
    Default_Language_Table(lang);
    if (!args.file.empty()) {
        const Loaded<std::string> bytes = read_file(args.file);
        if (!bytes) {
            err << "velmarion-cli language: " << bytes.error << "\n";
            return 2;
        }
        // Applied after the defaults, so a built-in text stays where the file gives no
        // replacement.
        apply_language_text(lang, bytes.value);
    }
    out << "VERSION\t" << escaped(lang.version) << "\n";
    // The number before the tab is the slot's index from 0, the same index that lang.text takes.
    for (int i = 0; i < Language_Size; ++i) out << i << "\t" << escaped(lang.text(i)) << "\n";
    return 0;
}

}  // namespace

CommandRun declare_language(CLI::App& command)
{
    auto args = std::make_shared<LanguageArgs>();
    command.description(
        "Print the language table: built-in texts, then FILE applied over them.\n"
        "--template prints a language file of the built-in texts, for translators.");
    CLI::Option* file =
        command.add_option("--file", args->file, "The language file to apply")->type_name("FILE");
    // --template together with --file is a usage error, so a file name is not silently ignored by
    // the early return in run_language.
    command.add_flag("--template", args->template_wanted, "Print a language file of the built-in texts")
        ->excludes(file);
    return [args](std::ostream& out, std::ostream& err) { return run_language(*args, out, err); };
}
