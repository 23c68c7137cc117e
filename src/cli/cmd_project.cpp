// project: list, rename, copy, delete, export and import configurations of the data folder the windows use.
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/file_io.h"
#include "lang/language.h"
#include "project/project_archive.h"
#include "project/project_manager.h"
#include "state/app_state.h"
#include "state/data_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Prefix = "velmarion-cli project: ";

// One set of values serves all the actions, because exactly one of them runs. `name` is the
// configuration acted on, except for import, where it names the new one and may be empty.
struct ProjectArgs {
    std::string data;  // empty: the data folder of the windows
    std::string name;
    std::string other;  // the new name, or the archive
};

// The state of the windows for the data folder in use: its projects folder and its settings.
// `settings_error`, when given, receives why the settings file could not be read (empty when it was, or
// when there is none).
AppState data_state(const ProjectArgs& args, std::string* settings_error = nullptr)
{
    AppState app;
    if (!args.data.empty()) {
        // A folder given with --data serves for both data and settings. It is made absolute, so
        // the paths built on it do not depend on the working directory later.
        app.data_folder = app.settings_folder = fs::absolute(args.data);
    } else {
        app.program_folder = running_program_folder();
        const DataFolders folders = find_data_folders(app.program_folder);
        app.data_folder = folders.data;
        app.settings_folder = folders.settings;
    }
    app.projects_folder = app.data_folder / "PROJECTS";
    // This call and the reopening below take the whole state, so the folders have to be filled in
    // before the first and the settings before the second.
    Loaded<Settings> settings = read_settings(settings_file_to_read(app));
    // List, copy, export and import pass no pointer: they leave the settings file alone, so an
    // unreadable one does not stop them.
    if (settings_error) *settings_error = settings.error;
    app.settings = std::move(settings.value);
    reopen_configuration(app);
    return app;
}

// A rename or deletion must keep the settings naming the active configuration: with a settings file that
// cannot be read, which one is active is unknown, so nothing is changed.
bool settings_readable(const std::string& settings_error, std::ostream& err)
{
    // An empty text is the only sign of success, whether the file was read or does not exist.
    if (settings_error.empty()) return true;
    err << Prefix << "the settings file cannot be read (" << settings_error
        << "); repair or remove it first, nothing was changed\n";
    return false;
}

// Words a failed change for the user from its outcome and its error. With both a message and an
// error the result is "message: error"; with one of them, that one alone.
std::string outcome_text(const ProjectChange& change)
{
    Language lang;
    Default_Language_Table(lang);
    // A failure with a reason of its own (a full disk, an archive refused) is not about the name.
    if (change.outcome == CreateOutcome::cannot_create && !change.error.empty()) return change.error;
    // A negative number means that the outcome has no message in the language table, so it must
    // not be used as an index.
    const int message = message_of(change.outcome);
    std::string text = message >= 0 ? lang.text(message) : std::string();
    if (!change.error.empty()) text += (text.empty() ? "" : ": ") + change.error;
    return text;
}

// Keeps the settings naming the active configuration after it was renamed or deleted.
int follow(AppState& app, const std::string& from, const std::string& to, std::ostream& err)
{
    // False means that the settings did not need to change; the file is then not rewritten.
    if (!follow_configuration_change(app, from, to)) return 0;
    if (const Status saved = Save_Setting(app); !saved) {
        err << Prefix << saved.error << "\n";
        return 1;
    }
    return 0;
}

int run_list(const ProjectArgs& args, std::ostream& out)
{
    const AppState app = data_state(args);
    std::vector<std::string> names = list_configurations(app.projects_folder);
    // Sorted here, so the output does not depend on the order in which the names were found. The
    // comparison is by byte value: "Zeta" comes before "alpha".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) out << name << "\n";
    return 0;
}

// The settings are checked before the rename and followed after it. Swapping the steps could leave
// the settings naming a configuration that no longer exists under that name.
int run_rename(const ProjectArgs& args, std::ostream& out, std::ostream& err)
{
    std::string settings_error;
    AppState app = data_state(args, &settings_error);
    if (!settings_readable(settings_error, err)) return 1;
    const ProjectChange renamed = rename_configuration(app.projects_folder, args.name, args.other);
    if (!renamed) {
        err << Prefix << outcome_text(renamed) << "\n";
        return 1;
    }
    out << "renamed " << args.name << " to " << args.other << "\n";
    return follow(app, args.name, args.other, err);
}

