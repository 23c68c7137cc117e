/*
 * Pins down how Velmarion.xml is read into Settings, how Save_Setting writes it back, and what
 * start_up makes of its values. The tests work in temporary folders, and AppState::program_folder
 * or the argument of start_up points the code at them. Cases that have to be read without error go
 * through read_from; those about a missing file, a failure or a round trip call read_settings
 * themselves. Reading is lenient value by value, so the tests mostly check which values fall back
 * to their defaults while their neighbours are still taken.
 */
#include <gtest/gtest.h>

#include "state/app_state.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Each call writes the same file name, so a later call in one folder replaces the earlier text. A
// failed read is reported with its error, yet the values are still returned: the fatal ASSERT
// macros cannot be used in a function that returns a value.
Settings read_from(const TempDir& dir, std::string_view xml)
{
    const auto loaded = read_settings(dir.write("Velmarion.xml", xml));
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded.value;
}

TEST(Settings, MissingFileGivesTheDefaults)
{
    TempDir dir;
    const auto loaded = read_settings(dir / "Velmarion.xml");
    // A missing file counts as success, unlike one that is not well formed, which gives the same
    // defaults together with an error.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loaded.value, Settings{});
    // The comparison above would hold for whatever the defaults are; these literals fix two of
    // them.
    EXPECT_EQ(loaded.value.ipaddress, "192.168.2.205");
    EXPECT_EQ(loaded.value.language, "English");
}

TEST(Settings, ReadsEveryValue)
{
    TempDir dir;
    const Settings s = read_from(dir,
        "<Conf_Settings><lastproj><projectname> Plant A</projectname></lastproj>"
        "<lastipadd><ipaddress>10.0.0.5</ipaddress></lastipadd><lastlang><language>Italiano</language></lastlang>"
        "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
        "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
        "</lastinternet></Conf_Settings>");
    EXPECT_EQ(s.projectname, " Plant A");  // taken as it stands, without trimming
    EXPECT_EQ(s.ipaddress, "10.0.0.5");
    EXPECT_EQ(s.language, "Italiano");
    EXPECT_TRUE(s.enable_internet && s.enable_update && s.enable_jump_field_tables && s.Double_Click_Auto_Size);
    EXPECT_TRUE(update_timer_enabled(s));
}

// One pair of element texts and the timer state they must lead to.
struct FlagCase {
    const char* internet;
    const char* update;  // nullptr: element missing
    bool timer;
};

TEST(Settings, FlagsAreOnOnlyForExactlyOne)
{
    // The timer needs both flags, and a flag is on only for the exact text "1". Each pair expected
    // to fail has a plain "1" on one side, so the other text alone is what turns the timer off:
    // "01" and "1 " are not read as the number one.
    const FlagCase cases[] = {
        {"1", "1", true}, {"1", "0", false}, {"1", nullptr, false}, {"1 ", "1", false},
        {"true", "1", false}, {" 1", "1", false}, {"", "1", false}, {"1", "01", false},
    };
    TempDir dir;
    for (const FlagCase& c : cases) {
        std::string xml = "<Conf_Settings><lastinternet><enable_internet>" + std::string(c.internet) + "</enable_internet>";
        // The null check has to come before the conversion, because a std::string cannot be built
        // from a null pointer.
        if (c.update) xml += "<enable_update>" + std::string(c.update) + "</enable_update>";
        xml += "</lastinternet></Conf_Settings>";
        SCOPED_TRACE(xml);
        EXPECT_EQ(update_timer_enabled(read_from(dir, xml)), c.timer);
    }
}

TEST(Settings, EachValueIsGuardedOnItsOwn)
{
    TempDir dir;
    // Another root name, a value with markup inside, and no lastinternet at all.
    const Settings s = read_from(dir,
        "<Other><lastipadd><ipaddress>1.2.3.4<b/></ipaddress></lastipadd>"
        "<lastlang><language>Deutsch</language></lastlang></Other>");
    EXPECT_EQ(s.ipaddress, "192.168.2.205");
    EXPECT_EQ(s.language, "Deutsch");
    EXPECT_EQ(s.projectname, "");
    EXPECT_FALSE(s.enable_internet || s.enable_update || s.enable_jump_field_tables || s.Double_Click_Auto_Size);
}

