// Hostile inputs for the settings and language readers: each gives a clear error or the documented
// defaults, without a crash, in bounded time and memory.
#include <gtest/gtest.h>

#include "state/app_state.h"
#include "lang/language.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct HostileXml {
    const char* what;
    std::string bytes;
    bool well_formed;
};

std::vector<HostileXml> hostile_settings()
{
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<a>";
    std::string wide_attribute = "<Conf_Settings x=\"" + std::string(1 << 20, 'x') + "\"><lastlang><language>Deutsch</language></lastlang></Conf_Settings>";
    return {
        {"not well-formed", "<Conf_Settings><lastproj>", false},
        {"entity expansion",
         "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><Conf_Settings><lastproj><projectname>&c;</projectname>"
         "</lastproj></Conf_Settings>",
         true},  // the DTD is skipped and the reference is left as text, never expanded
        {"invalid UTF-8", "<Conf_Settings><lastproj><projectname>\xFF\xFE\xC0</projectname></lastproj></Conf_Settings>", true},
        {"NUL bytes", std::string("<Conf_Settings>\0<lastproj/>\0</Conf_Settings>", 42), false},
        {"deep nesting", nested, false},
        {"megabyte attribute", wide_attribute, true},
        {"empty file", "", false},
        {"mark that contradicts the bytes", "\xFE\xFF<Conf_Settings/>", false},
    };
}

TEST(HostileSettings, ErrorOrDefaultsNeverACrash)
{
    TempDir dir;
    for (const HostileXml& h : hostile_settings()) {
        SCOPED_TRACE(h.what);
        const auto loaded = read_settings(dir.write("Velmarion.xml", h.bytes));
        if (!h.well_formed) {
            EXPECT_FALSE(loaded.error.empty());
            EXPECT_EQ(loaded.value, Settings{});
        }
        // Whatever was read can be written again.
        EXPECT_FALSE(settings_text(loaded.value).empty());
    }
}

TEST(HostileSettings, EntitiesAreNotExpanded)
{
    TempDir dir;
    const auto loaded = read_settings(dir.write("Velmarion.xml",
        "<!DOCTYPE r [<!ENTITY a \"xxxxxxxxxxxxxxxx\">]><Conf_Settings><lastproj><projectname>&a;</projectname>"
        "</lastproj></Conf_Settings>"));
    EXPECT_LT(loaded.value.projectname.size(), 16u);
}

TEST(HostileLanguage, MillionLinesAndBinaryNoise)
{
    std::string file;
    file.reserve(30u << 20);
    for (int i = 0; i < 1000000; ++i) file += "STR " + std::to_string(i % 1300) + " = t" + std::to_string(i) + "\r\n";
    Language lang;
    Default_Language_Table(lang);
    apply_language_text(lang, file);
    EXPECT_EQ(lang.text(1199), "t999599");  // the last line for 1199 wins
    EXPECT_EQ(lang.version, "NO VER.");

    std::string noise(1 << 20, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) & 0xFF);
    Default_Language_Table(lang);
    apply_language_text(lang, noise);
    apply_language_text(lang, "\xFF\xFE" + noise);  // UTF-16 with an odd tail
    apply_language_text(lang, "\xFE\xFF\x00");
    SUCCEED() << "no crash on binary input";
    EXPECT_EQ(lang.texts.size(), 1200u);
}

// Far beyond any settings file: refused before it is read, and the defaults stay.
TEST(HostileSettings, FiftyMegabyteFile)
{
    TempDir dir;
    std::string big = "<Conf_Settings><lastproj><projectname>P</projectname></lastproj><pad>";
    big += std::string(50u << 20, 'p');
    big += "</pad></Conf_Settings>";
    const fs::path file = dir.write("Velmarion.xml", big);
    const auto loaded = read_settings(file);
    EXPECT_EQ(loaded.error, "cannot read " + file.string() + ": too large (" + std::to_string(big.size()) +
                                " bytes; at most 16777216 are read)");
    EXPECT_EQ(loaded.value, Settings{});
}

}  // namespace
