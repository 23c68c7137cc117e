// lint and memory-map: the configuration analysis on the command line.
#include <filesystem>
#include <algorithm>
#include <memory>
#include <optional>

#include "analysis/analysis.h"
#include "cli/commands.h"

namespace fs = std::filesystem;

namespace {

struct AnalysisArgs {
    std::string project_dir;
    std::string format;  // "", "--json" or "--csv"
};

std::optional<AnalysisArgs> parse(const char* command, const Args& args, std::initializer_list<std::string_view> formats,
                                  const char* usage, std::ostream& err)
{
    AnalysisArgs parsed;
    bool past_options = false;
    for (const std::string& arg : args) {
        const bool is_format = !past_options && std::ranges::find(formats, arg) != formats.end();
        if (is_format && parsed.format.empty()) {
            parsed.format = arg;
        } else if (!past_options && arg == "--") {
            past_options = true;
        } else if (parsed.project_dir.empty() && (past_options || !arg.starts_with("-"))) {
            parsed.project_dir = arg;
        } else {
            err << "velmarion-cli " << command << ": unexpected argument '" << arg << "'\n";
            err << "usage: velmarion-cli " << usage << "\n";
            return std::nullopt;
        }
    }
    if (parsed.project_dir.empty()) {
        err << "usage: velmarion-cli " << usage << "\n";
        return std::nullopt;
    }
    return parsed;
}

// The analysis of the configuration in `project_dir`, or nothing after telling `err` why not.
std::optional<ConfigurationAnalysis> analyse(const char* command, const std::string& project_dir, std::ostream& err)
{
    std::error_code ec;
    if (!fs::is_directory(project_dir, ec)) {
        err << "velmarion-cli " << command << ": " << project_dir << " is not a folder\n";
        return std::nullopt;
    }
    auto input = std::make_unique<AnalysisInput>();
    if (const Status loaded = load_analysis_input(project_files_in(project_dir), *input); !loaded) {
        err << "velmarion-cli " << command << ": " << loaded.error << "\n";
        return std::nullopt;
    }
    return analyse_configuration(*input);
}

}  // namespace

int cmd_lint(const Args& args, std::ostream& out, std::ostream& err)
{
    const auto parsed = parse("lint", args, {"--json"}, "lint PROJECT_DIR [--json]", err);
    if (!parsed) return 2;
    const std::optional<ConfigurationAnalysis> analysis = analyse("lint", parsed->project_dir, err);
    if (!analysis) return 2;
    Language english;
    Default_Language_Table(english);
    out << (parsed->format == "--json" ? findings_json(*analysis, english) : findings_text(*analysis, english));
    return analysis->warning_count() > 0 ? 1 : 0;
}

int cmd_memory_map(const Args& args, std::ostream& out, std::ostream& err)
{
    const auto parsed = parse("memory-map", args, {"--json", "--csv"}, "memory-map PROJECT_DIR [--json | --csv]", err);
    if (!parsed) return 2;
    const std::optional<ConfigurationAnalysis> analysis = analyse("memory-map", parsed->project_dir, err);
    if (!analysis) return 2;
    if (parsed->format == "--json") out << memory_map_json(*analysis);
    else if (parsed->format == "--csv") out << memory_map_csv(*analysis);
    else out << memory_map_text(*analysis);
    return 0;
}
