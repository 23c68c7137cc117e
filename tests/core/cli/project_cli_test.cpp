// velmarion-cli project: the same rules as the Open Configuration dialog, on a data folder of its own.
#include <gtest/gtest.h>

#include "state/app_state.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

// Each ParGen.xml holds just the name of its configuration, so after a copy or an import its
// content shows which one it came from. The member dir must stay declared before data, which is
// initialized from it.
struct DataFolder {
    TempDir dir;
    std::string data = dir.path().string();
    DataFolder()
    {
        // Plant B is created first, so a list that starts with Plant A does not merely follow the
        // order of creation.
        for (const char* name : {"Plant B", "Plant A"}) dir.write(std::string("PROJECTS/") + name + "/ParGen.xml", name);
    }
    // Reads the settings file from disk at each call, so it sees what a command has just saved
    // there.
    std::string active() const { return read_settings(dir / "Velmarion.xml").value.projectname; }
    // Saves a settings file in the folder that active() reads. A failed ASSERT leaves only this
    // function; the calling test goes on.
    void make_active(const std::string& name, std::string_view language = Default_Language_Name) const
    {
        AppState app;
        app.data_folder = app.settings_folder = dir.path();
        app.settings.projectname = name;
        app.settings.language = std::string(language);
        ASSERT_TRUE(Save_Setting(app));
    }
};

TEST(ProjectCli, ListsRenamesCopiesAndKeepsTheSettingsTrue)
{
    DataFolder d;
    d.make_active("Plant A");
    EXPECT_EQ(run({"project", "list", "--data", d.data}).out, "Plant A\nPlant B\n");

    // Renaming the active configuration must also change the name in the settings, or they would
    // point to a folder that is gone. The option --data is accepted before the subcommand as well
    // as at the end.
    const CliRun renamed = run({"project", "--data", d.data, "rename", "Plant A", "Line 1"});
    EXPECT_EQ(renamed.code, 0) << renamed.err;
    EXPECT_EQ(d.active(), "Line 1");
    const CliRun copied = run({"project", "copy", "Plant B", "Plant C", "--data", d.data});
    EXPECT_EQ(copied.code, 0) << copied.err;
    EXPECT_EQ(read_all(d.dir / "PROJECTS/Plant C/ParGen.xml"), "Plant B");
    // Copying a configuration does not make the copy active.
    EXPECT_EQ(d.active(), "Line 1");
    EXPECT_EQ(run({"project", "list", "--data", d.data}).out, "Line 1\nPlant B\nPlant C\n");
}

TEST(ProjectCli, RefusedNamesExitOneWithTheMessageOfNewConfiguration)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The bytes E2 80 AE are U+202E, which reverses the direction of the text shown after it. The
    // literal is split before "A" because the compiler would otherwise read that letter as part of
    // the hex escape. The byte FF never occurs in valid UTF-8. The empty name has a message of its
    // own, with a capital P in "Project".
    const Case cases[] = {
        {{"rename", "Plant A", "Plant B"}, "directory already exists"},
        {{"copy", "Plant A", "../x"}, "Error! Name project is not valid"},
        // names that show otherwise than they are
        {{"copy", "Plant A", "Plant \xE2\x80\xAE" "A"}, "Error! Name project is not valid"},
        {{"rename", "Plant A", "Plant \xFF"}, "Error! Name project is not valid"},
        {{"rename", "Plant A", ""}, "Error! Name Project is not valid"},
        {{"delete", "Nothing"}, "No configuration named \"Nothing\""},
        {{"export", "Nothing", "x.zip"}, "No configuration named \"Nothing\""},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that a command which wrongly succeeds cannot disturb
        // the cases after it.
        DataFolder d;
        Args args{"project", "--data", d.data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun refused = run(args);
        EXPECT_EQ(refused.code, 1) << c.args[0];
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_EQ(run({"project", "list", "--data", d.data}).out, "Plant A\nPlant B\n");
    }
    // A malformed command line exits with 2, while a refused name exits with 1.
    EXPECT_EQ(run({"project", "list", "extra"}).code, 2);
    EXPECT_EQ(run({"project"}).code, 2);
}

// The exact name counts: "plant a" beside the active "Plant A" is another configuration.
TEST(ProjectCli, TheActiveConfigurationIsMatchedByItsExactName)
{
    DataFolder d;
    // This needs a file system that distinguishes case; otherwise both names would be the same
    // folder.
    d.dir.write("PROJECTS/plant a/ParGen.xml", "lower");
    d.make_active("Plant A");
    EXPECT_EQ(run({"project", "rename", "plant a", "Other", "--data", d.data}).code, 0);
    EXPECT_EQ(d.active(), "Plant A");
    // The trash lies under XDG_DATA_HOME, so the variable points into the temporary folder while
    // the deletion runs. It belongs to the whole process and is put back before the checks. The
    // old value is copied into a string because setenv may invalidate the pointer from getenv. A
    // variable that was set but empty ends up unset.
    const std::string saved_home = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", (d.dir / "xdg").c_str(), 1);
    const CliRun deleted = run({"project", "delete", "Other", "--data", d.data});
    if (saved_home.empty()) unsetenv("XDG_DATA_HOME"); else setenv("XDG_DATA_HOME", saved_home.c_str(), 1);
    EXPECT_EQ(deleted.code, 0) << deleted.err;
    EXPECT_EQ(d.active(), "Plant A");
}

