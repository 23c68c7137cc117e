/*
 * Checks where the program keeps its data and its settings, and that nothing lands in the wrong
 * folder. The folders are chosen from a marker file beside the executable and from the XDG and
 * HOME values; the data folder is then filled with the shipped language files, and start-up and
 * saving work on the chosen places. The `InstalledCopy` tests share a temporary tree with the
 * executable's folder `opt` and the user's `home`. Tests that choose the folders from fixed values
 * and then start the program call `prepare_data_folder` before `start_up`.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "state/app_state.h"
#include "state/data_folder.h"
#include "support/temp_dir.h"
#include "update/update_command.h"

namespace {

namespace fs = std::filesystem;

struct ChoiceCase {
    const char* what;
    bool portable;
    // An empty string stands for a variable that is not set.
    UserEnvironment environment;  // XDG_DATA_HOME, XDG_CONFIG_HOME, HOME
    // The data folder comes first, then the settings folder.
    DataFolders expected;
};

// Each folder falls back by itself: with "/data", no config value and HOME "/home/u", the data
// goes to "/data/velmarion" and the settings to "/home/u/.config/velmarion". A relative HOME
// counts as none. The paths are only names here; the test creates none of them.
TEST(ChooseDataFolders, MarkerDecidesAndTheEnvironmentPlacesAnInstalledCopy)
{
    const ChoiceCase cases[] = {
        // A portable copy keeps everything beside the executable, whatever the environment says.
        {"marker, XDG values set", true, {"/data", "/config", "/home/u"}, {"/opt/v", "/opt/v"}},
        {"marker, nothing set", true, {"", "", ""}, {"/opt/v", "/opt/v"}},
        // An installed copy: the XDG values first.
        {"no marker, both XDG values set", false, {"/data", "/config", "/home/u"},
         {"/data/velmarion", "/config/velmarion"}},
        {"no marker, both unset: HOME's defaults", false, {"", "", "/home/u"},
         {"/home/u/.local/share/velmarion", "/home/u/.config/velmarion"}},
        {"only XDG_DATA_HOME set", false, {"/data", "", "/home/u"},
         {"/data/velmarion", "/home/u/.config/velmarion"}},
        {"only XDG_CONFIG_HOME set", false, {"", "/config", "/home/u"},
         {"/home/u/.local/share/velmarion", "/config/velmarion"}},
        // Relative values would depend on the folder the program starts in: ignored.
        {"relative XDG values", false, {"data", "config", "/home/u"},
         {"/home/u/.local/share/velmarion", "/home/u/.config/velmarion"}},
        {"relative HOME, absolute XDG values", false, {"/data", "/config", "home"},
         {"/data/velmarion", "/config/velmarion"}},
        {"relative HOME, only XDG_DATA_HOME: settings beside the data", false, {"/data", "", "home"},
         {"/data/velmarion", "/data/velmarion"}},
        // No home anywhere: the program folder after all.
        {"nothing usable", false, {"", "", ""}, {"/opt/v", "/opt/v"}},
        {"relative everything", false, {"data", "config", "home"}, {"/opt/v", "/opt/v"}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DataFolders chosen = choose_data_folders("/opt/v", c.environment, c.portable);
        EXPECT_EQ(chosen.data, c.expected.data);
        EXPECT_EQ(chosen.settings, c.expected.settings);
    }
}

// A file of exactly this name makes a copy portable, even an empty one or one reached through a
// link. Whether the folder can be written does not matter, as the first case shows.
TEST(IsPortableCopy, OnlyAMarkerFileCounts)
{
    struct MarkerCase {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing. Each
        // puts its marker, or something like it, into the folder it is given.
        void (*make)(const TempDir& dir);
        bool portable;
    };
    const MarkerCase cases[] = {
        {"no marker, though the folder is writable", [](const TempDir&) {}, false},
        {"an empty marker file", [](const TempDir& d) { d.write("velmarion.portable", ""); }, true},
        {"a link to a marker file",
         [](const TempDir& d) { fs::create_symlink(d.write("elsewhere/marker", "x"), d / "velmarion.portable"); },
         true},
        {"a folder of the marker's name", [](const TempDir& d) { fs::create_directory(d / "velmarion.portable"); },
         false},
        {"a marker of another spelling", [](const TempDir& d) { d.write("Velmarion.portable", ""); }, false},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that a marker from an earlier one cannot decide the next.
        const TempDir dir;
        c.make(dir);
        EXPECT_EQ(is_portable_copy(dir.path()), c.portable);
    }
    // A folder that does not exist gives false, not an exception.
    EXPECT_FALSE(is_portable_copy("/nonexistent/velmarion"));
}

// An executable folder with shipped language files, and a user's home beside it.
class InstalledCopy : public testing::Test {
protected:
    void SetUp() override
    {
        // The version line and the text are found again after start-up as `lang.version` "2" and
        // `lang.text(0)` "Start".
        dir.write("opt/LANGUAGE/Deutsch.lng", "//VERSION 2\nSTR0000 = Start\n");
        dir.write("opt/LANGUAGE/Deutsch.bmp", "BM flag");
        dir.write("opt/LANGUAGE/DefaultFlag.bmp", "BM default");
        // A folder among the language files: the first-start test expects that it is not copied
        // along.
        fs::create_directories(dir / "opt" / "LANGUAGE" / "not a file");
        fs::create_directories(dir / "home");
    }
    // Only HOME is given, and it points into the test folder, so the variables of the user running
    // the tests have no influence.
    DataFolders chosen() const { return choose_data_folders(executable, {"", "", (dir / "home").string()}, false); }

    // Must stay declared before `executable`, which is built from it: members are initialised in
    // the order of their declaration.
    TempDir dir;
    const fs::path executable = dir / "opt";
};

// `home` is empty at this point, so the whole chain `.local/share/velmarion` has to be created
// before the files can be copied.
TEST_F(InstalledCopy, FirstStartCreatesTheFolderAndCopiesTheShippedFiles)
{
    const fs::path data = chosen().data;
    EXPECT_EQ(data, dir / "home" / ".local" / "share" / "velmarion");
    const Status prepared = prepare_data_folder(data, executable);
    ASSERT_TRUE(prepared) << prepared.error;
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Deutsch.lng"), "//VERSION 2\nSTR0000 = Start\n");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Deutsch.bmp"), "BM flag");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "DefaultFlag.bmp"), "BM default");
    EXPECT_FALSE(fs::exists(data / "LANGUAGE" / "not a file"));
}

// Between the two calls one copied file is changed, one is removed and a new one is shipped. The
// second call fills in what is missing by name: the changed file stays as the user left it,
// although it differs from the shipped one, and a removed file comes back.
TEST_F(InstalledCopy, LaterStartsKeepTheUsersFilesAndAddNewShippedOnes)
{
    const fs::path data = chosen().data;
    ASSERT_TRUE(prepare_data_folder(data, executable));
    dir.write("home/.local/share/velmarion/LANGUAGE/Deutsch.lng", "STR0000 = Mein Start\n");
    fs::remove(data / "LANGUAGE" / "DefaultFlag.bmp");
    dir.write("opt/LANGUAGE/Italiano.lng", "STR0000 = Inizio\n");
    ASSERT_TRUE(prepare_data_folder(data, executable));
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Deutsch.lng"), "STR0000 = Mein Start\n");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Italiano.lng"), "STR0000 = Inizio\n");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "DefaultFlag.bmp"), "BM default");
}

// The parent of the wanted folder is a plain file, so the folder cannot be created. That must come
// back as a failed `Status` whose text contains the path, so the user can tell which place is
// meant.
TEST_F(InstalledCopy, UnusableDataFolderIsReported)
{
    const fs::path blocked = dir.write("home/blocked", "a file where the folder should be");
    const Status prepared = prepare_data_folder(blocked / "velmarion", executable);
    EXPECT_FALSE(prepared);
    EXPECT_NE(prepared.error.find("blocked"), std::string::npos) << prepared.error;
}

// When the data folder is the executable's folder there is nothing to copy, and the call succeeds.
// The second call spells the same folder with "/." at the end, so comparing the paths as text
// would not be enough.
TEST_F(InstalledCopy, PortableCopyIsLeftAlone)
{
    ASSERT_TRUE(prepare_data_folder(executable, executable));
    ASSERT_TRUE(prepare_data_folder(executable / ".", executable));
    EXPECT_FALSE(fs::exists(dir / "home" / ".local"));
    EXPECT_FALSE(fs::exists(executable / "LANGUAGE" / "LANGUAGE"));
}

TEST_F(InstalledCopy, StartUpUsesTheUserFoldersAndTheUpdateProgramStaysBesideTheExecutable)
{
    // The binding goes by position: the data folder first, then the settings folder.
    const auto [data, config] = chosen();
    EXPECT_EQ(config, dir / "home" / ".config" / "velmarion");
    ASSERT_TRUE(prepare_data_folder(data, executable));
    dir.write("home/.config/velmarion/Velmarion.xml",
              "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
              "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    // The saved project name "Plant A" must lead to this folder, which therefore has to exist
    // before start-up.
    fs::create_directories(data / "PROJECTS" / "Plant A");

    AppState app;
    // An empty text means that start-up had nothing to report.
    EXPECT_EQ(start_up(app, executable, data, config), "");
    EXPECT_EQ(app.program_folder, executable);
    EXPECT_EQ(app.data_folder, data);
    EXPECT_EQ(app.settings_folder, config);
    EXPECT_EQ(app.master_folder, data / "MASTER");
    EXPECT_TRUE(fs::is_directory(data / "MASTER"));
    EXPECT_EQ(app.project_folder, data / "PROJECTS" / "Plant A");
    EXPECT_EQ(app.settings.language, "Deutsch");
    EXPECT_EQ(app.lang.text(0), "Start");
    EXPECT_EQ(app.lang.version, "2");
    // The update program is looked up from `program_folder`, which stays the executable's folder
    // even when the data lives elsewhere.
    EXPECT_EQ(update_program_path(app.program_folder), executable / "TCP_84Q13_Update.exe");
    EXPECT_FALSE(fs::exists(executable / "MASTER"));
    EXPECT_FALSE(fs::exists(executable / "PROJECTS"));

    app.settings.ipaddress = "10.0.0.7";
    const Status saved = Save_Setting(app);
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(read_settings(config / "Velmarion.xml").value.ipaddress, "10.0.0.7");
    // The save must reach the settings folder alone, with no second copy beside the data or the
    // executable.
    EXPECT_FALSE(fs::exists(data / "Velmarion.xml"));
    EXPECT_FALSE(fs::exists(executable / "Velmarion.xml"));
}

// The settings are read from the data folder as long as the config folder has none. The first save
// writes the full settings to the config folder, so the address read from the old place is kept
// together with the new language, and the old file stays unchanged.
TEST_F(InstalledCopy, SettingsLeftInTheDataFolderByAnEarlierVersionAreReadAndTheNextSaveGoesToTheConfigFolder)
{
    const auto [data, config] = chosen();
    ASSERT_TRUE(prepare_data_folder(data, executable));
    const std::string earlier = "<Conf_Settings><lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd></Conf_Settings>";
    dir.write("home/.local/share/velmarion/Velmarion.xml", earlier);

    AppState app;
    EXPECT_EQ(start_up(app, executable, data, config), "");
    EXPECT_EQ(app.settings.ipaddress, "10.1.2.3");
    EXPECT_FALSE(fs::exists(config)) << "nothing is written before the first save";

    app.settings.language = "Deutsch";
    const Status saved = Save_Setting(app);
    ASSERT_TRUE(saved) << saved.error;
    const Settings reread = read_settings(config / "Velmarion.xml").value;
    EXPECT_EQ(reread.ipaddress, "10.1.2.3");
    EXPECT_EQ(reread.language, "Deutsch");
    EXPECT_EQ(read_all(data / "Velmarion.xml"), earlier);

    // Both files exist now, but only the one in the config folder names a language, so "Deutsch"
    // shows which of them was read.
    AppState next_run;
    EXPECT_EQ(start_up(next_run, executable, data, config), "");
    EXPECT_EQ(next_run.settings.language, "Deutsch");
}

// With no file in either place the answer is still a path, the one in the config folder, so a
// caller cannot take the result as proof that the file exists.
TEST(SettingsFileToRead, ConfigFolderFirstThenTheEarlierPlace)
{
    struct ReadCase {
        const char* what;
        bool in_config;
        bool in_data;
        const char* expected;  // folder below the test folder
    };
    const ReadCase cases[] = {
        {"only in the config folder", true, false, "config"},
        {"in both: the config folder's wins", true, true, "config"},
        {"only where an earlier version kept it", false, true, "data"},
        {"nowhere yet: where the first save puts it", false, false, "config"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        if (c.in_config) dir.write("config/Velmarion.xml", "<Conf_Settings/>");
        if (c.in_data) dir.write("data/Velmarion.xml", "<Conf_Settings/>");
        AppState app;
        // A third folder that no case expects, so a fall back to the program folder would fail the
        // comparison.
        app.program_folder = dir / "opt";
        app.data_folder = dir / "data";
        app.settings_folder = dir / "config";
        EXPECT_EQ(settings_file_to_read(app), dir / c.expected / "Velmarion.xml");
    }
}

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentOverride {
public:
    void set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        // The old value is copied before `setenv`, which may make the pointer from `getenv`
        // invalid. A variable that was not set is kept as `nullopt`, distinct from one set to an
        // empty text. The name is stored as a pointer only, so callers must pass one that outlives
        // this object, such as a literal.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentOverride()
    {
        // Goes backwards so that a name set twice gets its first value back: going from A to B to
        // C saves A and then B, and undoing B before A ends at A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first, it->second->c_str(), 1);
            else ::unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// `open_data_folders` takes the environment of the running process, so the variables are set
// before the call. `environment` must live until the end of the test, as its destructor puts them
// back.
TEST_F(InstalledCopy, AWritableProgramFolderWithoutTheMarkerIsStillAnInstalledCopy)
{
    // As for root running the copy the .deb installed: the folder can be written, but is not for us.
    EnvironmentOverride environment;
    environment.set("XDG_DATA_HOME", (dir / "home" / "data").string());
    environment.set("XDG_CONFIG_HOME", (dir / "home" / "config").string());
    const DataFolders folders = open_data_folders(executable);
    EXPECT_EQ(folders.data, dir / "home" / "data" / "velmarion");
    EXPECT_EQ(folders.settings, dir / "home" / "config" / "velmarion");

    AppState app;
    EXPECT_EQ(start_up(app, executable, folders.data, folders.settings), "");
    ASSERT_TRUE(Save_Setting(app));
    EXPECT_TRUE(fs::exists(folders.settings / "Velmarion.xml"));
    // Neither start-up nor the save may leave anything of the user's in the program folder,
    // although it could be written.
    for (const char* name : {"Velmarion.xml", "MASTER", "PROJECTS"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(executable / name));
    }
}

// Both XDG values are set and usable, yet the marker wins, and the folder they name is not even
// created.
TEST_F(InstalledCopy, TheMarkerKeepsEverythingBesideTheExecutable)
{
    dir.write("opt/velmarion.portable", "");
    EnvironmentOverride environment;
    environment.set("XDG_DATA_HOME", (dir / "home" / "data").string());
    environment.set("XDG_CONFIG_HOME", (dir / "home" / "config").string());
    const DataFolders folders = open_data_folders(executable);
    EXPECT_EQ(folders.data, executable);
    EXPECT_EQ(folders.settings, executable);
    EXPECT_FALSE(fs::exists(dir / "home" / "data"));
}

// Without the two folder arguments, `start_up` uses the executable's folder for everything:
// language files, projects and the saved settings.
TEST_F(InstalledCopy, PortableStartUpIsAsBefore)
{
    AppState app;
    EXPECT_EQ(start_up(app, executable), "");
    EXPECT_EQ(app.data_folder, executable);
    EXPECT_EQ(app.language_folder, executable / "LANGUAGE");
    EXPECT_TRUE(fs::is_directory(executable / "PROJECTS"));
    ASSERT_TRUE(Save_Setting(app));
    EXPECT_TRUE(fs::exists(executable / "Velmarion.xml"));
}

}  // namespace