TEST(Settings, RootIsTheFirstNodeWhateverItIs)
{
    TempDir dir;
    // The root's name is not compared with anything; only its place as first node counts. Since
    // read_from also expects success, finding nothing below that node is no error either.
    EXPECT_EQ(read_from(dir, "<X><lastproj><projectname>P</projectname></lastproj></X>").projectname, "P");
    // A comment before the element is the first node: nothing is found under it.
    EXPECT_EQ(read_from(dir, "<!-- c --><X><lastlang><language>Deutsch</language></lastlang></X>").language,
              "English");
}

TEST(Settings, NotWellFormedGivesDefaultsAndTheParsersText)
{
    TempDir dir;
    // Both elements are left open, so the parser has to reject the text.
    const auto loaded = read_settings(dir.write("Velmarion.xml", "<Conf_Settings><lastproj>"));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.error.empty());
    // Even after a failure the caller gets a complete set of values to work with.
    EXPECT_EQ(loaded.value, Settings{});
}

TEST(Settings, WrittenFileIsByteExact)
{
    TempDir dir;
    // A new AppState carries the default settings, which is why the expected text has the default
    // address, English, and 0 for all four flags.
    AppState app;
    app.program_folder = dir.path();
    ASSERT_TRUE(Save_Setting(app));
    // The form is fixed down to its layout: no XML declaration, no line breaks, and an empty
    // project name written as an opening and a closing tag.
    EXPECT_EQ(read_all(dir / "Velmarion.xml"),
              "<Conf_Settings><lastproj><projectname></projectname></lastproj><lastipadd><ipaddress>192.168.2.205</ipaddress>"
              "</lastipadd><lastlang><language>English</language></lastlang><lastinternet>"
              "<enable_internet>0</enable_internet><enable_update>0</enable_update>"
              "<enable_jump_field_tables>0</enable_jump_field_tables><Double_Click_Auto_Size>0</Double_Click_Auto_Size>"
              "</lastinternet></Conf_Settings>");
}

TEST(Settings, WriteThenReadGivesTheSameValues)
{
    TempDir dir;
    AppState app;
    app.program_folder = dir.path();
    // The name contains characters that XML has to escape, so it survives only if writing and
    // reading agree on the escapes. The flags alternate, so two neighbours swapped on the way
    // would show.
    app.settings = {"Plant <A> & \"B\"", "10.0.0.5", "Italiano", true, false, true, false};
    ASSERT_TRUE(Save_Setting(app));
    const auto loaded = read_settings(settings_file(dir.path()));
    EXPECT_EQ(loaded.value, app.settings);
}

TEST(Settings, WindowSizesFollowEverythingElse)
{
    TempDir dir;
    AppState app;
    app.program_folder = dir.path();
    ASSERT_TRUE(Save_Setting(app));
    const std::string without = read_all(dir / "Velmarion.xml");
    // The sizes are kept in the opposite order to the one expected in the file, which goes by
    // name: "FSNMPManagerAccess" comes before "FSet_PDO_Access" because 'N' sorts before 'e' in
    // byte order.
    EXPECT_TRUE(keep_window_size(app.settings, "FSet_PDO_Access", {1100, 720}));
    EXPECT_TRUE(keep_window_size(app.settings, "FSNMPManagerAccess", {900, 480}));
    ASSERT_TRUE(Save_Setting(app));
    const std::string with = read_all(dir / "Velmarion.xml");
    // The file as it was, and the sizes in one element of their own before its end.
    const std::string end = "</Conf_Settings>";
    // Checked fatally because the subtraction of sizes below would wrap around if the text were
    // shorter than the end tag.
    ASSERT_TRUE(without.ends_with(end));
    EXPECT_EQ(with, without.substr(0, without.size() - end.size()) +
                        "<windowsizes><window name=\"FSNMPManagerAccess\" width=\"900\" height=\"480\"/>"
                        "<window name=\"FSet_PDO_Access\" width=\"1100\" height=\"720\"/></windowsizes>" + end);
    const auto loaded = read_settings(dir / "Velmarion.xml");
    EXPECT_EQ(loaded.value, app.settings);
    EXPECT_EQ(kept_window_size(loaded.value, "FSet_PDO_Access"), (WindowSize{1100, 720}));
    // A window without a kept size gives no value at all, rather than some default size.
    EXPECT_EQ(kept_window_size(loaded.value, "FParGen"), std::nullopt);
}

