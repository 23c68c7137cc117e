/*
 * Feeds EDS and DCF text to parse_eds_objects and checks the objects, the node ID and the error
 * texts that come back. Some texts are generated from project files by eds_text, and their own
 * section names then tell which objects must be found. Others are written by hand, to cover
 * further forms of the format and the inputs that are refused. The last tests take the reading
 * from disk, the byte count for a data type, and the text and JSON listings.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/eds/eds_fixture.h"
#include "core/image/image_fixture.h"
#include "eds/eds_objects.h"

namespace fs = std::filesystem;

namespace {

using ObjectKey = std::pair<int, int>;

// What the file holds, told from its section names alone: a [1234subN] section is sub-object N of
// 0x1234, and a [1234] section without any is the object itself at sub-index 0.
std::set<ObjectKey> sections_of(const Lines& lines)
{
    // Sub-objects and plain sections are collected apart, because a plain section can only be
    // judged once all its sub-objects are known.
    std::set<ObjectKey> subs;
    std::set<int> plain;
    for (const std::string& line : lines) {
        // Six characters is the shortest section that counts, four digits and two brackets.
        if (line.size() < 6 || line[0] != '[' || line.back() != ']') continue;
        const std::string name = line.substr(1, line.size() - 2);
        // Names with any other letter, such as FileInfo, are no objects and are skipped. Asking
        // for at least four characters as well keeps the substr and stoi calls below on usable
        // text.
        if (name.find_first_not_of("0123456789ABCDEFsub") != std::string::npos || name.size() < 4) continue;
        const int index = std::stoi(name.substr(0, 4), nullptr, 16);
        // In "1018sub1" the index takes four characters and "sub" three, so the sub-index starts
        // at position 7. It is read as hexadecimal: "2000subA" gives 10.
        if (name.size() == 4) plain.insert(index);
        else subs.insert({index, std::stoi(name.substr(7), nullptr, 16)});
    }
    for (const int index : plain) {
        // lower_bound finds the first sub-object at or after the index. For [2000] with only
        // [2000sub2] it finds {0x2000, 2}, the same index, so no sub-index 0 is made up. If it
        // finds another index or the end, the section has no sub-objects and stands for itself.
        const auto first = subs.lower_bound({index, 0});
        if (first == subs.end() || first->first != index) subs.insert({index, 0});
    }
    return subs;
}

std::set<ObjectKey> keys_of(const EdsDictionary& dictionary)
{
    std::set<ObjectKey> keys;
    // insert reports whether the key was new, so an object listed twice fails here; the set alone
    // would swallow the repeat.
    for (const EdsObject& o : dictionary.objects) EXPECT_TRUE(keys.insert({o.index, o.subindex}).second);
    return keys;
}

// Four lists of rows, two for the PDO file and two for the SDO server file; the order of the
// fields is the order in which the cases give them.
struct GeneratedCase {
    const char* what;
    std::vector<Attributes> receive, transmit, sdo_read, sdo_write;
};

TEST(EdsObjects, ReadsEveryFileTheEdsCommandWrites)
{
    // The same row thirty times in a list: repeated COB-IDs must not lead to repeated objects.
    const std::vector<Attributes> thirty(30, pdo("0x181", "8"));
    const GeneratedCase cases[] = {
        {"no project files: the fixed objects only", {}, {}, {}, {}},
        {"one receive PDO of two bytes", {pdo("0x201", "2")}, {}, {}, {}},
        {"PDOs of no byte and of eight", {pdo("0x201", "0")}, {pdo("0x181", "8"), pdo("0x182", "3")}, {}, {}},
        {"thirty of each list", thirty, thirty, {}, {}},
        {"SDO objects with and without their sub-index 0",
         {},
         {},
         {sdo("0x2000", "2", "1"), sdo("0x2100", "0", "2"), sdo("0x2000", "10", "4")},
         {sdo("0x2000", "1", "4"), sdo("0x3000", "255", "2")}},
        {"everything at once", {pdo("0x201", "4")}, {pdo("0x181", "1")}, {sdo("0x2001", "0", "4")},
         {sdo("0x2002", "7", "1")}},
    };
    for (const GeneratedCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("PDO_CANopen.xml", pdo_xml(c.receive, c.transmit));
        dir.write("SDO_Server_CANopen.xml", sdo_server_xml(c.sdo_read, c.sdo_write));
        // The time is passed in as a fixed value, so the generated text does not depend on the
        // clock.
        const Loaded<EdsContent> content = eds_text(dir / "PDO_CANopen.xml", dir / "SDO_Server_CANopen.xml", noon);
        ASSERT_TRUE(content) << content.error;
        const Loaded<EdsDictionary> read = parse_eds_objects(content.value.text);
        ASSERT_TRUE(read) << read.error;
        // Both sides are sets, so this checks that no object is missing or added, but not their
        // order.
        EXPECT_EQ(keys_of(read.value), sections_of(content.value.lines()));
        // Generated text carries no node ID, so the result must leave it unset instead of giving
        // 0.
        EXPECT_FALSE(read.value.node_id);
    }
}

TEST(EdsObjects, TheConverterOwnObjectsAsWritten)
{
    TempDir dir;
    // No PDO file is written here, and eds_text must still succeed without it.
    dir.write("SDO_Server_CANopen.xml", sdo_server_xml({sdo("0x2000", "2", "1")}, {sdo("0x2000", "1", "4")}));
    const Loaded<EdsContent> content = eds_text(dir / "PDO_CANopen.xml", dir / "SDO_Server_CANopen.xml", noon);
    ASSERT_TRUE(content) << content.error;
    const Loaded<EdsDictionary> read = parse_eds_objects(content.value.text);
    ASSERT_TRUE(read) << read.error;
    const std::vector<EdsObject>& o = read.value.objects;
    // Guards the accesses by position below, the highest being o[3].
    ASSERT_GE(o.size(), 4u);
    // The line number is copied from the result, so it always matches and only the other fields
    // are compared.
    EXPECT_EQ(o[0], (EdsObject{0x1000, 0, "Device Type", 7, "const", "0x000101A4", "", o[0].line}));
    EXPECT_EQ(o[2], (EdsObject{0x1018, 0, "number of entries", 5, "ro", "0x4", "", o[2].line}));
    EXPECT_EQ(o[3].default_value, "");  // Vendor Id has no DefaultValue line
    // The read row of sub-index 2 comes last although its list stands before the write list. Its
    // one byte turns into data type 5, and being a read row it gets the access "ro".
    const EdsObject& last = o.back();
    EXPECT_EQ(last, (EdsObject{0x2000, 2, "Application Variable", 5, "ro", "0x00", "", last.line}));
    // The EMCY COB-ID is left for whoever knows the node, or worked out for the node given.
    EXPECT_NE(content.value.text.find("DefaultValue=$NODEID+0x80"), std::string::npos);
    // Returns "none" when object 0x1014 is absent, so that case fails as a plain text difference.
    const auto emcy = [](const EdsDictionary& d) {
        for (const EdsObject& e : d.objects)
            if (e.index == 0x1014) return e.default_value;
        return std::string("none");
    };
    EXPECT_EQ(emcy(read.value), "$NODEID+0x80");
    // With node 5 the sum is worked out: 5 + 0x80 = 0x85. Without a node, as in the line before,
    // the text stays as written.
    EXPECT_EQ(emcy(parse_eds_objects(content.value.text, 5).value), "0x85");
}

EdsObject object(std::uint16_t index, std::uint8_t sub, const char* name, std::uint16_t type, const char* access,
                 const char* default_value, const char* parameter_value)
{
    return {index, sub, name, type, access, default_value, parameter_value, 0};
}

struct FormCase {
    const char* what;
    const char* text;
    std::vector<EdsObject> objects;  // line left 0: not compared
};

// Takes its own copy, so the line numbers in the parsed result are not lost.
std::vector<EdsObject> without_lines(std::vector<EdsObject> objects)
{
    for (EdsObject& o : objects) o.line = 0;
    return objects;
}

// New cases belong at the end, because TheCallerNodeWinsOverTheFileNode takes the DCF case by its
// position, 3. In that case node 0x10 plus 0x80 gives 0x90, whichever term comes first. In the
// array case CompactSubObj=3 yields four objects: sub-index 0 holds the count, and 1 to 3 share
// the type, access and default of the array. Their names are "Level" and the number, except where
// the Name section gives one.
const FormCase form_cases[] = {
    {"a plain variable, keys and sections in any case, comments, CR LF and LF mixed",
     "; written by hand\r\n[mandatoryobjects]\r\nsupportedobjects=1\n1=0x1000\n\n# the object\n[1000]\n"
     "PARAMETERNAME=Device Type\nobjecttype=0x7\nDataType=0x0007\nAccessType=RO\nDefaultValue = 0x00020192 \n",
     {object(0x1000, 0, "Device Type", 7, "ro", "0x00020192", "")}},
    {"a record by SubNumber, its sub-objects sparse and out of order, the three lists",
     "[MandatoryObjects]\nSupportedObjects=1\n1=0x1001\n[OptionalObjects]\nSupportedObjects=1\n1=0x1018\n"
     "[ManufacturerObjects]\nSupportedObjects=1\n1=8192\n"
     "[1001]\nParameterName=Error Register\nDataType=5\nAccessType=ro\n"
     "[1018]\nSubNumber=2\nParameterName=Identity\nObjectType=9\n"
     "[1018sub3]\nParameterName=Revision\nDataType=7\nAccessType=ro\n"
     "[1018sub0]\nParameterName=Count\nDataType=5\nAccessType=ro\nDefaultValue=3\n"
     "[2000]\nParameterName=Speed\nDataType=0x0003\nAccessType=rww\nDefaultValue=-5\n",
     {object(0x1001, 0, "Error Register", 5, "ro", "", ""),
      object(0x1018, 0, "Count", 5, "ro", "3", ""),
      object(0x1018, 3, "Revision", 7, "ro", "", ""),
      object(0x2000, 0, "Speed", 3, "rww", "-5", "")}},
    {"an array by CompactSubObj, names and values from its Name and Value sections where they give them",
     "[ManufacturerObjects]\nSupportedObjects=1\n1=0x2100\n"
     "[2100]\nParameterName=Level\nObjectType=0x8\nDataType=0x0006\nAccessType=rw\nDefaultValue=7\nCompactSubObj=3\n"
     "[2100Name]\nNrOfEntries=1\n2=Middle level\n[2100value]\nNrOfEntries=1\n3=0x10\n",
     {object(0x2100, 0, "NrOfObjects", 5, "ro", "3", ""),
      object(0x2100, 1, "Level1", 6, "rw", "7", ""),
      object(0x2100, 2, "Middle level", 6, "rw", "7", ""),
      object(0x2100, 3, "Level3", 6, "rw", "7", "0x10")}},
    {"a DCF: its NodeID replaces $NODEID in defaults and configured values alike",
     "[DeviceComissioning]\nNodeID=0x10\nBaudrate=250\n[OptionalObjects]\nSupportedObjects=2\n1=0x1014\n2=0x1017\n"
     "[1014]\nParameterName=COB-ID EMCY\nDataType=7\nAccessType=rw\nDefaultValue=$NODEID+0x80\n"
     "ParameterValue=0x80+$nodeid\n"
     "[1017]\nParameterName=Heartbeat\nDataType=6\nAccessType=rw\nDefaultValue=0\nParameterValue=500\n",
     {object(0x1014, 0, "COB-ID EMCY", 7, "rw", "0x90", "0x90"), object(0x1017, 0, "Heartbeat", 6, "rw", "0", "500")}},
    {"object links relate objects and add none",
     "[OptionalObjects]\nSupportedObjects=1\n1=0x1005\n"
     "[1005]\nParameterName=SYNC\nDataType=7\nAccessType=rw\n[1005ObjectLinks]\nObjectLinks=1\n1=0x1006\n",
     {object(0x1005, 0, "SYNC", 7, "rw", "", "")}},
};

TEST(EdsObjects, HandWrittenFormsOfEachKind)
{
    for (const FormCase& c : form_cases) {
        SCOPED_TRACE(c.what);
        // No node is passed, so the DCF case has to use the NodeID from its own text.
        const Loaded<EdsDictionary> read = parse_eds_objects(c.text);
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(without_lines(read.value.objects), c.objects);
    }
}

TEST(EdsObjects, TheCallerNodeWinsOverTheFileNode)
{
    // Node 2 goes into the sum, 2 + 0x80 = 0x82, while node_id still reports the 0x10 of the file,
    // which is 16. A caller can thus see that the two differ.
    const Loaded<EdsDictionary> read = parse_eds_objects(form_cases[3].text, 2);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value.node_id, 16);
    EXPECT_EQ(read.value.objects[0].default_value, "0x82");
}

struct RefusedCase {
    const char* what;
    const char* text;
    const char* error;
};

// Exactly four lines, which the expected line numbers count on. As a plain pointer it has to be
// wrapped in std::string where it would otherwise be added to a literal.
constexpr const char* var_1000 = "[1000]\nParameterName=A\nDataType=7\nAccessType=ro\n";

TEST(EdsObjects, FilesItRefusesWithTheLineAndTheReason)
{
    const std::string list = "[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n";
    // Entry k belongs to cases[k] below by position alone, so add, move or remove both together.
    // The text with the NUL byte is built with an explicit length, since a plain literal would end
    // at the NUL and the case would test nothing.
    const std::string cases_text[] = {
        "",
        "1=0x1000\n" + list,
        list + "[1000\nParameterName=A\n",
        list + "just words\n",
        list,
        list + var_1000 + "[1000]\n",
        list + "[1000]\nParameterName=A\nparametername=B\n",
        list + "[1000]\nParameterName=A\nDataType=seven\nAccessType=ro\n",
        list + "[1000]\nParameterName=A\nDataType=7\nAccessType=readable\n",
        list + "[1000]\nDataType=7\nAccessType=ro\n",
        "[MandatoryObjects]\nSupportedObjects=2\n1=0x1000\n" + std::string(var_1000),
        "[MandatoryObjects]\nSupportedObjects=1\n1=0x10000\n",
        "[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n[OptionalObjects]\nSupportedObjects=1\n1=4096\n" +
            std::string(var_1000),
        list + "[1000]\nSubNumber=2\nParameterName=R\nObjectType=9\n[1000sub0]\nParameterName=N\nDataType=5\nAccessType=ro\n",
        list + "[1000]\nSubNumber=2\nParameterName=R\n[1000sub1]\nParameterName=N\nDataType=5\nAccessType=ro\n"
               "[1000sub01]\nParameterName=N\nDataType=5\nAccessType=ro\n",
        list + "[1000]\nParameterName=R\nObjectType=0x9\n",
        list + "[1000]\nParameterName=A\nDataType=7\nAccessType=ro\nDefaultValue=$NODEID+x\n"
               "[DeviceComissioning]\nNodeID=3\n",
        "[DeviceComissioning]\nNodeID=128\n" + list + var_1000,
        list + var_1000 + "[1000ObjectLinks]\nObjectLinks=2\n1=0x1001\n",
        list + var_1000 + std::string("x\0y\n", 4),
        "[FileInfo]\nFileName=a.eds\n",
    };
    const RefusedCase cases[] = {
        {"an empty file", "", "no [MandatoryObjects], [OptionalObjects] or [ManufacturerObjects]"},
        {"a key before any section", "", "line 1: a key before the first section"},
        {"a section name left open", "", "line 4: a section name without its closing ]"},
        {"a line of words", "", "line 4: neither a section, a key=value nor a comment"},
        {"a listed object without its section", "", "line 3: object 0x1000 is listed but has no section [1000]"},
        {"a section twice", "", "line 8: section [1000] again, first at line 4"},
        {"a key twice, in another case", "", "line 6: parametername again in [1000], first at line 5"},
        {"a data type that is no number", "", "line 6: datatype=\"seven\" is no number up to 65535"},
        {"an unknown access type", "", "line 7: AccessType=\"readable\" is none of ro, wo, rw, rwr, rww, const"},
        {"a variable without a name", "", "line 4: [1000] has no ParameterName"},
        {"fewer objects than the list says", "", "line 1: [MandatoryObjects] says SupportedObjects=2 but has no 2="},
        {"an index beyond 16 bits", "", "line 3: \"0x10000\" is no object index"},
        {"one object in two lists", "", "line 6: object 4096 is listed again, first at line 3"},
        {"fewer sub-objects than SubNumber", "", "line 4: [1000] says SubNumber=2 but the file holds 1 of its"},
        {"one sub-index in two sections", "", "names the sub-object of [1000sub1] again"},
        {"a record with no sub-objects at all", "", "line 4: [1000] is an array or a record with neither"},
        {"$NODEID plus something that is no number", "", "line 8: \"$NODEID+x\" is not $NODEID plus numbers"},
        {"a node ID beyond 127", "", "line 2: nodeid=\"128\" is no number up to 127"},
        {"an object link missing", "", "line 8: [1000ObjectLinks] lacks its link 2"},
        {"a NUL byte", "", "line 8: a NUL byte: this is no text file"},
        {"no list of objects at all", "", "this is no EDS or DCF file"},
    };
    // Catches an entry added to one array and not to the other, but not two entries in a different
    // order.
    static_assert(std::size(cases) == std::size(cases_text));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].what);
        const Loaded<EdsDictionary> read = parse_eds_objects(cases_text[k]);
        EXPECT_FALSE(read);
        // Searched for as a part of the message, so a case may give just the piece that matters.
        EXPECT_NE(read.error.find(cases[k].error), std::string::npos) << read.error;
        // A refused text gives no objects at all, not even those read before the bad line.
        EXPECT_TRUE(read.value.objects.empty());
    }
}

TEST(EdsObjects, AFileIsReadWithinTheCapAndNamedInItsError)
{
    TempDir dir;
    const fs::path good = dir.write("node.eds", "[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n" +
                                                    std::string(var_1000));
    const Loaded<EdsDictionary> read = read_eds_objects(good);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value.objects.size(), 1u);
    const fs::path bad = dir.write("bad.eds", "[MandatoryObjects]\nSupportedObjects=x\n");
    // The error is that of the text parser with the path and a colon in front, and it shows the
    // key in lower case whatever the file has.
    EXPECT_EQ(read_eds_objects(bad).error, bad.string() + ": line 2: supportedobjects=\"x\" is no number up to 65535");
    // A folder in place of a file must fail with its path in the message, as must a file that does
    // not exist.
    EXPECT_NE(read_eds_objects(dir.path()).error.find(dir.path().string()), std::string::npos);
    EXPECT_NE(read_eds_objects(dir / "missing.eds").error.find("missing.eds"), std::string::npos);
}

struct BytesCase {
    std::uint16_t data_type;
    int bytes;          // 0: not addable
    const char* error;  // part of the reason
};

// Only sizes of 1, 2 and 4 bytes are accepted. Other types give 0 and a reason: a size that does
// not fit, such as 3 for INTEGER24, no fixed size, or a code that is no basic type.
TEST(EdsObjects, RequestBytesFromTheDataType)
{
    const BytesCase cases[] = {
        // the 8-bit types
        {0x01, 1, ""}, {0x02, 1, ""}, {0x05, 1, ""},
        // the 16-bit types
        {0x03, 2, ""}, {0x06, 2, ""},
        // the 32-bit types and REAL32
        {0x04, 4, ""}, {0x07, 4, ""}, {0x08, 4, ""},
        // listed, but not addable
        {0x10, 0, "INTEGER24 takes 3 bytes"}, {0x11, 0, "REAL64 takes 8 bytes"}, {0x1B, 0, "UNSIGNED64 takes 8"},
        {0x09, 0, "VISIBLE_STRING has no fixed size"}, {0x0F, 0, "DOMAIN has no fixed size"},
        {0x0C, 0, "TIME_OF_DAY takes 6 bytes"}, {0x40, 0, "0x0040 is no basic data type"},
    };
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.data_type);
        const Loaded<int> bytes = sdo_request_bytes(c.data_type);
        EXPECT_EQ(bytes.value, c.bytes);
        EXPECT_EQ(bool(bytes), c.bytes != 0);
        // An empty expected text is found in any string, so for the accepted types this line tests
        // nothing and the two lines before it decide.
        EXPECT_NE(bytes.error.find(c.error), std::string::npos) << bytes.error;
    }
}

TEST(EdsObjects, TextAndJsonLines)
{
    EdsDictionary d;
    // The second object has both a default "1" and a configured value "2", and its data type has
    // no name. The listings must show "2", the configured value, and the number 0x0040 in place of
    // a name.
    d.objects = {object(0x1018, 1, "Vendor \"Id\"", 7, "ro", "", ""), object(0x2000, 0, "Temp", 0x40, "rw", "1", "2")};
    // Here the index is in hexadecimal and quotes stay as they are; in the JSON the same index is
    // the decimal 4120 and quotes are escaped. An object without a value still gets its last tab,
    // so every line has six fields.
    EXPECT_EQ(eds_objects_text(d), "0x1018\t1\tVendor \"Id\"\tUNSIGNED32\tro\t\n0x2000\t0\tTemp\t0x0040\trw\t2\n");
    EXPECT_EQ(eds_objects_json(d),
              "[\n  {\"index\": 4120, \"subindex\": 1, \"name\": \"Vendor \\\"Id\\\"\", \"data_type\": \"UNSIGNED32\", "
              "\"access\": \"ro\", \"default\": \"\"},\n  {\"index\": 8192, \"subindex\": 0, \"name\": \"Temp\", "
              "\"data_type\": \"0x0040\", \"access\": \"rw\", \"default\": \"2\"}\n]\n");
    // No objects gives an empty array on one line, without the line breaks that surround the
    // entries otherwise.
    EXPECT_EQ(eds_objects_json({}), "[]\n");
}

}  // namespace
