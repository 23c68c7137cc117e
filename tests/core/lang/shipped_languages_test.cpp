// The language files and flags shipped in LANGUAGE/ at the source root, checked against the template.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "common/file_io.h"
#include "common/text.h"
#include "format/grid_columns.h"
#include "lang/language.h"
#include "lang/language_template.h"
#include "lang/localized_status.h"
#include "update/update_texts.h"

namespace {

namespace fs = std::filesystem;

const fs::path shipped_folder = fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE";
// The parameterised tests run for each name here. The translated samples, the column headers, the
// update texts and the flags have lists of their own further down, so a new language has to be
// added there too.
const char* const shipped_languages[] = {"English", "Italiano", "Deutsch"};
constexpr std::string_view pilcrow = "\xC2\xB6";

// Splits decoded text at line feeds and removes the carriage return of a CR LF pair. Empty lines
// are kept, and a lone carriage return does not split here.
std::vector<std::string> file_lines(const std::string& decoded)
{
    std::vector<std::string> lines;
    std::istringstream in(decoded);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// What a text line holds after "=", before the reader's comment and marker rules.
struct RawLine {
    // Stays -1 for a line that is no text line or has no readable index; the tests below treat a
    // negative index that way.
    int index = -1;
    std::string value;
};

// A second, simpler parser of the line grammar, kept apart from the reader so that the two can be
// compared. For "STR 12 = x" the "=" is at 7, so three characters from position 3 are taken, "
// 12", which trims to 12.
RawLine raw_line(std::string_view line)
{
    const std::string_view t = trim(line);
    const std::size_t equals = t.find('=');
    // Five characters are the least before "=": the prefix, one digit and the character that is
    // dropped. The limit also keeps equals - 4 from wrapping around when "=" directly follows
    // "STR".
    if (!t.starts_with("STR") || equals == std::string_view::npos || equals < 5) return {};
    // Cuts at the first "=", so a further one belongs to the text. The value is copied, as t
    // merely points into the caller's line.
    return {Text_To_Int(trim(t.substr(3, equals - 4)), -1), std::string(trim(t.substr(equals + 1)))};
}

// The text that `value` stands for when nothing of it is lost: at most one marker at each end, no
// comment and no marker inside. std::nullopt when the reader would drop part of it.
std::optional<std::string> intended_text(std::string value)
{
    if (value.find("/#/") != std::string::npos) return std::nullopt;
    if (value.starts_with(pilcrow)) value.erase(0, pilcrow.size());
    // Looks at what the line above has left, so a value that is a single marker becomes empty and
    // is not cut twice. A marked "Page " keeps its trailing blank.
    if (value.ends_with(pilcrow)) value.erase(value.size() - pilcrow.size());
    // A marker still inside would end the text there for the reader, so the translator's words
    // after it would be lost.
    if (value.find(pilcrow) != std::string::npos) return std::nullopt;
    return value;
}

// Blank means a byte from 0 to 32. The cast is needed where char is signed: the first byte of an
// accented letter, such as C3, would be negative and count as blank.
bool starts_blank(std::string_view text) { return !text.empty() && static_cast<unsigned char>(text.front()) < 33; }
bool ends_blank(std::string_view text) { return !text.empty() && static_cast<unsigned char>(text.back()) < 33; }

// Loads one shipped file in two ways: lines holds its decoded text for the tests to parse
// themselves, and lang holds what the reader made of the same bytes over the built-in table.
class ShippedLanguage : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const Loaded<std::string> bytes = read_file(shipped_folder / (std::string(GetParam()) + ".lng"));
        // A fatal failure in SetUp keeps the test body from running, so an unreadable file gives
        // one clear message.
        ASSERT_TRUE(bytes) << bytes.error;
        raw = bytes.value;
        lines = file_lines(decode_text_file(raw));
        // With the defaults underneath, a text missing from the file looks like English in lang.
        // Finding gaps therefore needs the parsed lines, not this table.
        Default_Language_Table(lang);
        apply_language_text(lang, raw);
    }