TEST(Settings, AReaderThatKnowsNoSizesReadsTheRestAsBefore)
{
    // What an older version reads: the same values, whatever the sizes element holds.
    TempDir dir;
    const std::string values =
        "<lastproj><projectname>Plant A</projectname></lastproj><lastipadd><ipaddress>10.0.0.5</ipaddress>"
        "</lastipadd><lastlang><language>Deutsch</language></lastlang><lastinternet><enable_internet>1"
        "</enable_internet></lastinternet>";
    const Settings old = read_from(dir, "<Conf_Settings>" + values + "</Conf_Settings>");
    Settings with_sizes = read_from(dir, "<Conf_Settings>" + values +
                                             "<windowsizes><window name=\"FSNMPManagerAccess\" width=\"900\" "
                                             "height=\"480\"/></windowsizes></Conf_Settings>");
    // Shows that the element really was read; once its one entry is cleared, everything else has
    // to equal the settings read without it.
    EXPECT_EQ(with_sizes.window_sizes.size(), 1u);
    with_sizes.window_sizes.clear();
    EXPECT_EQ(with_sizes, old);
    // Rules out that the two sides were equal merely because both had fallen back to the defaults.
    EXPECT_EQ(old.projectname, "Plant A");
}

TEST(Settings, SizesNoWindowCanHaveAreNotKept)
{
    struct Case { const char* window; const char* why; };
    // Every entry has a single fault and is otherwise acceptable, so that fault alone must be the
    // reason it is dropped.
    const Case cases[] = {
        {"<window name=\"F\" width=\"0\" height=\"480\"/>", "no width"},
        {"<window name=\"F\" width=\"-900\" height=\"480\"/>", "a negative width"},
        {"<window name=\"F\" width=\"900\" height=\"99999\"/>", "taller than any screen"},
        {"<window name=\"F\" width=\"900px\" height=\"480\"/>", "not a number"},
        {"<window name=\"F\" width=\" 900\" height=\"480\"/>", "blank before the number"},
        {"<window name=\"F\" height=\"480\"/>", "width missing"},
        {"<window width=\"900\" height=\"480\"/>", "no window named"},
        {"<size name=\"F\" width=\"900\" height=\"480\"/>", "not a window element"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Settings s = read_from(dir, std::string("<Conf_Settings><lastlang><language>Deutsch</language></lastlang>"
                                                      "<windowsizes>") + c.window + "</windowsizes></Conf_Settings>");
        // A bad size is dropped without failing the read, and the language ahead of it is kept.
        EXPECT_TRUE(s.window_sizes.empty());
        EXPECT_EQ(s.language, "Deutsch");
    }
    Settings s;
    // The same limits hold when a size is stored from the program: Max_Window_Side itself and a
    // height of 1 are accepted, one more than the maximum or an empty name is not.
    EXPECT_FALSE(keep_window_size(s, "F", {Max_Window_Side + 1, 480}));
    EXPECT_FALSE(keep_window_size(s, "", {900, 480}));
    EXPECT_TRUE(keep_window_size(s, "F", {Max_Window_Side, 1}));
}

TEST(Settings, UnwritableFileGivesItsError)
{
    TempDir dir;
    // A folder that is not empty takes the file's place. It can be neither opened for writing nor
    // replaced by a file, so saving has to fail.
    fs::create_directories(dir / "Velmarion.xml" / "x");
    AppState app;
    app.program_folder = dir.path();
    const Status status = Save_Setting(app);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("Velmarion.xml"), std::string::npos);
}