// Copying leaves the source and its name in place, so the settings need neither the check nor the
// follow-up that rename and delete have.
int run_copy(const ProjectArgs& args, std::ostream& out, std::ostream& err)
{
    const AppState app = data_state(args);
    const ProjectChange copied = copy_configuration(app.projects_folder, args.name, args.other);
    if (!copied) {
        err << Prefix << outcome_text(copied) << "\n";
        return 1;
    }
    out << "copied " << args.name << " to " << args.other << "\n";
    return 0;
}

int run_delete(const ProjectArgs& args, std::ostream& out, std::ostream& err)
{
    std::string settings_error;
    AppState app = data_state(args, &settings_error);
    if (!settings_readable(settings_error, err)) return 1;
    const Loaded<DeleteOutcome> deleted = delete_configuration(app.projects_folder, args.name, process_environment());
    if (!deleted) {
        err << Prefix << deleted.error << "\n";
        return 1;
    }
    // The wording tells the user which of the two happened, as only a configuration in the trash
    // can be brought back from there.
    out << (deleted.value == DeleteOutcome::trashed ? "moved to the trash: " : "deleted: ") << args.name << "\n";
    // The empty new name tells the follow-up that the configuration has no successor.
    return follow(app, args.name, {}, err);
}

// The archive into standard output: made in a temporary folder (the archive library writes only files),
// then copied out.
int export_to_standard_output(const AppState& app, const ProjectArgs& args, std::ostream& out, std::ostream& err)
{
    std::string folder = (fs::temp_directory_path() / "velmarion-export-XXXXXX").string();
    // mkdtemp replaces the six X in the string's own buffer, so afterwards `folder` holds the path
    // of the folder created. That is why the path is kept in a modifiable string and not in a path
    // object.
    if (!::mkdtemp(folder.data())) {
        err << Prefix << folder << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    const fs::path archive = fs::path(folder) / "archive.zip";
    const Status exported = export_configuration(app.projects_folder, args.name, archive);
    // The archive is read only after a successful export. Otherwise an empty placeholder is used,
    // and the test below picks the export's error rather than the placeholder's.
    const Loaded<std::string> bytes = exported ? read_file(archive) : Loaded<std::string>{};
    std::error_code ignored;
    // By now the bytes are in memory, so the folder can go before the results are examined;
    // success and failure both pass through here. With the error code given, a failed removal does
    // not throw and does not spoil the export.
    fs::remove_all(folder, ignored);
    if (!exported || !bytes) {
        err << Prefix << (exported ? bytes.error : exported.error) << "\n";
        return 1;
    }
    // Written with an explicit length, because a zip archive contains zero bytes. Nothing reaches
    // `out` before the whole archive is there.
    out.write(bytes.value.data(), static_cast<std::streamsize>(bytes.value.size()));
    return 0;
}

int run_export(const ProjectArgs& args, std::ostream& out, std::ostream& err)
{
    const AppState app = data_state(args);
    if (is_standard_output(args.other)) return export_to_standard_output(app, args, out, err);
    if (const Status exported = export_configuration(app.projects_folder, args.name, args.other); !exported) {
        err << Prefix << exported.error << "\n";
        return 1;
    }
    // The notice goes to `err`, as in the eds command, and `out` stays reserved for the archive
    // itself.
    err << "wrote " << args.other << "\n";
    return 0;
}

// The checks go from the input to the work: a missing or unreadable archive ends with 2, while a
// missing module, an archive giving no usable name or a refused import ends with 1. Nothing is
// created until they have passed.
int run_import(const ProjectArgs& args, std::ostream& out, std::ostream& err)
{
    const AppState app = data_state(args);
    std::error_code ec;
    if (!fs::is_regular_file(args.other, ec)) {
        err << Prefix << args.other << " is not a file\n";
        return 2;
    }
    // A missing archive module is no fault of the input.
    if (const Status module = archive_module_status(); !module) {
        err << Prefix << module.error << "\n";
        return 1;
    }
    // An archive that cannot be read at all is an input error, as for every command.
    if (const Status readable = archive_is_readable(args.other); !readable) {
        err << Prefix << readable.error << "\n";
        return 2;
    }
    std::string name = args.name;
    // Without NAME on the command line the archive has to supply it; a NAME that was given is used
    // without asking the archive.
    if (name.empty()) {
        const Loaded<std::string> proposed = archive_configuration_name(args.other);
        if (!proposed) {
            err << Prefix << proposed.error << "\n";
            return 1;
        }
        name = proposed.value;
    }
    // A new data folder may have no PROJECTS/ yet. A folder that already exists is no error for
    // create_directories.
    fs::create_directories(app.projects_folder, ec);
    const ProjectChange imported = import_configuration(app.projects_folder, args.other, name);
    if (!imported) {
        // The name is part of the message because the user may not have typed it: it can come from
        // the archive.
        err << Prefix << name << ": " << outcome_text(imported) << "\n";
        return 1;
    }
    out << "imported " << name << "\n";
    return 0;
}

// Returns the subcommand, which `command` owns, so that the caller can add its arguments and later
// ask whether it was the one parsed.
CLI::App* add_action(CLI::App& command, const char* name, const char* description, ProjectArgs&)
{
    CLI::App* action = command.add_subcommand(name, description);
    // --data belongs to `project` and may follow the action too.
    action->fallthrough();
    return action;
}

}  // namespace

