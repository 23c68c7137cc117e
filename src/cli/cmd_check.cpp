#include <filesystem>
#include <optional>

#include "state/app_state.h"
#include "cli/commands.h"
#include "common/file_io.h"
#include "editors/checks.h"

namespace fs = std::filesystem;

namespace {

struct CheckArgs {
    std::string project_dir;
    std::string language_file;
};

std::optional<CheckArgs> parse(const Args& args, std::ostream& err)
{
    CheckArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--language" && i + 1 < args.size() && parsed.language_file.empty()) {
            parsed.language_file = args[++i];
        } else if (parsed.project_dir.empty() && !args[i].starts_with("--")) {
            parsed.project_dir = args[i];
        } else {
            err << "velmarion-cli check: unexpected argument '" << args[i] << "'\n";
            return std::nullopt;
        }
    }
    if (parsed.project_dir.empty()) {
        err << "usage: velmarion-cli check PROJECT_DIR [--language FILE]\n";
        return std::nullopt;
    }
    return parsed;
}

// What one editor makes of its file: the reader's error, or the first failed check.
struct EditorResult {
    std::string load_error;
    std::optional<CheckFailure> failure;
};

template <class T>
EditorResult load_and_check(Loaded<T> (*load)(const fs::path&), std::optional<CheckFailure> (*check)(const T&),
                            const fs::path& file)
{
    const Loaded<T> loaded = load(file);
    if (!loaded) return {loaded.error, std::nullopt};
    return {"", check(loaded.value)};
}

using EditorCheck = EditorResult (*)(const ProjectFiles& files);

// Each editor's reader and check, in the order the configuration is checked.
constexpr EditorCheck editors[] = {
    [](const ProjectFiles& f) { return load_and_check(Load_ParGen_File, check_communication_parameters, f.ParGen); },
    [](const ProjectFiles& f) { return load_and_check(Load_SNMP_File, check_snmp_rules, f.SNMP_Manager); },
    [](const ProjectFiles& f) { return load_and_check(Load_SDO_Server_File, check_sdo_server_tables, f.SDO_Server); },
    [](const ProjectFiles& f) { return load_and_check(Load_SDO_Client_File, check_sdo_client_tables, f.SDO_Client); },
    [](const ProjectFiles& f) { return load_and_check(Load_PDO_File, check_pdo_tables, f.PDO); },
};

}  // namespace

int cmd_check(const Args& args, std::ostream& out, std::ostream& err)
{
    const std::optional<CheckArgs> parsed = parse(args, err);
    if (!parsed) return 2;

    AppState app;
    std::error_code ec;
    app.project_folder = parsed->project_dir;
    if (!fs::is_directory(app.project_folder, ec)) {
        err << "velmarion-cli check: " << parsed->project_dir << " is not a folder\n";
        return 2;
    }
    Set_Files(app);

    Default_Language_Table(app.lang);
    if (!parsed->language_file.empty()) {
        const Loaded<std::string> bytes = read_file(parsed->language_file);
        if (!bytes) {
            err << "velmarion-cli check: " << bytes.error << "\n";
            return 2;
        }
        apply_language_text(app.lang, bytes.value);
    }

    for (const EditorCheck check : editors) {
        const EditorResult result = check(app.files);
        if (!result.load_error.empty()) {
            err << "velmarion-cli check: " << result.load_error << "\n";
            return 2;
        }
        if (result.failure) {
            out << compose(*result.failure, app.lang) << "\n";
            return 1;
        }
    }
    out << "OK\n";
    return 0;
}
