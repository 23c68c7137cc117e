#include "state/app_state.h"

#include <pugixml.hpp>

#include <charconv>

#include "common/names.h"
#include "common/file_io.h"
#include "common/xml_io.h"

namespace fs = std::filesystem;

// Also resets settings_folder to the data folder, so a caller with a separate settings folder must
// set it after this call. create_directory makes one level only, so the data folder itself has to
// exist already; otherwise the working folders are not created and the error is dropped.
void make_working_folders(AppState& app, const fs::path& program_folder, const fs::path& data_folder)
{
    app.program_folder = program_folder;
    app.data_folder = data_folder.empty() ? program_folder : data_folder;
    app.master_folder = app.data_folder / "MASTER";
    app.projects_folder = app.data_folder / "PROJECTS";
    app.language_folder = app.data_folder / "LANGUAGE";
    app.settings_folder = app.data_folder;
    for (const fs::path* folder : {&app.master_folder, &app.projects_folder, &app.language_folder}) {
        std::error_code ec;
        if (!fs::exists(*folder, ec)) fs::create_directory(*folder, ec);
    }
}

// Has to run again whenever project_folder changes: reopen_configuration sets the folder but
// leaves files as they were.
void Set_Files(AppState& app)
{
    app.files = project_files_in(app.project_folder);
}

fs::path settings_file(const fs::path& program_folder) { return program_folder / "Velmarion.xml"; }

namespace {

// Returns a reference into `app`, valid only while that member is left unchanged.
const fs::path& settings_folder_of(const AppState& app)
{
    if (!app.settings_folder.empty()) return app.settings_folder;
    return app.data_folder.empty() ? app.program_folder : app.data_folder;
}

}  // namespace

fs::path settings_file_to_read(const AppState& app)
{
    const fs::path current = settings_file(settings_folder_of(app));
    const fs::path earlier = settings_file(app.data_folder.empty() ? app.program_folder : app.data_folder);
    // symlink_status looks at the link itself, so a dangling link in the settings folder counts as
    // present and the earlier file is not chosen.
    std::error_code ec;
    // Kept where it was rather than moved, so that nothing is lost; the next save goes to the settings folder.
    if (!fs::exists(fs::symlink_status(current, ec)) && fs::exists(fs::symlink_status(earlier, ec))) return earlier;
    return current;
}

namespace {

// The value elements of the settings file, in the order they are written.
struct TextSetting {
    const char* parent;
    const char* element;
    std::string Settings::*value;
};
constexpr TextSetting text_settings[] = {
    {"lastproj", "projectname", &Settings::projectname},
    {"lastipadd", "ipaddress", &Settings::ipaddress},
    {"lastlang", "language", &Settings::language},
};
struct FlagSetting {
    const char* element;
    bool Settings::*value;
};
constexpr const char* flags_parent = "lastinternet";
constexpr FlagSetting flag_settings[] = {
    {"enable_internet", &Settings::enable_internet},
    {"enable_update", &Settings::enable_update},
    {"enable_jump_field_tables", &Settings::enable_jump_field_tables},
    {"Double_Click_Auto_Size", &Settings::Double_Click_Auto_Size},
};

// The text of a value element only when its content is plain text (or nothing at all).
bool plain_text(const pugi::xml_node element, std::string& text)
{
    // A missing element returns false and leaves the caller's default in place, whereas an empty
    // one returns true with an empty text: an empty language element replaces "English" by an
    // empty name.
    if (!element) return false;
    text.clear();
    for (const pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) return false;
        text += child.value();
    }
    return true;
}

// The sizes the user gave windows: <windowsizes><window name="..." width="..." height="..."/>...,
// after everything else, so that a reader that does not know them finds all it looks for as before.
constexpr const char* window_sizes_parent = "windowsizes";

