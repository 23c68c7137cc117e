// Inputs the fuzz targets found, kept as plain cases: each once broke a promise of a reader or writer.
#include <gtest/gtest.h>

#include <string>

#include "state/app_state.h"
#include "common/text.h"
#include "editing/pargen_file.h"
#include "support/temp_dir.h"

namespace {

// Values that hold carriage returns, read from files that wrote them as character references.
constexpr const char* values_with_cr[] = {"E\rnglish", "a\r\nb", "\r", "tail\r", "\r\n\r\n", "a\n\rb"};

// Values of blanks alone, which a reader could take for the layout between elements.
constexpr const char* blank_values[] = {" ", "  ", "\t", "\n", " \n "};

TEST(FuzzFindings, SettingsWithACarriageReturnReadBackAsSaved)
{
    TempDir dir;
    AppState app;
    app.program_folder = dir.path();
    for (const char* value : values_with_cr) {
        SCOPED_TRACE(testing::PrintToString(std::string(value)));
        app.settings.projectname = value;
        app.settings.language = std::string(value) + "x";
        ASSERT_TRUE(Save_Setting(app));
        const Loaded<Settings> loaded = read_settings(settings_file(dir.path()));
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.value, app.settings);
    }
}

TEST(FuzzFindings, ParGenWithACarriageReturnReadsBackAsSaved)
{
    TempDir dir;
    for (const char* value : values_with_cr) {
        SCOPED_TRACE(testing::PrintToString(std::string(value)));
        Communication_Parameters values;
        values.SNMP_Name_of_Station = value;
        values.CAN_DELAY = std::string("1") + value;
        ASSERT_TRUE(Save_ParGen_File(dir / "ParGen.xml", values));
        const Loaded<Communication_Parameters> loaded = Load_ParGen_File(dir / "ParGen.xml");
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.value, values);
    }
}

TEST(FuzzFindings, SettingsOfBlanksReadBackAsSaved)
{
    TempDir dir;
    AppState app;
    app.program_folder = dir.path();
    for (const char* value : blank_values) {
        SCOPED_TRACE(testing::PrintToString(std::string(value)));
        app.settings.projectname = value;
        ASSERT_TRUE(Save_Setting(app));
        EXPECT_EQ(read_settings(settings_file(dir.path())).value, app.settings);
    }
}

TEST(FuzzFindings, TheFoundSettingsFileSurvivesASave)
{
    TempDir dir;
    const auto file = dir.write("Velmarion.xml",
                                "<Conf_Settings><lastlang><language>E&#13;nglish</language></lastlang>"
                                "</Conf_Settings>");
    const Loaded<Settings> first = read_settings(file);
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(first.value.language, "E\rnglish");
    dir.write("Velmarion.xml", settings_text(first.value));
    EXPECT_EQ(read_settings(file).value, first.value);
}

struct ExcerptCase {
    std::string text;
    std::string quoted;
};

// A value from a file is quoted in an error whole up to 40 characters, cut after 40 otherwise.
TEST(FuzzFindings, ErrorsQuoteAtMostFortyCharacters)
{
    const std::string forty(40, '7');
    const std::string umlauts = "\xC3\x9C" + std::string(39, 'u') + "\xC3\x9C\xC3\x9C";
    const ExcerptCase cases[] = {
        {"", "\"\""},
        {"12abc", "\"12abc\""},
        {forty, "\"" + forty + "\""},
        {forty + "8", "\"" + forty + "...\""},
        {std::string(1 << 20, '9'), "\"" + std::string(40, '9') + "...\""},
        // characters, not bytes: a two-byte character is never cut in half
        {umlauts, "\"" + umlauts.substr(0, 41) + "...\""},
    };
    for (const ExcerptCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 50));
        EXPECT_EQ(quoted_excerpt(c.text), c.quoted);
    }
}

}  // namespace
