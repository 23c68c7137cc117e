// A configuration archive's refusals and failures in the language given: the slot's text with the
// entry, file or limit put in; the names and the system's and libzip's reasons as they come. Without a
// language the texts are the built-in English ones, as the command line prints them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "lang/language.h"
#include "project/project_archive.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

Language shipped_language(const char* name)
{
    Language lang;
    std::string chosen = name;
    Load_Language(lang, chosen, fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE");
    EXPECT_EQ(chosen, name);
    return lang;
}

struct Projects {
    TempDir dir;
    fs::path folder = dir / "PROJECTS";
    Projects() { fs::create_directories(folder); }
};

struct RefusalCase {
    const char* what;
    std::vector<ArchiveEntry> entries;
    bool names_archive;    // the text starts with the archive's path
    bool proposes_a_name;  // every entry passes the check: the refusal comes while unpacking
    std::string english;
    std::string german;
};

// `too_large` holds the content of an entry one byte over the size limit.
std::vector<RefusalCase> refusal_cases(const std::string& too_large)
{
    std::vector<ArchiveEntry> crowded;
    for (std::size_t i = 0; i <= Archive_Entry_Limit; ++i) crowded.push_back({"P/f" + std::to_string(i), "x"});
    return {
        // entries that would reach outside the new folder, or make something else than a file
        {"link", {{"P/ParGen.xml", "x"}, {"P/bin", nullptr}}, false, false, "The entry \"P/bin\" is a link",
         "Der Eintrag \xE2\x80\x9EP/bin\xE2\x80\x9C ist eine Verkn\xC3\xBCpfung"},
        {"device", {{"P/ParGen.xml", "x"}, {"P/tty", "x", S_IFCHR | 0600}}, false, false,
         "The entry \"P/tty\" is not a file or folder",
         "Der Eintrag \xE2\x80\x9EP/tty\xE2\x80\x9C ist weder eine Datei noch ein Ordner"},
        {"absolute path", {{"/tmp/evil.txt", "x"}}, false, false, "The entry \"/tmp/evil.txt\" has an absolute path",
         "Der Eintrag \xE2\x80\x9E/tmp/evil.txt\xE2\x80\x9C hat einen absoluten Pfad"},
        {"backslash", {{"P\\..\\evil.txt", "x"}}, false, false, "The entry \"P\\..\\evil.txt\" holds a backslash",
         "Der Eintrag \xE2\x80\x9EP\\..\\evil.txt\xE2\x80\x9C enth\xC3\xA4lt einen umgekehrten Schr\xC3\xA4gstrich"},
        {"parent part", {{"P/ParGen.xml", "x"}, {"P/../../evil.txt", "x"}}, false, false,
         "The entry \"P/../../evil.txt\" leaves its folder",
         "Der Eintrag \xE2\x80\x9EP/../../evil.txt\xE2\x80\x9C verl\xC3\xA4sst seinen Ordner"},
        {"dot part", {{"P/./ParGen.xml", "x"}}, false, false,
         "The entry \"P/./ParGen.xml\" has an empty or \".\" part",
         "Der Eintrag \xE2\x80\x9EP/./ParGen.xml\xE2\x80\x9C hat einen leeren Teil oder einen Teil "
         "\xE2\x80\x9E.\xE2\x80\x9C"},
        // archives that hold no configuration, or too much
        {"a folder and a file of one name", {{"P/bin/", "x"}, {"P/bin", "x"}}, false, true,
         "The archive holds \"bin\" twice", "Das Archiv enth\xC3\xA4lt \xE2\x80\x9E" "bin\xE2\x80\x9C zweimal"},
        {"folders only", {{"P/", "x"}, {"P/bin/", "x"}}, true, true, ": the archive holds no files",
         ": Das Archiv enth\xC3\xA4lt keine Dateien"},
        {"too many entries", crowded, false, false, "The archive has more than 1000 entries",
         "Das Archiv hat mehr als 1000 Eintr\xC3\xA4ge"},
        {"too many bytes", {{"P/bin/bank.bin", too_large.c_str()}}, false, false,
         "The archive unpacks to more than 67108864 bytes",
         "Das Archiv ist entpackt gr\xC3\xB6\xC3\x9F" "er als 67108864 Byte"},
    };
}

TEST(ArchiveTexts, ARefusedImportIsWordedInTheLanguageGiven)
{
    const Language german = shipped_language("Deutsch");
    // Characters pack well: the archive is small, only the unpacked size tells.
    const std::string too_large(Archive_Size_Limit + 1, 'x');
    for (const RefusalCase& c : refusal_cases(too_large)) {
        SCOPED_TRACE(c.what);
        Projects p;
        const fs::path archive = write_archive(p.dir / "in.zip", c.entries);
        ASSERT_FALSE(archive.empty());
        const std::string prefix = c.names_archive ? archive.string() : std::string();
        const ProjectChange in_german = import_configuration(p.folder, archive, "New", german);
        EXPECT_EQ(in_german.outcome, CreateOutcome::cannot_create);
        EXPECT_EQ(in_german.error, prefix + c.german);
        const ProjectChange in_english = import_configuration(p.folder, archive, "New");
        EXPECT_EQ(in_english.error, prefix + c.english);
        EXPECT_TRUE(list_configurations(p.folder).empty());
        // Asked for the name it proposes, an archive refused for an entry says why in the same words.
        if (c.proposes_a_name) {
            EXPECT_EQ(archive_configuration_name(archive, german).value, "P");
        } else {
            EXPECT_EQ(archive_configuration_name(archive, german).error, c.german);
            EXPECT_EQ(archive_configuration_name(archive).error, c.english);
        }
    }
}

// A failure of the system or of libzip keeps their words, whatever the language: only the file comes
// before them. A lower layer's own text (a file of the configuration that cannot be read) stays too.
TEST(ArchiveTexts, TheSystemsReasonsStayAsTheyCome)
{
    const Language german = shipped_language("Deutsch");
    Projects p;
    const fs::path junk = p.dir.write("junk.zip", "not an archive");
    const Status unreadable = archive_is_readable(junk, german);
    EXPECT_EQ(unreadable.error, archive_is_readable(junk).error);
    EXPECT_TRUE(unreadable.error.starts_with(junk.string() + ": ")) << unreadable.error;
    EXPECT_GT(unreadable.error.size(), junk.string().size() + 2);
    EXPECT_EQ(import_configuration(p.folder, junk, "Junk", german).error, unreadable.error);

    fs::create_directories(p.folder / "Plant");
    ASSERT_EQ(::mkfifo((p.folder / "Plant" / "ParGen.xml").c_str(), 0644), 0);
    const Status fifo = export_configuration(p.folder, "Plant", p.dir / "out.zip", german);
    EXPECT_EQ(fifo.error, "cannot read " + (p.folder / "Plant" / "ParGen.xml").string() +
                              ": not a regular file (a FIFO)");
    EXPECT_EQ(export_configuration(p.folder, "Plant", p.dir / "out.zip").error, fifo.error);
}

TEST(ArchiveTexts, ExportingAConfigurationThatIsNotThere)
{
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"English", "No configuration named \"Gone\" in "},
        {"Deutsch", "Keine Konfiguration namens \xE2\x80\x9EGone\xE2\x80\x9C in "},
        {"Italiano", "Nessuna configurazione di nome \xC2\xABGone\xC2\xBB in "},
    };
    Projects p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const Status exported = export_configuration(p.folder, "Gone", p.dir / "out.zip", shipped_language(c.language));
        EXPECT_EQ(exported.error, c.text + p.folder.string());
        EXPECT_FALSE(fs::exists(p.dir / "out.zip"));
    }
}

}  // namespace