// Which configuration is active is unknown when the settings file cannot be read: renaming or deleting
// one could leave the settings naming a folder that is gone, so nothing is changed.
TEST(ProjectCli, AnUnreadableSettingsFileStopsARenameAndADeletion)
{
    DataFolder d;
    // The name can be seen in the text, but the elements are never closed, so the file does not
    // parse.
    d.dir.write("Velmarion.xml", "<Conf_Settings><lastproj><projectname>Plant A</projectname>");
    // Both commands can share one folder, because neither may change anything; the list is
    // compared after each.
    for (const Args& args : {Args{"rename", "Plant A", "Line 1"}, Args{"delete", "Plant A"}}) {
        Args all{"project", "--data", d.data};
        all.insert(all.end(), args.begin(), args.end());
        const CliRun refused = run(all);
        EXPECT_EQ(refused.code, 1) << args[0];
        EXPECT_NE(refused.err.find("the settings file cannot be read"), std::string::npos) << refused.err;
        EXPECT_EQ(run({"project", "list", "--data", d.data}).out, "Plant A\nPlant B\n");
    }
}

TEST(ProjectCli, ExportImportAndDeleteTheActiveConfiguration)
{
    DataFolder d;
    d.make_active("Plant A");
    const std::string archive = (d.dir / "a.zip").string();
    EXPECT_EQ(run({"project", "export", "Plant A", archive, "--data", d.data}).code, 0);
    // No name is given, so the archive proposes one. It proposes the taken Plant A although the
    // file is called a.zip, so the name comes from inside the archive.
    const CliRun taken = run({"project", "import", archive, "--data", d.data});
    EXPECT_EQ(taken.code, 1);
    EXPECT_NE(taken.err.find("already exists"), std::string::npos) << taken.err;
    const CliRun imported = run({"project", "import", archive, "Plant D", "--data", d.data});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(read_all(d.dir / "PROJECTS/Plant D/ParGen.xml"), "Plant A");
    // An archive that does not exist is an input error with code 2, unlike the taken name above
    // with code 1.
    EXPECT_EQ(run({"project", "import", (d.dir / "none.zip").string(), "--data", d.data}).code, 2);
    // An archive that is no zip cannot be read: an input error, named as such, not a name problem.
    d.dir.write("text.zip", "not a zip");
    const CliRun unreadable = run({"project", "import", (d.dir / "text.zip").string(), "Plant E", "--data", d.data});
    EXPECT_EQ(unreadable.code, 2);
    EXPECT_EQ(unreadable.err.find("Name project"), std::string::npos) << unreadable.err;
    EXPECT_NE(unreadable.err.find("text.zip"), std::string::npos) << unreadable.err;

    const std::string saved_home = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", (d.dir / "xdg").c_str(), 1);
    const CliRun deleted = run({"project", "delete", "Plant A", "--data", d.data});
    if (saved_home.empty()) unsetenv("XDG_DATA_HOME"); else setenv("XDG_DATA_HOME", saved_home.c_str(), 1);
    EXPECT_EQ(deleted.code, 0) << deleted.err;
    EXPECT_EQ(deleted.out, "moved to the trash: Plant A\n");
    // Deleting moves the whole folder to Trash/files under XDG_DATA_HOME, so its contents can
    // still be recovered.
    EXPECT_TRUE(fs::exists(d.dir / "xdg/Trash/files/Plant A/ParGen.xml"));
    // After the active configuration is deleted, the settings name none; no other configuration
    // takes its place.
    EXPECT_EQ(d.active(), "");
}

// A refused archive's reason is the built-in English one, whatever language the windows use.
TEST(ProjectCli, ARefusedArchiveSaysWhyInEnglish)
{
    DataFolder d;
    d.make_active("Plant A", "Deutsch");
    // The entry given nullptr instead of content is the one reported as a link.
    const std::string link = write_archive(d.dir / "link.zip", {{"P/ParGen.xml", "x"}, {"P/bin", nullptr}}).string();
    // A name ending in a slash counts as a folder even with content, so this archive holds no
    // files.
    const std::string folders = write_archive(d.dir / "folders.zip", {{"P/", "x"}}).string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The messages are compared whole. When the command line gives a new name, the reason follows
    // "New: "; without one, the reason stands alone. These refusals exit with 1, whereas a file
    // that is no zip at all exits with 2.
    const Case cases[] = {
        {{"project", "import", link, "New"}, "velmarion-cli project: New: The entry \"P/bin\" is a link\n"},
        // without a name, the one the archive would propose is asked for first
        {{"project", "import", link}, "velmarion-cli project: The entry \"P/bin\" is a link\n"},
        {{"project", "import", folders, "New"},
         "velmarion-cli project: New: " + folders + ": the archive holds no files\n"},
        {{"project", "export", "Gone", (d.dir / "out.zip").string()},
         "velmarion-cli project: No configuration named \"Gone\" in " + (d.dir / "PROJECTS").string() + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data", d.data});
        const CliRun refused = run(args);
        SCOPED_TRACE(args[2]);
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, c.err);
    }
    // None of the refused imports may leave a partly unpacked "New" behind.
    EXPECT_EQ(run({"project", "list", "--data", d.data}).out, "Plant A\nPlant B\n");
}

}  // namespace
