// Hostile project files through every reader (the five editors, the image builder, the EDS text): each
// gives a clear error or the documented defaults, without a crash, in bounded time and memory.
#include <gtest/gtest.h>

#include "core/hostile/project_readers.h"
#include "support/temp_dir.h"

namespace {

using namespace hostile;

// The path starts from the source folder fixed at compile time, so the tests do not depend on the
// directory they are run from.
std::string demo(std::string_view file)
{
    return read_all(fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo" / file);
}

// A project folder holding one file; the other four are missing.
struct OneFileProject {
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    fs::path path = dir / "project";
    OneFileProject(std::string_view file, std::string_view bytes) { dir.write("project/" + std::string(file), bytes); }
};

// The project is a local object, so its folder exists until the read has returned.
Outcome read_one(const Reader& reader, std::string_view bytes)
{
    const OneFileProject project(reader.file, bytes);
    return reader.read(project.path);
}

// `insertion` right after the root's start tag.
std::string after_root_start(std::string text, std::string_view insertion)
{
    // The first '>' must close the root's start tag, so the text may have no XML declaration or
    // comment before the root. Without any '>' the position wraps round to 0 and the insertion
    // lands at the front.
    return text.insert(text.find('>') + 1, insertion);
}

// `insertion` just before the end of the first list of a table file, or of the root of ParGen.xml.
std::string at_end_of_first_list(std::string text, std::string_view insertion)
{
    // The end tags are tried in this order, and the first one present anywhere in the text decides
    // the place.
    for (const char* end : {"</SDO_Read>", "</Receive_PDO>", "</SNMP_Agent_Access>", "</Par_Gen>"})
        if (const std::size_t at = text.find(end); at != std::string::npos) return text.insert(at, insertion);
    return text;
}

// Every value of the first row (or the first element of ParGen.xml) replaced by `value`.
std::string first_values_replaced(std::string text, const std::string& value)
{
    if (text.starts_with("<Par_Gen>")) {
        const std::size_t start = text.find('>', text.find("<SNMP_Manager_IP1")) + 1;
        // Replaces what lies between the '>' of the start tag and the next '<', so both tags stay
        // whole.
        return text.replace(start, text.find('<', start) - start, value);
    }
    const std::size_t row_end = text.find("/>", text.find("<row"));
    for (std::size_t at = text.find("=\"", text.find("<row")); at < row_end; at = text.find("=\"", at)) {
        const std::size_t value_end = text.find('"', at + 2);
        text.replace(at + 2, value_end - at - 2, value);
        // Steps over the equals sign, the opening quote, the new value and the closing quote, so
        // the search never looks inside what was just inserted. For "&lol9;" that is 2 + 6 + 1 = 9
        // characters.
        at += 2 + value.size() + 1;
    }
    return text;
}

// A depth of 100000 gives 300000 bytes of start tags, and 400000 more when closed. A parser or
// tree walk that recurses once per level could run out of stack on it.
std::string deep_nesting(int depth, bool closed)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    if (closed)
        for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

struct MalformedCase {
    const char* what;
    // A lambda without captures converts to this plain function pointer. It receives the demo file
    // of the reader under test, so that most damage is done to a file the reader would otherwise
    // know.
    std::string (*bytes)(const std::string& demo_file);
};

using Text = const std::string&;
// Strings with a NUL byte are built with an explicit length, because construction from a bare
// literal would stop at the first NUL and lose the bytes after it.
const MalformedCase malformed_cases[] = {
    {"cut in the middle", [](Text d) { return d.substr(0, d.size() / 2); }},
    {"NUL byte after the root's start tag", [](Text d) { return after_root_start(d, std::string(1, '\0')); }},
    {"UTF-16 mark before UTF-8 text", [](Text d) { return "\xFE\xFF" + d; }},
    {"UTF-32 mark before UTF-8 text", [](Text d) { return std::string("\x00\x00\xFE\xFF", 4) + d; }},
    {"deep nesting never closed", [](Text d) { return after_root_start(d, deep_nesting(100000, false)); }},
    {"empty file", [](Text) { return std::string(); }},
    {"text only", [](Text) { return std::string("just words, no element"); }},
};

TEST(HostileProjectFiles, MalformedFilesGiveAnErrorThatNamesTheFile)
{
    for (const MalformedCase& c : malformed_cases) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(c.what) + ": " + reader.name + " reading " + reader.file);
            const Outcome outcome = read_one(reader, c.bytes(demo(reader.file)));
            EXPECT_NE(outcome.error.find(reader.file), std::string::npos) << outcome.error;
            EXPECT_TRUE(outcome.untouched);
            // A bound on the length catches a message that quotes the hostile input back, such as
            // the 100000 open tags.
            EXPECT_LT(outcome.error.size(), 1000u);
        }
    }
}