CommandRun declare_project(CLI::App& command)
{
    auto args = std::make_shared<ProjectArgs>();
    command.description(
        "Manage the configurations in PROJECTS/ of the data folder the windows use. New names follow the\n"
        "rules of New Configuration. Renaming or deleting the active configuration updates the settings.\n"
        "Exit status: 0 done, 1 refused or failed, 2 a usage error or an input that cannot be read.");
    // Exactly one action must be given. The choice at the end of this function depends on it.
    command.require_subcommand(1);
    command.add_option("--data", args->data,
                       "The data folder holding PROJECTS/ and the settings file (default: the windows' one)")
        ->type_name("DIR");
    CLI::App* list = add_action(command, "list", "Print the names of the configurations, one per line.", *args);
    CLI::App* rename = add_action(command, "rename", "Rename the configuration OLD to NEW.", *args);
    rename->add_option("OLD", args->name, "The configuration to rename")->required();
    rename->add_option("NEW", args->other, "Its new name")->required();
    CLI::App* copy = add_action(command, "copy", "Duplicate the configuration FROM as TO.", *args);
    copy->add_option("FROM", args->name, "The configuration to copy")->required();
    copy->add_option("TO", args->other, "The name of the copy")->required();
    CLI::App* remove =
        add_action(command, "delete", "Move the configuration NAME to the trash (or delete it when there is none).",
                   *args);
    remove->add_option("NAME", args->name, "The configuration to delete")->required();
    CLI::App* exporting = add_action(command, "export", "Write the configuration NAME as one .zip FILE.", *args);
    exporting->add_option("NAME", args->name, "The configuration to export")->required();
    exporting->add_option("FILE", args->other, "The .zip file to write")->required();
    CLI::App* importing = add_action(
        command, "import",
        "Unpack a .zip FILE as a new configuration, named NAME or after the archive. Links, absolute paths,\n"
        "'..' and archives over 64 MiB are refused; nothing is written outside the new folder.",
        *args);
    importing->add_option("FILE", args->other, "The .zip file to read")->required();
    // Not required, unlike the other arguments: left out, it stays empty and run_import takes the
    // name from the archive.
    importing->add_option("NAME", args->name, "The name of the new configuration");
    // The copies captured are the shared arguments and bare pointers to the subcommands, so the
    // returned function is valid only while `command` exists.
    return [=](std::ostream& out, std::ostream& err) {
        if (list->parsed()) return run_list(*args, out);
        if (rename->parsed()) return run_rename(*args, out, err);
        if (copy->parsed()) return run_copy(*args, out, err);
        if (remove->parsed()) return run_delete(*args, out, err);
        if (exporting->parsed()) return run_export(*args, out, err);
        // No test is needed: one action was required, and the five others have been ruled out.
        return run_import(*args, out, err);
    };
}
