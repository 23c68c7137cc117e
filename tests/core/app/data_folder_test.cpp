/*
 * Exercises the choice and preparation of the folder that holds settings, languages and projects.
 * The first tests feed choose_data_folder literal paths and a stubbed write check, so they depend
 * on neither the real environment nor folder permissions. The InstalledCopy tests then work on a
 * real temporary tree: the chosen path goes to prepare_data_folder, which fills it from the
 * executable folder, and after that to start_up and Save_Setting. That order matters, because
 * start_up is expected to find the copied language files already in place.
 */
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/data_folder.h"
#include "support/temp_dir.h"
#include "update/update_command.h"

namespace {

namespace fs = std::filesystem;

// These stubs answer the write question without looking at the disk, so /opt/v in the cases need
// not exist.
const Folder_Check writable = [](const fs::path&) { return true; };
const Folder_Check read_only = [](const fs::path&) { return false; };

struct ChoiceCase {
    const char* what;
    bool program_folder_writable;
    User_Environment environment;
    fs::path expected;
};

TEST(ChooseDataFolder, PortableCopyStaysBesideTheExecutable)
{
    // Each environment holds XDG_DATA_HOME first and HOME second. Only absolute paths count:
    // {"data", "/home/u"} skips the relative "data" and gives /home/u/.local/share/velmarion,
    // while {"", "home"} leaves nothing usable and falls back to /opt/v although it is read-only.
    const ChoiceCase cases[] = {
        {"a writable program folder wins over any environment", true, {"/data", "/home/u"}, "/opt/v"},
        {"XDG_DATA_HOME first", false, {"/data", "/home/u"}, "/data/velmarion"},
        {"no XDG_DATA_HOME: HOME's .local/share", false, {"", "/home/u"}, "/home/u/.local/share/velmarion"},
        {"a relative XDG_DATA_HOME is ignored", false, {"data", "/home/u"}, "/home/u/.local/share/velmarion"},
        {"nothing usable: the program folder after all", false, {"", ""}, "/opt/v"},
        {"a relative HOME is no better", false, {"", "home"}, "/opt/v"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(choose_data_folder("/opt/v", c.environment, c.program_folder_writable ? writable : read_only),
                  c.expected);
    }
}

TEST(ChooseDataFolder, AsksAboutTheExecutableFolder)
{
    // The probe records its argument, which proves that the folder tested for writing is the
    // program folder itself and not a parent or a candidate data folder.
    fs::path asked;
    (void)choose_data_folder("/opt/v", {}, [&asked](const fs::path& folder) { asked = folder; return true; });
    EXPECT_EQ(asked, "/opt/v");
}

TEST(FolderIsWritable, RealFolders)
{
    const TempDir dir;
    EXPECT_TRUE(folder_is_writable(dir.path()));
    EXPECT_FALSE(folder_is_writable(dir / "missing"));
    // A path that exists but is a regular file must also be refused, so existence alone is not
    // enough.
    EXPECT_FALSE(folder_is_writable(dir.write("file", "x")));
}

// An executable folder with shipped language files, and a user's home beside it.
class InstalledCopy : public testing::Test {
protected:
    void SetUp() override
    {
        dir.write("opt/LANGUAGE/Deutsch.lng", "//VERSION 2\nSTR0000 = Start\n");
        dir.write("opt/LANGUAGE/Deutsch.bmp", "BM flag");
        dir.write("opt/LANGUAGE/DefaultFlag.bmp", "BM default");
        // A subfolder among the shipped files, there to show that the copy takes files and leaves
        // folders behind.
        fs::create_directories(dir / "opt" / "LANGUAGE" / "not a file");
        fs::create_directories(dir / "home");
    }
    // With XDG_DATA_HOME empty and the program folder reported as read-only, the choice has to
    // fall on HOME, here home/.local/share/velmarion inside the temporary folder.
    fs::path chosen() const { return choose_data_folder(executable, {"", (dir / "home").string()}, read_only); }

    // Must stay declared before executable, whose initializer uses it; members are initialized in
    // declaration order.
    TempDir dir;
    const fs::path executable = dir / "opt";
};

TEST_F(InstalledCopy, FirstStartCreatesTheFolderAndCopiesTheShippedFiles)
{
    const fs::path data = chosen();
    EXPECT_EQ(data, dir / "home" / ".local" / "share" / "velmarion");
    const Status prepared = prepare_data_folder(data, executable);
    ASSERT_TRUE(prepared) << prepared.error;
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Deutsch.lng"), "//VERSION 2\nSTR0000 = Start\n");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Deutsch.bmp"), "BM flag");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "DefaultFlag.bmp"), "BM default");
    EXPECT_FALSE(fs::exists(data / "LANGUAGE" / "not a file"));
}

TEST_F(InstalledCopy, LaterStartsKeepTheUsersFilesAndAddNewShippedOnes)
{
    const fs::path data = chosen();
    ASSERT_TRUE(prepare_data_folder(data, executable));
    // Three situations are set up between the two calls: a copied file the user has edited, a
    // copied file that is gone, and a shipped file that is new. The first must survive, the other
    // two must be copied.
    dir.write("home/.local/share/velmarion/LANGUAGE/Deutsch.lng", "STR0000 = Mein Start\n");
    fs::remove(data / "LANGUAGE" / "DefaultFlag.bmp");
    dir.write("opt/LANGUAGE/Italiano.lng", "STR0000 = Inizio\n");
    ASSERT_TRUE(prepare_data_folder(data, executable));
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Deutsch.lng"), "STR0000 = Mein Start\n");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "Italiano.lng"), "STR0000 = Inizio\n");
    EXPECT_EQ(read_all(data / "LANGUAGE" / "DefaultFlag.bmp"), "BM default");
}

TEST_F(InstalledCopy, UnusableDataFolderIsReported)
{
    // A regular file cannot have a child folder, so creating blocked/velmarion fails whatever
    // rights the test runs with.
    const fs::path blocked = dir.write("home/blocked", "a file where the folder should be");
    const Status prepared = prepare_data_folder(blocked / "velmarion", executable);
    EXPECT_FALSE(prepared);
    EXPECT_NE(prepared.error.find("blocked"), std::string::npos) << prepared.error;
}

TEST_F(InstalledCopy, PortableCopyIsLeftAlone)
{
    ASSERT_TRUE(prepare_data_folder(executable, executable));
    // The same folder spelled differently. A plain comparison of the two path texts would see two
    // folders and start copying the program folder into itself.
    ASSERT_TRUE(prepare_data_folder(executable / ".", executable));
    EXPECT_FALSE(fs::exists(dir / "home" / ".local"));
    EXPECT_FALSE(fs::exists(executable / "LANGUAGE" / "LANGUAGE"));
}

TEST_F(InstalledCopy, StartUpUsesTheDataFolderAndTheUpdateProgramStaysBesideTheExecutable)
{
    const fs::path data = chosen();
    ASSERT_TRUE(prepare_data_folder(data, executable));
    // Written after the folder is prepared and before start_up, which takes the last project and
    // language from it.
    dir.write("home/.local/share/velmarion/Velmarion.xml",
              "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
              "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    fs::create_directories(data / "PROJECTS" / "Plant A");

    AppState app;
    // start_up returns an error text, and an empty one means success.
    EXPECT_EQ(start_up(app, executable, data), "");
    EXPECT_EQ(app.program_folder, executable);
    EXPECT_EQ(app.data_folder, data);
    EXPECT_EQ(app.master_folder, data / "MASTER");
    EXPECT_TRUE(fs::is_directory(data / "MASTER"));
    EXPECT_EQ(app.project_folder, data / "PROJECTS" / "Plant A");
    EXPECT_EQ(app.settings.language, "Deutsch");
    // Both values come from the copied Deutsch.lng: STR0000 gives text 0, and its //VERSION line
    // gives "2".
    EXPECT_EQ(app.lang.text(0), "Start");
    EXPECT_EQ(app.lang.version, "2");
    EXPECT_EQ(update_program_path(app.program_folder), executable / "TCP_84Q13_Update.exe");
    // The working folders must appear under the data folder only, since a real installed program
    // folder may be read-only.
    EXPECT_FALSE(fs::exists(executable / "MASTER"));
    EXPECT_FALSE(fs::exists(executable / "PROJECTS"));

    app.settings.ipaddress = "10.0.0.7";
    const Status saved = Save_Setting(app);
    ASSERT_TRUE(saved) << saved.error;
    // Reading the file back shows that the changed address reached the data folder, and the next
    // check that no second copy was saved beside the executable.
    EXPECT_EQ(read_settings(data / "Velmarion.xml").value.ipaddress, "10.0.0.7");
    EXPECT_FALSE(fs::exists(executable / "Velmarion.xml"));
}

TEST_F(InstalledCopy, PortableStartUpIsAsBefore)
{
    AppState app;
    // Without a third argument the data folder is the executable folder, so projects and settings
    // land there.
    EXPECT_EQ(start_up(app, executable), "");
    EXPECT_EQ(app.data_folder, executable);
    EXPECT_EQ(app.language_folder, executable / "LANGUAGE");
    EXPECT_TRUE(fs::is_directory(executable / "PROJECTS"));
    ASSERT_TRUE(Save_Setting(app));
    EXPECT_TRUE(fs::exists(executable / "Velmarion.xml"));
}

}  // namespace