    std::string raw;
    std::vector<std::string> lines;
    Language lang;
};

TEST_P(ShippedLanguage, IsUtf8AndHasAVersion)
{
    EXPECT_TRUE(is_valid_utf8(raw));
    // "NO VER." would still be there if the file had no version line.
    EXPECT_NE(lang.version, "NO VER.");
    EXPECT_FALSE(lang.version.empty());
}

TEST_P(ShippedLanguage, EveryLineIsATextLineAVersionLineOrAComment)
{
    for (const std::string& line : lines) {
        const std::string_view t = trim(line);
        // Version lines start with "//" as well, so they pass here together with the comments.
        if (t.empty() || t.starts_with("//")) continue;
        const RawLine parsed = raw_line(t);
        EXPECT_TRUE(parsed.index >= 0 && parsed.index < Language_Size) << "not read: " << line;
        EXPECT_TRUE(has_built_in_text(parsed.index)) << "sets a slot no window shows: " << line;
    }
}

TEST_P(ShippedLanguage, EveryTemplateSlotIsSetOnceAndNoTextIsLost)
{
    std::map<int, std::string> texts;
    for (const std::string& line : lines) {
        const RawLine parsed = raw_line(line);
        if (parsed.index < 0) continue;
        SCOPED_TRACE(line);
        // The reader lets the later line win without complaint, so a doubled slot would silently
        // lose its first text.
        EXPECT_FALSE(texts.contains(parsed.index)) << "slot set twice";
        const std::optional<std::string> intended = intended_text(parsed.value);
        ASSERT_TRUE(intended) << "the comment or marker rule cuts this text";
        EXPECT_EQ(lang.text(parsed.index), *intended);
        texts[parsed.index] = *intended;
    }
    // The other direction: each slot with a built-in text must have been set by some line of the
    // file.
    for (int i = 0; i < Language_Size; ++i) {
        if (!has_built_in_text(i)) continue;
        SCOPED_TRACE(i);
        ASSERT_TRUE(texts.contains(i)) << "missing: " << built_in_text(i);
        // A blank translation is accepted only where the built-in text is blank too.
        EXPECT_FALSE(trim(texts[i]).empty() && !trim(built_in_text(i)).empty()) << "empty translation";
    }
}