std::optional<int> window_side(const pugi::xml_attribute attribute)
{
    const std::string_view text = attribute.value();
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!attribute || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void read_window_sizes(const pugi::xml_node parent, Settings& settings)
{
    for (const pugi::xml_node window : parent.children("window")) {
        const std::optional<int> width = window_side(window.attribute("width"));
        const std::optional<int> height = window_side(window.attribute("height"));
        const std::string_view name = window.attribute("name").value();
        if (width && height && !name.empty()) keep_window_size(settings, name, {*width, *height});
    }
}

void write_window_sizes(pugi::xml_node root, const Settings& settings)
{
    if (settings.window_sizes.empty()) return;
    pugi::xml_node parent = root.append_child(window_sizes_parent);
    for (const auto& [name, size] : settings.window_sizes) {
        pugi::xml_node window = parent.append_child("window");
        window.append_attribute("name").set_value(name.c_str());
        window.append_attribute("width").set_value(size.width);
        window.append_attribute("height").set_value(size.height);
    }
}

}  // namespace

std::optional<WindowSize> kept_window_size(const Settings& settings, std::string_view window)
{
    const auto found = settings.window_sizes.find(window);
    if (found == settings.window_sizes.end()) return std::nullopt;
    return found->second;
}

bool keep_window_size(Settings& settings, std::string_view window, WindowSize size)
{
    const auto fits = [](int side) { return side >= 1 && side <= Max_Window_Side; };
    if (window.empty() || !fits(size.width) || !fits(size.height)) return false;
    settings.window_sizes.insert_or_assign(std::string(window), size);
    return true;
}

Loaded<Settings> read_settings(const fs::path& file)
{
    Loaded<Settings> result;
    std::error_code ec;
    if (!fs::exists(file, ec) && !ec) return result;  // no settings yet: the defaults
    pugi::xml_document doc;
    if (Status status = load_xml_file(doc, file); !status) {
        result.error = std::move(status.error);
        return result;
    }
    const pugi::xml_node root = doc.first_child();
    for (const TextSetting& s : text_settings) {
        std::string text;
        if (plain_text(root.child(s.parent).child(s.element), text)) result.value.*s.value = text;
    }
    for (const FlagSetting& f : flag_settings) {
        std::string text;
        result.value.*f.value = plain_text(root.child(flags_parent).child(f.element), text) && text == "1";
    }
    read_window_sizes(root.child(window_sizes_parent), result.value);
    return result;
}

std::string settings_text(const Settings& settings)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    for (const TextSetting& s : text_settings)
        root.append_child(s.parent).append_child(s.element).text().set((settings.*s.value).c_str());
    pugi::xml_node flags = root.append_child(flags_parent);
    for (const FlagSetting& f : flag_settings)
        flags.append_child(f.element).text().set(settings.*f.value ? "1" : "0");
    write_window_sizes(root, settings);
    return xml_to_text(doc);
}

Status Save_Setting(const AppState& app)
{
    const fs::path& folder = settings_folder_of(app);
    if (folder != app.program_folder) {
        std::error_code ec;
        // The user's configuration folder may not exist yet; a failure shows in the write's error.
        fs::create_directories(folder, ec);
    }
    return write_file_atomically(settings_file(folder), settings_text(app.settings));
}

bool update_timer_enabled(const Settings& settings)
{
    return settings.enable_internet && settings.enable_update;
}

void reopen_configuration(AppState& app)
{
    // Cleared first, so that each early return leaves no configuration active.
    app.project_folder.clear();
    const std::string& name = app.settings.projectname;
    if (name.empty() || !is_single_folder_name(name)) return;
    std::error_code ec;
    // The name is checked before this join because an absolute path on the right of / would
    // replace projects_folder altogether.
    const fs::path folder = app.projects_folder / name;
    if (fs::is_directory(folder, ec)) app.project_folder = folder;
}

std::string start_up(AppState& app, const fs::path& program_folder, const fs::path& data_folder,
                     const fs::path& settings_folder)
{
    make_working_folders(app, program_folder, data_folder);
    if (!settings_folder.empty()) app.settings_folder = settings_folder;
    Loaded<Settings> settings = read_settings(settings_file_to_read(app));
    // Only the value is moved out, so the error is still there to return at the end.
    app.settings = std::move(settings.value);
    Load_Language(app.lang, app.settings.language, app.language_folder);
    reopen_configuration(app);
    Set_Files(app);
    app.row_copy_buffer.clear();
    return settings.error;
}
