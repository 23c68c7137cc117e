/*
 * Checks the table of interface texts: its built-in English content, the names given to its slots,
 * and the reading of language files over it. Most tests fill a table with the defaults, apply some
 * file text or overwrite a few slots, and compare the slots that result. The loading test goes
 * through real files in a temporary folder and checks the fallback to English. The last tests
 * cover compose, which joins slot texts with row numbers, limits or other parts into the message a
 * user sees.
 */
#include <gtest/gtest.h>

#include "lang/check_failure.h"
#include "lang/language.h"
#include "lang/localized_status.h"
#include "lang/messages.h"
#include "support/temp_dir.h"

namespace {

// Gives a new table on each call, so a test can change its own copy without touching another's.
Language defaults()
{
    Language lang;
    Default_Language_Table(lang);
    return lang;
}

// Tells two kinds of empty slot apart: an unused slot inside the table holds a single blank, while
// an index outside it gives an empty string. The valid range is 0 to 1199, and both sides of it
// are tried.
TEST(Language, BuiltInTable)
{
    const Language lang = defaults();
    EXPECT_EQ(lang.text(0), "Begin");
    EXPECT_EQ(lang.text(9), "None Configuration Opened ");
    EXPECT_EQ(lang.text(11), "Opened Configuration of the Converter : ");
    EXPECT_EQ(lang.text(18), "Error! Project not Valid");
    EXPECT_EQ(lang.text(37), " ");    // a slot without a text of its own
    EXPECT_EQ(lang.text(1199), "%1 was not completed: %2");  // the last slot
    EXPECT_EQ(lang.text(1200), "");   // outside the table
    EXPECT_EQ(lang.text(-1), "");
    // The marker for a table on which no version line has been read; the file tests below rely on
    // it too.
    EXPECT_EQ(lang.version, "NO VER.");
}

struct BuiltInCase {
    int index;
    const char* text;
};

// Samples from every window's block: ends of numbered series, texts with leading or trailing blanks,
// and neighbours of unused slots, so that a shifted index or a lost blank shows.
const BuiltInCase built_in_cases[] = {
    // Software Options
    {300, "Software Options"},
    {304, "Selected Language : "},
    {305, "Page "},
    {306, " / "},
    {316, "Do you want to change the Language from "},
    {317, " to "},
    {318, "?"},
    {321, "Enable Auto Size of Table Columns by Double Click"},
    // Set Communication
    {404, " SNMP Manager "},
    {408, "SNMP Name of Station"},
    {416, "Insert here the first byte of IP Address for SNMP Manager Connection"},
    {419, "Insert here the fourth byte of IP Address for SNMP Manager Connection"},
    {423, "Insert here the fourth byte of SubNet Mask for SNMP Manager Connection"},
    {425, "Insert here the first byte of Default Gateway for SNMP Manager Connection"},
    {444, "Error SNMP Manager!! IP Address 1 must be between 0 and 255"},
    {455, "Error SNMP Manager!! GATEWAY IP 4 must be between 0 and 255"},
    {469, "Do you want to exit without saving changes?"},
    {494, " CANopen "},
    {512, "Insert teh time delay between two Sync messages (in milliseconds)"},
    // SNMP Manager Access
    {608, "N"},
    {622, "Mnemonic"},
    {637, "Error row "},
    {640, "!! OID string can contains only number and \".\""},
    {644, "!! OID string cannot contains number major of 65535 between two \".\""},
    {647, "Are you sure to delete the Row number "},
    {654, "Convertion"},
    {656, "!! Convertion not selected"},
    // Set SDO Server Access
    {707, "SDO in Write"},
    {716, "Mnemonic"},
    {717, "N"},
    {738, "Insert the Index of Byte to insert in the Fourth byte of SDO"},
    {743, "Insert the Index of Byte where put the First byte of SDO"},
    {753, "!! [SDO in Read] Address Byte1 must be between 0 and "},
    {764, "!! [SDO in Write] Address Byte4 must be between 0 and "},
    {765, "Are you sure to delete the Row number "},
    {767, "Paste Row"},
    // Set SDO Client Access
    {810, "N\xC2\xB0"},
    {827, "On Change"},
    {832, "Mnemonic"},
    {847, "Insert the Index of Byte where put the Answer SDO Fourth byte"},
    {855, "Insert the Index of Byte to use like SDO First byte in SDO Request"},
    {865, "!! [SDO Read] Poll Time must be between 1 and 100000000"},
    {874, "!! [SDO Write] Poll Time must be between 0 and 100000000"},
    {878, "!! [SDO Write] Address Byte4 must be between 0 and "},
    {879, "Are you sure to delete the Row number "},
    // Set PDO Access
    {913, "Add B1"},
    {920, "Add B8"},
    {934, "Send Time"},
    {945, "Insert the Index of Byte where put the First byte of Receive PDO"},
    {948, "Insert the Index of Byte where put the FOurth byte of Receive PDO"},
    {952, "Insert the Index of Byte where put the Eighth byte of Receive PDO"},
    {957, "Insert the Index of Byte to use like First byte of Transmit PDO"},
    {964, "Insert the Index of Byte to use like Eighth byte of Transmit PDO"},
    {971, "!! [Receive PDO] Address Byte1 must be between 0 and "},
    {989, "!! [Transmit PDO] Address Byte8 must be between 0 and "},
    {990, "!! [Transmit PDO] Send Time must be between 0 and 100000000"},
    {991, "Are you sure to delete the Row number "},
    // Update Device
    {1002, "Update Device by Ethernet (UDP)"},
    {1015, "Firmware + Configuration"},
    {1021, "Insert first byte of IP Address"},
    {1024, "Insert fourth byte of IP Address"},
    {1036, "Device Not Found!"},
    {1037, "Error!!! Check the Ip Address"},
    // table row operations
    {1100, "Row Already used. Do you want to overwrite the values?"},
    {1102, "Error!!! Copy a valid row before Paste it"},
    // slots that no window shows, inside and between the blocks
    {409, " "},
    {513, " "},
    {657, " "},
    {1000, " "},
    {1025, " "},
    {1103, " "},
};

TEST(Language, BuiltInTextsOfEveryWindow)
{
    const Language lang = defaults();
    for (const BuiltInCase& c : built_in_cases) {
        // The trace gives the slot number, because the text alone does not identify it: several
        // slots hold the same sentence or a single blank.
        SCOPED_TRACE(c.index);
        EXPECT_EQ(lang.text(c.index), c.text);
    }
}

struct NamedCase {
    // May be a name plus an offset, for series kept in consecutive slots: msg::step_1 + 7 has to
    // reach "Step 8". Moving one text of such a series would break the callers that count from its
    // first name.
    int slot;
    const char* text;  // the built-in English text the name stands for
};

// A few names of each window, so that a name pointing at the wrong slot shows up.
const NamedCase named_cases[] = {
    // main window
    {msg::begin, "Begin"},
    {msg::step_1 + 7, "Step 8"},
    {msg::no_configuration_opened, "None Configuration Opened "},
    {msg::project_not_valid, "Error! Project not Valid"},
    {msg::update_device_hint, "Update the actual Firmware and/or Configuration in the device"},
    {msg::eds_file_hint, "Create CANopen EDS File of Converter"},
    // new and open configuration
    {msg::new_project_empty_name, "Error! Name Project is not valid"},
    {msg::new_project_already_exists, "Error! Name project is not valid because directory already exists"},
    {msg::new_project_cancel_hint, "Cancel the New Configuration"},
    {msg::open_project_list_hint, "Select from this list the configuration to open"},
    // software options
    {msg::options_page_separator, " / "},
    {msg::options_change_language_to, " to "},
    {msg::options_settings_tab, "Software Settings"},
    {msg::options_double_click_auto_size, "Enable Auto Size of Table Columns by Double Click"},
    // communication parameters
    {msg::pargen_snmp_group, " SNMP Manager "},
    {msg::pargen_subnet_3_hint, "Insert here the third byte of SubNet Mask for SNMP Manager Connection"},
    {msg::pargen_gateway_4_hint, "Insert here the fourth byte of Default Gateway for SNMP Manager Connection"},
    {msg::pargen_bad_gateway_4, "Error SNMP Manager!! GATEWAY IP 4 must be between 0 and 255"},
    {msg::pargen_exit_without_saving, "Do you want to exit without saving changes?"},
    {msg::pargen_bad_sync_time, "Error CANopen!! Sync Time must be between 0 and 4000000 milliseconds"},
    {msg::pargen_sync_time_hint, "Insert teh time delay between two Sync messages (in milliseconds)"},
    // SNMP rules
    {msg::snmp_bad_oid_first, "!! OID string is too much length"},
    {msg::snmp_bad_oid_first + 5, "!! OID string cannot contains number major of 65535 between two \".\""},
    {msg::snmp_no_conversion, "!! Convertion not selected"},
    {msg::snmp_paste_row_hint, "Paste the fields in the selected row"},
    // SDO server, SDO client, PDO
    {msg::sdo_server_copy_row, "Copy Row"},
    {msg::sdo_server_write_bad_address_b4, "!! [SDO in Write] Address Byte4 must be between 0 and "},
    {msg::sdo_client_write_tab, "SDO Write"},
    {msg::sdo_client_write_bad_poll_time, "!! [SDO Write] Poll Time must be between 0 and 100000000"},
    {msg::sdo_client_delete_question, "Are you sure to delete the Row number "},
    {msg::pdo_receive_bad_time_out, "!! [Receive PDO] TimeOut must be between 0 and 100000000"},
    {msg::pdo_transmit_bad_address_b8, "!! [Transmit PDO] Address Byte8 must be between 0 and "},
    {msg::pdo_delete_question, "Are you sure to delete the Row number "},
    // update device
    {msg::boot_firmware_and_configuration, "Firmware + Configuration"},
    {msg::boot_ip_4_hint, "Insert fourth byte of IP Address"},
    {msg::boot_update_hint, "Start the update of Device"},
    // accessible names
    {msg::address_part, "%1, part %2 of 4"},
    {msg::pargen_start_delay, "Network start delay (s)"},
    {msg::pargen_sync_time, "Sync time (ms)"},
    // a configuration archive refused, or one of its files that failed
    {msg::archive_unreadable, "The archive cannot be read"},
    {msg::archive_entry_link, "The entry \"%1\" is a link"},
    {msg::archive_entry_empty_part, "The entry \"%1\" has an empty or \".\" part"},
    {msg::archive_no_configuration, "No configuration named \"%1\" in %2"},
    {msg::archive_failure_as_worded, "%1"},
};

// Ties the names to the texts and not to slot numbers, so a name that is moved without its text,
// or a text without its name, fails here.
TEST(Language, NamedSlotsHoldTheirTexts)
{
    const Language lang = defaults();
    for (const NamedCase& c : named_cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(lang.text(c.slot), c.text);
    }
}

// One line of a language file and the slot to look at after it. Where the line must be ignored,
// the slot is one that a careless reader would hit: index 1200 looks at 1199 and index -1 at 0, so
// clamping the index would show.
struct LineCase {
    const char* line;
    int index;
    const char* expected;  // text of the slot afterwards
};

// Each line applied alone over the built-in table.
const LineCase line_cases[] = {
    // plain text lines
    {"STR 0012 = Opzioni", 12, "Opzioni"},
    {"   STR12 = Opzioni  \t", 12, "Opzioni"},
    {"STR 0 = Begin /#/ a comment", 0, "Begin"},
    // the pilcrow keeps blanks
    {"STR 305 = \xC2\xB6Page \xC2\xB6", 305, "Page "},
    {"STR 306 = \xC2\xB6 / \xC2\xB6", 306, " / "},
    {"STR 307 = \xC2\xB6", 307, ""},
    {"STR 308 = \xC2\xB6  lead", 308, "  lead"},
    {"STR 309 = a\xC2\xB6" "b", 309, "a"},
    // nothing after "=", or only a comment: slot unchanged
    {"STR 12 = ", 12, "Information"},
    {"STR 12 = /#/ only a comment", 12, "Information"},
    // the character just before "=" is always dropped
    {"STR12=Options", 1, "Options"},
    {"STR5=Options", 5, "Step 5"},
    {"STR 0x10 = Hex", 16, "Hex"},
    // indexes outside the table, unreadable indexes, wrong prefix: nothing set
    {"STR 1200 = x", 1199, "%1 was not completed: %2"},
    {"STR -1 = x", 0, "Begin"},
    {"str 12 = x", 12, "Information"},
    {"STR ab = x", 12, "Information"},
    {"STR 12 x", 12, "Information"},
    {"XSTR 12 = x", 12, "Information"},
};

// The index is what lies between "STR" and the character before "=", whatever that character is.
// In "STR12=Options" the 2 is dropped and slot 1 is set; in "STR5=Options" nothing is left for an
// index, so slot 5 keeps "Step 5". A pilcrow at the front keeps leading blanks, and a later one
// ends the text, so "a\xC2\xB6" followed by "b" gives "a".
TEST(LanguageFile, LineGrammar)
{
    for (const LineCase& c : line_cases) {
        SCOPED_TRACE(c.line);
        // A fresh table for each line, since many cases expect the built-in text to be still
        // there.
        Language lang = defaults();
        apply_language_text(lang, c.line);
        EXPECT_EQ(lang.text(c.index), c.expected);
    }
}

TEST(LanguageFile, LaterLineWinsAndLineEndsAreAllRecognised)
{
    Language lang = defaults();
    // Uses CR LF, LF and a lone CR as line ends. If the lone CR did not end a line, the second
    // setting of slot 1 would become part of slot 3's text, and slot 1 would stay "a".
    apply_language_text(lang, "STR 1 = a\r\nSTR 2 = b\nSTR 3 = c\rSTR 1 = d\r\n");
    EXPECT_EQ(lang.text(1), "d");
    EXPECT_EQ(lang.text(2), "b");
    EXPECT_EQ(lang.text(3), "c");
}

// The word VERSION is matched in either case and needs no blank after it, unlike the STR prefix,
// which must be in capitals. The first version line wins, whereas for text lines the last one
// does.
TEST(LanguageFile, VersionLine)
{
    struct Case { const char* file; const char* version; };
    const Case cases[] = {
        {"//VERSION 1.2\n", "1.2"},
        {"//version Beta 3\n", "Beta 3"},
        {"//VERSION2.0\n", "2.0"},
        {"  //VERSION 1.0 \n//VERSION 9.9\n", "1.0"},  // later version lines are ignored
        {"STR 1 = x\n", "NO VER."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starting from the defaults matters for the last case, which has no version line and must
        // keep "NO VER.".
        Language lang = defaults();
        apply_language_text(lang, c.file);
        EXPECT_EQ(lang.version, c.version);
    }
}

// The same line in five encodings has to end as the same UTF-8 text. A byte order mark decides
// where there is one; without it, bytes that form valid UTF-8 are taken as such and others as
// Windows-1252.
TEST(LanguageFile, ByteOrderMarksAndCodePage)
{
    const std::string e_grave_utf8 = "\xC3\xA8";
    struct Case { std::string bytes; };
    const std::string ascii = "STR 0 = \xE8 ok";  // Windows-1252 è
    // The marks come first: FF FE announces low byte first, FE FF high byte first.
    std::string utf16le = "\xFF\xFE";
    std::string utf16be = "\xFE\xFF";
    for (const char16_t c : std::u16string(u"STR 0 = \u00E8 ok")) {
        // Each UTF-16 unit is split by hand, so the result does not depend on the byte order of
        // the machine. U+00E8 becomes E8 00 in the first string and 00 E8 in the second.
        utf16le += static_cast<char>(c & 0xFF);
        utf16le += static_cast<char>(c >> 8);
        utf16be += static_cast<char>(c >> 8);
        utf16be += static_cast<char>(c & 0xFF);
    }
    // In the Windows-1252 entry the byte E8 is followed by a blank. In UTF-8 it would have to be
    // followed by a continuation byte, so the line cannot pass as UTF-8.
    const std::string files[] = {
        "\xEF\xBB\xBFSTR 0 = \xC3\xA8 ok",  // UTF-8 with mark
        "STR 0 = \xC3\xA8 ok",              // UTF-8 without mark
        ascii,                              // Windows-1252
        utf16le,
        utf16be,
    };
    for (const std::string& file : files) {
        Language lang = defaults();
        apply_language_text(lang, file);
        EXPECT_EQ(lang.text(0), e_grave_utf8 + " ok");
    }
}

// The name is both input and output: Load_Language writes back the language it settled on, which
// is how a caller learns of a fallback. The steps share one table and one folder on purpose, so
// that leftovers of an earlier load would show.
TEST(LanguageFile, LoadFallsBackToEnglish)
{
    TempDir dir;
    Language lang;
    std::string name = "Deutsch";
    // The folder is still empty, so there is no English.lng either. The result is then the
    // built-in table under the name English.
    Load_Language(lang, name, dir.path());
    EXPECT_EQ(name, "English");
    EXPECT_EQ(lang.text(0), "Begin");

    dir.write("English.lng", "STR 0 = Start\n//VERSION E1\n");
    name = "../English";  // never a path
    // English.lng now exists, and the fallback reads it: slot 0 comes from the file and no longer
    // from the built-in table.
    Load_Language(lang, name, dir.path());
    EXPECT_EQ(name, "English");
    EXPECT_EQ(lang.text(0), "Start");
    EXPECT_EQ(lang.version, "E1");

    dir.write("Deutsch.lng", "STR 1 = Schritt 1\n");
    name = "Deutsch";
    Load_Language(lang, name, dir.path());
    EXPECT_EQ(name, "Deutsch");
    EXPECT_EQ(lang.text(0), "Begin");  // rebuilt from the defaults, English.lng not applied
    EXPECT_EQ(lang.text(1), "Schritt 1");
    // The version is reset along with the texts; otherwise the "E1" of the load before would
    // remain.
    EXPECT_EQ(lang.version, "NO VER.");
}

// The order is row prefix, row number, message, limit. Nothing is put between them, so blanks and
// punctuation have to be in the texts themselves, as with the built-in "!! " at the start of slot
// 753.
TEST(CheckFailure, ComposesRowMessages)
{
    Language lang = defaults();
    // Own texts in the two slots keep this test independent of the built-in wording.
    lang.texts[748] = "Error row ";
    lang.texts[753] = "Byte address out of range 0..";
    EXPECT_EQ(compose({753, 1, 748, "1499"}, lang), "Error row 1Byte address out of range 0..1499");
    // Row 0 with prefix slot -1 is a message about no particular row: neither prefix nor number
    // appears.
    EXPECT_EQ(compose({18, 0, -1, ""}, lang), "Error! Project not Valid");
}

}  // namespace

namespace {

TEST(LocalizedStatus, PartsGoWhereTheTextSaysAndSuccessIsNoText)
{
    Language lang;
    Default_Language_Table(lang);
    // Has the parts in reverse order, a number with no part behind it, a bare percent sign and a
    // doubled one.
    lang.texts[1150] = "%2 (%1) %3 100% %%1";
    struct Case { Localized_Status status; const char* text; };
    // Only %1 and %2 are replaced. %3 and the percent sign of "100%" stay, and "%%" is no escape:
    // in "%%1" the first sign stays and %1 still becomes "file". Parts that were not given leave
    // nothing behind, hence " () %3 100% %".
    const Case cases[] = {
        {Localized_Status::failure(1150, "file", "why"), "why (file) %3 100% %file"},
        {Localized_Status::failure(1150), " () %3 100% %"},
        {Localized_Status{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(compose(c.status, lang), c.text);
    }
    // A status converts to true for success, and a default-constructed one is a success. A failure
    // is false even without parts.
    EXPECT_TRUE(Localized_Status{});
    EXPECT_FALSE(Localized_Status::failure(1150));
}

}  // namespace