// Such blanks separate a text from the value or text joined to it, as in "Page ". The check goes
// one way: a translation may add a blank, as the German slot 318, " wechseln?", does where English
// has "?".
TEST_P(ShippedLanguage, BlanksAtTheEndsSurviveWhereTheBuiltInTextHasThem)
{
    for (int i = 0; i < Language_Size; ++i) {
        if (!has_built_in_text(i)) continue;
        const std::string_view english = built_in_text(i);
        SCOPED_TRACE(std::to_string(i) + " \"" + lang.text(i) + "\"");
        if (starts_blank(english)) {
            EXPECT_TRUE(starts_blank(lang.text(i)));
        }
        if (ends_blank(english)) {
            EXPECT_TRUE(ends_blank(lang.text(i)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguage, testing::ValuesIn(shipped_languages));

TEST(ShippedLanguages, EnglishGivesTheBuiltInTextsBack)
{
    Language lang;
    // The table starts as "unset" and not with the built-in texts, so that defaults put in
    // beforehand cannot stand in for a text absent from English.lng.
    for (std::string& text : lang.texts) text = "unset";
    ASSERT_TRUE(Read_Language_File(lang, shipped_folder / "English.lng"));
    for (int i = 0; i < Language_Size; ++i) {
        if (has_built_in_text(i)) {
            EXPECT_EQ(lang.text(i), built_in_text(i)) << i;
        }
    }
}

struct TranslationCase {
    const char* language;
    int index;
    // Non-ASCII letters are written as UTF-8 bytes. A hex escape swallows the hex digits after it,
    // which is why the f's that follow the German o umlaut are escaped as \x66.
    const char* text;
};

// Samples of each block, so that a file with the texts shifted by a slot or left in English shows.
const TranslationCase translation_cases[] = {
    {"Italiano", 0, "Inizio"},
    {"Italiano", 9, "Nessuna configurazione aperta "},
    {"Italiano", 304, "Lingua selezionata: "},
    {"Italiano", 306, " / "},
    {"Italiano", 317, " a "},
    {"Italiano", 637, "Errore alla riga "},
    {"Italiano", 1036, "Dispositivo non trovato!"},
    {"Italiano", 405, "Indirizzo IP"},
    {"Italiano", 622, "Descrizione"},
    {"Italiano", 936, "Descrizione"},
    {"Italiano", 952, "Inserire l'indirizzo del byte in cui scrivere l'ottavo byte del PDO ricevuto"},
    {"Italiano", 1114, "%1, parte %2 di 4"},
    {"Deutsch", 0, "Start"},
    {"Deutsch", 9, "Keine Konfiguration ge\xC3\xB6\x66\x66net "},
    {"Deutsch", 304, "Gew\xC3\xA4hlte Sprache: "},
    {"Deutsch", 306, " / "},
    {"Deutsch", 318, " wechseln?"},
    {"Deutsch", 637, "Fehler in Zeile "},
    {"Deutsch", 1036, "Ger\xC3\xA4t nicht gefunden!"},
    {"Deutsch", 405, "IP-Adresse"},
    {"Deutsch", 407, "Gateway"},
    {"Deutsch", 497, "Beim Start nach Operational wechseln"},
    {"Deutsch", 608, "Nr."},
    {"Deutsch", 923, "Nr."},
    {"Deutsch", 1114, "%1, Teil %2 von 4"},
};

TEST(ShippedLanguages, TranslatedSamples)
{
    for (const TranslationCase& c : translation_cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.index));
        Language lang;
        Default_Language_Table(lang);
        // Reads the file directly: Load_Language would fall back to English when the file is
        // missing, and the failure would then look like a wrong text.
        ASSERT_TRUE(Read_Language_File(lang, shipped_folder / (std::string(c.language) + ".lng")));
        EXPECT_EQ(lang.text(c.index), c.text);
    }
}

// A translation names the same column alike in every table: the numbering column always, and the
// columns of one attribute wherever the English header is the same (a crowded table may shorten it).
TEST(ShippedLanguages, ColumnsOfTheSameAttributeShareTheirHeader)
{
    const GridShape* const shapes[] = {&SNMP_Grid,           &SDO_Server_Read_Grid, &SDO_Server_Write_Grid,
                                       &SDO_Client_Read_Grid, &SDO_Client_Write_Grid, &PDO_Receive_Grid,
                                       &PDO_Transmit_Grid};
    for (const char* language : {"Italiano", "Deutsch"}) {
        SCOPED_TRACE(language);
        Language lang;
        std::string name = language;
        Load_Language(lang, name, shipped_folder);
        // The name changes to "English" on a fallback, so this makes sure that the translation
        // itself is under test.
        ASSERT_EQ(name, language);
        std::map<std::string, std::pair<std::string, int>> first_header;  // attribute: header text, slot
        for (const GridShape* shape : shapes) {
            for (const ColumnDef& column : shape->columns) {
                const std::string english(built_in_text(column.header));
                // The key joins the attribute with its English header, so a header that English
                // shortens in one table is compared just with equally short ones. Numbering
                // columns have no attribute and share one key, whatever their English headers say.
                const std::string attribute =
                    column.attribute.empty() ? "(number)" : std::string(column.attribute) + " \"" + english + "\"";
                // Only the first column with a key is stored; later ones get that entry back and
                // are compared with it.
                const auto [seen, added] = first_header.try_emplace(attribute, lang.text(column.header), column.header);
                EXPECT_EQ(lang.text(column.header), seen->second.first)
                    << attribute << ": slot " << column.header << " against slot " << seen->second.second;
            }
        }
    }
}

// The update step's own texts: the sentence shown while the update program runs and an error's
// detail line, with the parts the program puts in, in each shipped language.
TEST(ShippedLanguages, UpdateTextsComeOutInTheLanguage)
{
    struct Case { const char* language; const char* running; const char* cannot_start; };
    const Case cases[] = {
        {"English", "The update program is running. Please wait until it ends.",
         "The update program /opt/v/TCP_84Q13_Update.exe cannot be started: Permission denied"},
        {"Deutsch", "Das Aktualisierungsprogramm l\xC3\xA4uft. Bitte warten Sie, bis es beendet ist.",
         "Das Aktualisierungsprogramm /opt/v/TCP_84Q13_Update.exe kann nicht gestartet werden: Permission denied"},
        {"Italiano", "Il programma di aggiornamento \xC3\xA8 in esecuzione. Attendere che termini.",
         "Impossibile avviare il programma di aggiornamento /opt/v/TCP_84Q13_Update.exe: Permission denied"},
    };
    // The status holds a slot number and the parts but no sentence, so one object can be composed
    // in each language. The system's reason, "Permission denied", is passed through untranslated.
    const Localized_Status cannot_start =
        Localized_Status::failure(Msg_Cannot_Start_Program, "/opt/v/TCP_84Q13_Update.exe", "Permission denied");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Language lang;
        std::string name = c.language;
        Load_Language(lang, name, shipped_folder);
        ASSERT_EQ(name, c.language);
        EXPECT_EQ(lang.text(Msg_Update_Running), c.running);
        EXPECT_EQ(compose(cannot_start, lang), c.cannot_start);
        // Every detail text keeps the places of its parts.
        for (const int message : {Msg_Not_An_Address, Msg_Cannot_Resolve, Msg_Cannot_Start_Program,
                                  Msg_Rename_Configuration, Msg_Move_Program_Folders}) {
            SCOPED_TRACE(message);
            EXPECT_NE(lang.text(message).find("%1"), std::string::npos);
        }
        for (const int message : {Msg_Cannot_Resolve, Msg_Echo_Not_Permitted, Msg_Echo_Cannot_Be_Sent,
                                  Msg_Cannot_Start_Program}) {
            SCOPED_TRACE(message);
            // Losing %2 in a translation would drop the second part, such as the reason why a
            // program did not start, without any other sign.
            EXPECT_NE(lang.text(message).find("%2"), std::string::npos);
        }
    }
}

// A flag is a Windows bitmap of 48 x 48 pixels, as the Options dialog shows it.
TEST(ShippedLanguages, FlagsAreBitmapsOf48By48)
{
    for (const char* name : {"English", "Italiano", "Deutsch", "DefaultFlag"}) {
        SCOPED_TRACE(name);
        const Loaded<std::string> bytes = read_file(shipped_folder / (std::string(name) + ".bmp"));
        ASSERT_TRUE(bytes) << bytes.error;
        const std::string& b = bytes.value;
        // The last field read below starts at 22 and is four bytes long, so 26 bytes are needed
        // before any of it is looked at.
        ASSERT_GE(b.size(), 26u);
        const auto u32 = [&b](std::size_t at) {
            std::uint32_t v = 0;
            // Bitmap fields are stored low byte first, so the loop starts with the highest byte
            // and shifts it up: 30 00 00 00 gives 48. The cast keeps bytes above 127 from being
            // sign-extended.
            for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
            return v;
        };
        EXPECT_EQ(b.substr(0, 2), "BM");
        // The header repeats the file's length at offset 2, so a truncated or padded file fails
        // here.
        EXPECT_EQ(u32(2), b.size());
        EXPECT_EQ(u32(18), 48u);
        // Width is at 18 and height at 22. A bitmap stored from the top row down has a negative
        // height and would not match 48.
        EXPECT_EQ(u32(22), 48u);
    }
}

}  // namespace