// Nine levels of ten references each: a billion "lol" if anything expanded them.
std::string laughs_dtd(const std::string& root)
{
    // Each level refers ten times to the one below: lol1 would be 30 bytes, lol2 300, and lol9
    // three billion.
    std::string dtd = "<!DOCTYPE " + root + " [<!ENTITY lol0 \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        dtd += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) dtd += "&lol" + std::to_string(level - 1) + ";";
        dtd += "\">";
    }
    return dtd + "]>";
}

TEST(HostileProjectFiles, EntitiesOfADocumentTypeAreNeverExpanded)
{
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        const std::string file = demo(reader.file);
        // Takes the name between '<' and the first space or '>'. For "<Par_Gen>" the '>' is at 8,
        // so seven characters from position 1 give "Par_Gen".
        const std::string root = file.substr(1, file.find_first_of(" >") - 1);
        // The values are replaced before the document type is put in front, because
        // first_values_replaced recognises ParGen.xml by how its text starts.
        const Outcome outcome = read_one(reader, laughs_dtd(root) + first_values_replaced(file, "&lol9;"));
        // The reference left as text has six characters, while even lol2 expanded would have 300,
        // so 64 separates the two outcomes.
        EXPECT_LT(outcome.longest_value, 64u);
        EXPECT_LT(outcome.error.size(), 1000u);
    }
}

TEST(HostileProjectFiles, InvalidUtf8IsKeptAsBytes)
{
    const std::string bytes = "\xC0\x80\xFF\xFE\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82";
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        const Outcome outcome = read_one(reader, first_values_replaced(demo(reader.file), bytes));
        if (is_editor(reader)) {
            EXPECT_EQ(outcome.error, "");
            // Holds exactly when the longest value is at least as long as the 13 bytes put in;
            // another value of the file may be longer.
            EXPECT_EQ(outcome.longest_value, std::max(bytes.size(), outcome.longest_value));
        }
        EXPECT_LT(outcome.error.size(), 1000u);
    }
}

TEST(HostileProjectFiles, MegabyteValuesAreKeptOrRefusedBriefly)
{
    // Digits only, so the value looks like a number but is far too large for any integer type.
    const std::string megabyte(1 << 20, '7');
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        const Outcome outcome = read_one(reader, first_values_replaced(demo(reader.file), megabyte));
        if (is_editor(reader)) {
            EXPECT_EQ(outcome.error, "");
            // Equality shows that the editor neither cut the value short nor added to it.
            EXPECT_EQ(outcome.longest_value, megabyte.size());
        }
        // A value too large for its number is named, not quoted whole.
        EXPECT_LT(outcome.error.size(), 1000u);
    }
}

TEST(HostileProjectFiles, DeepNestingInsideTheRootIsPassedOver)
{
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        const std::string file = demo(reader.file);
        // The unchanged file is the baseline, since a reader may already report something when the
        // other project files are missing.
        const Outcome plain = read_one(reader, file);
        const Outcome nested = read_one(reader, at_end_of_first_list(file, deep_nesting(100000, true)));
        if (std::string_view(reader.file) == "ParGen.xml") {
            EXPECT_EQ(nested.error, plain.error);
            EXPECT_EQ(nested.content, plain.content);
        } else {
            // In a list the nested element is one more row, without any of a row's values.
            EXPECT_LT(nested.error.size(), 1000u);
        }
    }
}

TEST(HostileProjectFiles, AFolderWhereTheFileShouldBe)
{
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        TempDir dir;
        // The folder bears the file's own name. On Linux a folder can be opened for reading and
        // only the read itself fails, so a check of the open alone would not notice it.
        fs::create_directories(dir / "project" / reader.file);
        const Outcome outcome = reader.read(dir / "project");
        EXPECT_NE(outcome.error.find(reader.file), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find("Is a directory"), std::string::npos) << outcome.error;
        EXPECT_TRUE(outcome.untouched);
    }
}

}  // namespace
