/*
 * Creates, lists, searches, numbers and sorts configurations, with temporary folders for what
 * touches the disk and plain lists for the rest. Creating returns an outcome, which message_of
 * turns into the number of a message; the listing then serves to prove that refused names left
 * nothing behind. Free names depend on the folders present at the time of the call. The natural
 * order is checked pair by pair first and then through the sort of a whole list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "project/project_store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(ProjectStore, CreatesTheFolderAndItsBin)
{
    TempDir dir;
    EXPECT_EQ(create_configuration(dir.path(), "Plant A"), CreateOutcome::created);
    EXPECT_TRUE(fs::is_directory(dir / "Plant A" / "bin"));
}

TEST(ProjectStore, EveryNameThatWorksIsStillAccepted)
{
    // "..." and "-x" look special but are ordinary folder names; only "." and ".." have a meaning
    // of their own to the file system.
    const char* const names[] = {
        "Plant A",            // blanks inside
        " Line 3 ",           // blanks around other characters
        "Ca'Foscari #2 (v1)", // punctuation the command line carries inside quotes
        "\xC3\x88tage \xE2\x82\xAC",  // UTF-8 letters
        "a.b", "...", "-x",
    };
    TempDir dir;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(create_configuration(dir.path(), name), CreateOutcome::created);
        EXPECT_TRUE(fs::is_directory(dir / name / "bin"));
    }
}

TEST(ProjectStore, RefusedNames)
{
    // The refusals share message 105 whatever is wrong with the name; only an empty name (107) and
    // one in use (106) have messages of their own.
    struct Case { const char* name; CreateOutcome outcome; int message; };
    const Case cases[] = {
        {"", CreateOutcome::empty_name, 107},
        {"Existing", CreateOutcome::already_exists, 106},
        {"a/b", CreateOutcome::cannot_create, 105},
        {"a\\b", CreateOutcome::cannot_create, 105},
        {"..", CreateOutcome::cannot_create, 105},
        {".", CreateOutcome::cannot_create, 105},
        {"../escape", CreateOutcome::cannot_create, 105},
        // Names a later step cannot use: the update program's quoted arguments, the settings file
        // (which drops a text of blanks only) and the one-line status.
        {"Plant \"A\"", CreateOutcome::cannot_create, 105},
        {"\"", CreateOutcome::cannot_create, 105},
        {" ", CreateOutcome::cannot_create, 105},
        {"    ", CreateOutcome::cannot_create, 105},
        {"Line\n3", CreateOutcome::cannot_create, 105},
        {"Line\t3", CreateOutcome::cannot_create, 105},
        {"Line\r", CreateOutcome::cannot_create, 105},
    };
    TempDir dir;
    // The projects folder lies one level down so that "../escape" would land in dir, where the
    // checks at the end can see it.
    fs::create_directories(dir / "projects" / "Existing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(create_configuration(dir / "projects", c.name), c.outcome);
        EXPECT_EQ(message_of(c.outcome), c.message);
    }
    // Nothing was created anywhere: only "Existing" in the projects folder, only "projects" beside it.
    EXPECT_EQ(list_configurations(dir / "projects"), std::vector<std::string>{"Existing"});
    EXPECT_EQ(list_configurations(dir.path()), std::vector<std::string>{"projects"});
    EXPECT_FALSE(fs::exists(dir / "escape"));
}

TEST(ProjectStore, FolderThatCannotBeCreated)
{
    TempDir dir;
    dir.write("file", "x");
    // One parent is a regular file, the other does not exist. Missing parents are not created on
    // the way, so both fail.
    EXPECT_EQ(create_configuration(dir / "file", "P"), CreateOutcome::cannot_create);
    EXPECT_EQ(create_configuration(dir / "missing", "P"), CreateOutcome::cannot_create);
}

TEST(ProjectStore, ListsFoldersOnly)
{
    TempDir dir;
    fs::create_directories(dir / "B");
    fs::create_directories(dir / "a");
    dir.write("notes.txt", "x");
    fs::create_directories(dir / ".import-123-abcdef");  // an import's working folder
    fs::create_directories(dir / ".hidden");              // another hidden folder is listed, as always
    auto names = list_configurations(dir.path());
    // The listing promises no order. Sorted by byte, '.' comes before 'B' and 'B' before 'a'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "B", "a"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(list_configurations(dir / "missing").empty());
}

TEST(ProjectStore, SearchIgnoresCaseOfAsciiLettersOnly)
{
    const std::vector<std::string> names = {"Alpha", "beta", "\xC3\x88t\xC3\xA9", "BETA"};
    // The first match wins, even over a later exact one: "beta" at index 1 is found before "BETA"
    // at 3. The result is an index, or -1 when nothing matches.
    EXPECT_EQ(Search_Open_Conf(names, "BETA"), 1);
    EXPECT_EQ(Search_Open_Conf(names, "alpha"), 0);
    EXPECT_EQ(Search_Open_Conf(names, "\xC3\xA8t\xC3\xA9"), -1);  // è vs È
    EXPECT_EQ(Search_Open_Conf(names, ""), -1);
    EXPECT_EQ(Search_Open_Conf({}, "x"), -1);
}

}  // namespace

TEST(ProjectStore, AFreeNameLikeAnotherTakesTheFirstNumberNotTaken)
{
    TempDir dir;
    const std::filesystem::path projects = dir / "PROJECTS";
    std::filesystem::create_directories(projects / "Plant");
    // The existing name counts as number one, so numbering starts at 2.
    EXPECT_EQ(free_configuration_name_like(projects, "Plant"), "Plant 2");
    std::filesystem::create_directories(projects / "Plant 2");
    std::filesystem::create_directories(projects / "Plant 4");
    // With 2 and 4 taken the gap at 3 is filled; the result is not the highest number plus one.
    // Once 3 exists too, the next free one is 5.
    EXPECT_EQ(free_configuration_name_like(projects, "Plant"), "Plant 3");
    std::filesystem::create_directories(projects / "Plant 3");
    EXPECT_EQ(free_configuration_name_like(projects, "Plant"), "Plant 5");
}

TEST(ProjectStore, NaturalOrder)
{
    struct Case { const char* before; const char* after; };
    // "7" comes before "08" because 7 is less than 8, although the character '0' is below '7'. For
    // equal values the codes decide, which puts "07" before "7" and "PLANT" before "plant". Bytes
    // have to compare as unsigned: C3 is then above 'Z', while as a signed char it would be
    // negative and sort first.
    const Case cases[] = {
        // numbers by their value, not digit by digit
        {"Plant 2", "Plant 10"},
        {"Plant 9", "Plant 10"},
        {"Line 2 Pump 3", "Line 2 Pump 12"},
        {"Line 2 Pump 12", "Line 10 Pump 1"},
        {"7", "08"},
        {"Plant", "Plant 1"},
        // letters without their case
        {"alpha", "Beta"},
        {"Beta", "gamma"},
        {"plant 2", "Plant 10"},
        {"Plant 10", "plant 11"},
        // names equal but for case or leading zeros still have one order
        {"PLANT", "plant"},
        {"Plant 07", "Plant 7"},
        // what is not a-z or a digit keeps its code
        {"Plant-A", "Plant_A"},
        {"Plant Z", "Plant \xC3\x89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " < " + c.after);
        EXPECT_TRUE(natural_less(c.before, c.after));
        EXPECT_FALSE(natural_less(c.after, c.before));
        // Sorting needs a strict order, in which no name comes before itself.
        EXPECT_FALSE(natural_less(c.before, c.before));
    }
}

TEST(ProjectStore, ConfigurationNamesSortInNaturalOrder)
{
    std::vector<std::string> names = {"Plant 10", "plant 2", "Zeta", "Plant 1", "alpha", "Plant 2"};
    sort_configuration_names(names);
    // "plant 2" stood before "Plant 2" in the input and comes after it here: the tie is settled by
    // the codes, not by the order of input.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Plant 1", "Plant 2", "plant 2", "Plant 10", "Zeta"}));
}
