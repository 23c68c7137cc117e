/*
 * Checks how the language files of a folder are found, sorted, split into pages of six, named and
 * matched with a flag picture. The folder tests build their files in a TempDir, while the page and
 * name tests work on plain numbers and strings.
 */
#include <gtest/gtest.h>

#include "options/language_list.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(LanguageList, OnlyLanguageFilesSortedIgnoringCase)
{
    TempDir dir;
    // Upper.LNG shows that the extension is matched with its case, and .lng that a name is needed
    // before it.
    for (const char* name : {"Italiano.lng", "english.lng", "Deutsch.lng", "Zulu.lng", "notes.txt", "Old.lng.bak",
                             "Upper.LNG", ".lng", "DefaultFlag.bmp"})
        dir.write(name, "STR0000 = x\n");
    // A folder and a link with fitting names must be left out as well.
    fs::create_directories(dir / "Folder.lng");
    fs::create_symlink(dir / "Italiano.lng", dir / "Linked.lng");

    // Plain byte order would put english.lng last, after Zulu.lng.
    const std::vector<std::string> expected = {"Deutsch.lng", "english.lng", "Italiano.lng", "Zulu.lng"};
    EXPECT_EQ(list_language_files(dir.path()), expected);
}

TEST(LanguageList, MissingFolderGivesNoLanguage)
{
    TempDir dir;
    EXPECT_TRUE(list_language_files(dir / "nowhere").empty());
}

TEST(LanguageList, PagesOfSix)
{
    struct Case { std::size_t files; int pages; int page; int shown; };
    const Case cases[] = {
        // no language file: no page, nothing shown
        {0, 0, 1, 0},
        // up to six: one page
        {1, 1, 1, 1}, {6, 1, 1, 6},
        // seven: the second page holds one
        {7, 2, 1, 6}, {7, 2, 2, 1},
        // twelve and thirteen
        {12, 2, 2, 6}, {13, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.files << " files, page " << c.page);
        EXPECT_EQ(language_page_count(c.files), c.pages);
        EXPECT_EQ(languages_on_page(c.files, c.page), c.shown);
    }
    // Pages and places count from 1, the index from 0: page 2, place 1 gives (2 - 1) * 6 + 0 = 6.
    EXPECT_EQ(language_index(1, 1), 0u);
    EXPECT_EQ(language_index(1, 6), 5u);
    EXPECT_EQ(language_index(2, 1), 6u);
}

TEST(LanguageList, NameIsTheFileNameWithoutItsExtension)
{
    EXPECT_EQ(language_name_of("Italiano.lng"), "Italiano");
    // The literal is split because the "a" would otherwise be read as a further hex digit of \xa7.
    EXPECT_EQ(language_name_of("Fran\xc3\xa7" "ais.lng"), "Fran\xc3\xa7" "ais");
}

TEST(LanguageList, FlagFallsBackToTheDefaultThenToNone)
{
    TempDir dir;
    // The steps build on each other: no picture gives an empty path, then the default appears,
    // then the language's own picture wins over it.
    EXPECT_EQ(flag_picture(dir.path(), "Italiano"), fs::path());
    dir.write("DefaultFlag.bmp", "BM");
    EXPECT_EQ(flag_picture(dir.path(), "Italiano"), dir / "DefaultFlag.bmp");
    dir.write("Italiano.bmp", "BM");
    EXPECT_EQ(flag_picture(dir.path(), "Italiano"), dir / "Italiano.bmp");
}

}  // namespace