TEST(StartUp, CreatesWorkingFoldersAndReopensTheLastConfiguration)
{
    TempDir dir;
    // Only PROJECTS exists beforehand; MASTER and LANGUAGE have to be created by start_up.
    fs::create_directories(dir / "PROJECTS" / "Plant");
    dir.write("Velmarion.xml", "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
    AppState app;
    EXPECT_EQ(start_up(app, dir.path()), "");
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(fs::is_directory(dir / folder)) << folder;
    EXPECT_EQ(app.project_folder, dir / "PROJECTS" / "Plant");
    EXPECT_EQ(app.files.ParGen, dir / "PROJECTS" / "Plant" / "ParGen.xml");
    EXPECT_EQ(app.files.SNMP_Manager, dir / "PROJECTS" / "Plant" / "SNMP_Manager.xml");
    EXPECT_EQ(app.files.SDO_Server, dir / "PROJECTS" / "Plant" / "SDO_Server_CANopen.xml");
    EXPECT_EQ(app.files.SDO_Client, dir / "PROJECTS" / "Plant" / "SDO_Client_CANopen.xml");
    EXPECT_EQ(app.files.PDO, dir / "PROJECTS" / "Plant" / "PDO_CANopen.xml");
    // This text is expected although the test supplied no language file.
    EXPECT_EQ(app.lang.text(9), "None Configuration Opened ");
}

TEST(StartUp, NameWhoseFolderHasGoneIsKeptButNotActive)
{
    // "Gone" and "a/b" lead to no folder, but ".." and "../PROJECTS" do: below PROJECTS they
    // resolve to the program folder and to PROJECTS itself. That a path exists is therefore not
    // enough to make it the active project.
    for (const char* name : {"Gone", "..", "../PROJECTS", "a/b"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        dir.write("Velmarion.xml", std::string("<Conf_Settings><lastproj><projectname>") + name +
                                       "</projectname></lastproj></Conf_Settings>");
        AppState app;
        (void)start_up(app, dir.path());
        EXPECT_FALSE(app.has_project());
        // The name outlives both start-up and the next save, even though no project is active.
        EXPECT_EQ(app.settings.projectname, name);
        ASSERT_TRUE(Save_Setting(app));
        EXPECT_EQ(read_settings(settings_file(dir.path())).value.projectname, name);
    }
}

TEST(StartUp, MissingLanguageFileTurnsIntoEnglish)
{
    TempDir dir;
    // The number after STR is the index given to text(), and the VERSION line supplies
    // lang.version.
    dir.write("LANGUAGE/Italiano.lng", "STR 0000 = Inizio\r\n//VERSION 2.0\r\n");
    dir.write("Velmarion.xml", "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    AppState app;
    (void)start_up(app, dir.path());
    EXPECT_EQ(app.settings.language, "Italiano");
    EXPECT_EQ(app.lang.text(0), "Inizio");
    EXPECT_EQ(app.lang.version, "2.0");
    EXPECT_EQ(app.settings.ipaddress, "192.168.2.205");

    dir.write("Velmarion.xml", "<Conf_Settings><lastlang><language>Klingon</language></lastlang></Conf_Settings>");
    // A second AppState, so nothing of the Italian table loaded above can carry over.
    AppState again;
    (void)start_up(again, dir.path());
    // The setting itself is changed to English, not just the texts shown, and the version then
    // reads "NO VER.".
    EXPECT_EQ(again.settings.language, "English");
    EXPECT_EQ(again.lang.text(0), "Begin");
    EXPECT_EQ(again.lang.version, "NO VER.");
}

}  // namespace
