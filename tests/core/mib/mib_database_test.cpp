/*
 * Exercises the MIB lookup layer from two sides: objects read from a prepared data file, and
 * objects parsed from a user's folder of MIB files. The MibData tests mostly share one read-only
 * database from builtin() and check name-to-OID translation, cell texts, completion and type
 * offers on it. The UserMibs tests write a folder into a TempDir, load it, and look at both
 * results: the objects found and the problems reported per file. The last test joins the two sides
 * through load_mib_set. No test depends on another having run before it, since the shared database
 * is filled on first use and is const.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/file_io.h"
#include "format/grid_columns.h"
#include "mib/mib_database.h"
#include "mib/user_mibs.h"
#include "support/mib_fixture.h"

namespace {

// The data file the build made from the standard modules, loaded once for all tests.
const MibDatabase& builtin()
{
    // The lambda runs on the first call only, so a failed load is reported in whichever test gets
    // here first. The check is an EXPECT because ASSERT macros need a function returning void, and
    // this lambda returns a database.
    static const MibDatabase database = [] {
        Loaded<MibDatabase> loaded = load_mib_data(builtin_mib_data_file());
        EXPECT_TRUE(loaded) << loaded.error;
        // A member of a local is not moved implicitly on return, so without std::move the whole
        // database would be copied.
        return std::move(loaded.value);
    }();
    return database;
}

const MibObject& object(const MibDatabase& database, std::string_view name)
{
    static const MibObject none;
    const MibObject* found = find_mib_object(database, name);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : none;
}

TEST(MibData, GeneratedFileHasTheStandardObjectsWithSyntaxAccessAndKind)
{
    // The OID is that of the object itself; the instance suffix .0 is not part of it.
    const MibObject& up_time = object(builtin(), "sysUpTime");
    EXPECT_EQ(up_time.module, "SNMPv2-MIB");
    EXPECT_EQ(numeric_oid_text(up_time.oid), "1.3.6.1.2.1.1.3");
    EXPECT_EQ(up_time.syntax, "TimeTicks");
    EXPECT_EQ(up_time.access, "read-only");
    EXPECT_EQ(up_time.kind, MibKind::scalar);

    // Read from the right, 10 is the column, 1 the row ifEntry and 2 the table ifTable, which is
    // why the three names below differ in kind although they share a prefix.
    const MibObject& in_octets = object(builtin(), "ifInOctets");
    EXPECT_EQ(in_octets.module, "IF-MIB");
    EXPECT_EQ(numeric_oid_text(in_octets.oid), "1.3.6.1.2.1.2.2.1.10");
    EXPECT_EQ(in_octets.syntax, "Counter32");
    EXPECT_EQ(in_octets.kind, MibKind::column);
    EXPECT_EQ(object(builtin(), "ifEntry").kind, MibKind::row);
    EXPECT_EQ(object(builtin(), "ifTable").kind, MibKind::table);
    EXPECT_EQ(object(builtin(), "system").kind, MibKind::node);

    // syntax keeps the name the module uses, while base holds the type beneath it: DisplayString
    // is a textual convention over OCTET STRING.
    const MibObject& descr = object(builtin(), "sysDescr");
    EXPECT_EQ(descr.syntax, "DisplayString");
    EXPECT_EQ(descr.base, "OCTET STRING");
    EXPECT_EQ(object(builtin(), "sysContact").access, "read-write");
    // More than the two modules above: the other standard ones are there too.
    EXPECT_NE(find_mib_object(builtin(), "HOST-RESOURCES-MIB::hrSystemUptime"), nullptr);
    // The lookup takes a bare name as well as the MODULE::name form used just above.
    EXPECT_NE(find_mib_object(builtin(), "upsIdentManufacturer"), nullptr);
}

TEST(MibData, NamesAndNumericOidsTranslateBothWays)
{
    struct Case {
        std::string_view typed, numeric, name;
    };
    const Case cases[] = {
        {"sysUpTime.0", "1.3.6.1.2.1.1.3.0", "SNMPv2-MIB::sysUpTime.0"},
        {"SNMPv2-MIB::sysUpTime.0", "1.3.6.1.2.1.1.3.0", "SNMPv2-MIB::sysUpTime.0"},
        {"ifInOctets.3", "1.3.6.1.2.1.2.2.1.10.3", "IF-MIB::ifInOctets.3"},
        {"  ifDescr.12  ", "1.3.6.1.2.1.2.2.1.2.12", "IF-MIB::ifDescr.12"},
        {"sysDescr", "1.3.6.1.2.1.1.1", "SNMPv2-MIB::sysDescr"},
        {".1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.5.0", "SNMPv2-MIB::sysName.0"},
        {"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.5.0", "SNMPv2-MIB::sysName.0"},
        {"hrStorageSize.1", "1.3.6.1.2.1.25.2.3.1.5.1", "HOST-RESOURCES-MIB::hrStorageSize.1"},
        // a module's root is named by its module identity
        {"ifMIB", "1.3.6.1.2.1.31", "IF-MIB::ifMIB"},
        {"1.3.6.1.2.1.31.1", "1.3.6.1.2.1.31.1", "IF-MIB::ifMIBObjects"},
    };
    // Each row makes a round trip. For "  ifDescr.12  " the blanks are dropped, ifDescr gives
    // 1.3.6.1.2.1.2.2.1.2 and 12 is appended; going back, the known prefix becomes IF-MIB::ifDescr
    // and the rest stays as .12.
    for (const Case& c : cases) {
        const std::optional<OidArcs> oid = resolve_oid(builtin(), c.typed);
        // Must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(oid) << c.typed;
        EXPECT_EQ(numeric_oid_text(*oid), c.numeric) << c.typed;
        EXPECT_EQ(oid_name(builtin(), *oid).value_or("none"), c.name) << c.typed;
        // and the name given back reads as the same OID
        EXPECT_EQ(resolve_oid(builtin(), c.name), oid) << c.name;
    }
}

// Choose OID's instance: a scalar's ".0", a column's index as the user typed it.
TEST(MibData, InstanceOfAScalarOrAColumn)
{
    // Built by hand, so the expected texts do not depend on the data file. Only the kind decides
    // whether an index is needed.
    MibObject scalar{"SNMPv2-MIB", "sysUpTime", {1, 3, 6, 1, 2, 1, 1, 3}, "TimeTicks", "TimeTicks", "read-only",
                     MibKind::scalar, ""};
    MibObject column{"IF-MIB", "ifInOctets", {1, 3, 6, 1, 2, 1, 2, 2, 1, 10}, "Counter32", "Counter32", "read-only",
                     MibKind::column, ""};
    EXPECT_FALSE(needs_instance_index(scalar));
    EXPECT_TRUE(needs_instance_index(column));
    EXPECT_EQ(instance_oid_text(scalar, ""), "1.3.6.1.2.1.1.3.0");
    // An index given for a scalar is ignored: a scalar has the single instance .0, so 7 does not
    // appear in the result.
    EXPECT_EQ(instance_oid_text(scalar, "7"), "1.3.6.1.2.1.1.3.0");
    EXPECT_EQ(instance_oid_text(column, " 3 "), "1.3.6.1.2.1.2.2.1.10.3");
    // An index may have several arcs. The first 10 after the 1 is the column's own arc, the second
    // 10 begins the index 10.0.0.1.
    EXPECT_EQ(instance_oid_text(column, "10.0.0.1"), "1.3.6.1.2.1.2.2.1.10.10.0.0.1");
    // A blank index yields no OID at all, instead of the bare column, which is not an instance.
    EXPECT_EQ(instance_oid_text(column, "  "), std::nullopt);
}

TEST(MibData, UnknownNamesAndBadTextResolveToNothing)
{
    // sysUpTime exists, but a module prefix has to match the defining module, so
    // IF-MIB::sysUpTime.0 fails. What follows the name must be whole numeric arcs: a letter, a
    // doubled dot and a trailing dot are all refused.
    for (const std::string_view text : {"noSuchObject", "noSuchObject.0", "IF-MIB::sysUpTime.0", "sysUpTime.x",
                                        "sysUpTime..0", "sysUpTime.0.", "", "1.3..6", "1.3.6.", "NO-MIB::sysUpTime"})
        EXPECT_FALSE(resolve_oid(builtin(), text)) << text;
    // An OID under no known object has no name; one under a known object is named by the longest prefix.
    EXPECT_FALSE(oid_name(builtin(), {5, 7, 9}));
    // The object matches up to 1.3.6.1.2.1.1.3; the two arcs left over, 0 and 77, are appended as
    // numbers.
    EXPECT_EQ(oid_name(builtin(), *parse_numeric_oid("1.3.6.1.2.1.1.3.0.77")), "SNMPv2-MIB::sysUpTime.0.77");
}

TEST(MibData, OidCellKeepsNumbersAndUnknownTextAndTurnsNamesIntoNumbers)
{
    // First the typed text, then what the cell keeps. Only a name that resolves is rewritten; the
    // leading dot stays here even though resolve_oid accepts it.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sysUpTime.0", "1.3.6.1.2.1.1.3.0"},
        {" IF-MIB::ifInOctets.3 ", "1.3.6.1.2.1.2.2.1.10.3"},
        {"1.3.6.1.2.1.1.3.0", "1.3.6.1.2.1.1.3.0"},
        {".1.3.6.1.2.1.1.3.0", ".1.3.6.1.2.1.1.3.0"},  // the check reports the leading dot
        {"1.3.6..1", "1.3.6..1"},
        {"noSuchName.0", "noSuchName.0"},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(oid_cell_text(builtin(), typed), kept) << typed;
}

TEST(MibData, PastedOrImportedOidsFollowTheTypedRuleButRefuseUnknownNames)
{
    // nullopt means the text is refused. The one difference in outcome from typing is
    // noSuchName.0, which a typed cell keeps as it stands; malformed numbers pass through
    // unchanged in both, blanks included.
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"sysName.0", "1.3.6.1.2.1.1.5.0"},
        {"SNMPv2-MIB::sysUpTime.0", "1.3.6.1.2.1.1.3.0"},
        {"1.3.6..1", "1.3.6..1"},  // the check tells what is wrong with it
        {" 1.3.6.1", " 1.3.6.1"},
        {"", ""},
        {"noSuchName.0", std::nullopt},
        {"1.3.6.1.x", "1.3.6.1.x"},  // numbers first: not a name, the check reports the letter
    };
    for (const auto& [given, kept] : cases) EXPECT_EQ(given_oid_cell_text(builtin(), given), kept) << given;

    // The filter is given shared ownership of a copy of the database. It translates in the OID
    // column only, so the same sysName.0 goes through the mnemonic column untouched.
    const CellFilter filter = snmp_oid_filter(std::make_shared<const MibDatabase>(builtin()));
    EXPECT_EQ(filter(snmp_col::oid, "sysName.0"), std::optional<std::string>("1.3.6.1.2.1.1.5.0"));
    EXPECT_EQ(filter(snmp_col::mnemonic, "sysName.0"), std::optional<std::string>("sysName.0"));
    EXPECT_EQ(filter(snmp_col::oid, "nonsense"), std::nullopt);
}

TEST(MibData, CompletionOffersNamesStartingWithTheTypedText)
{
    const std::vector<std::string> up = complete_mib_names(builtin(), "sysUp");
    EXPECT_NE(std::find(up.begin(), up.end(), "sysUpTime"), up.end());
    for (const std::string& name : up) EXPECT_TRUE(name.starts_with("sysUp")) << name;
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    // A set drops repeats, so equal sizes mean the list had none.
    EXPECT_EQ(std::set<std::string>(up.begin(), up.end()).size(), up.size()) << "each name once";

    EXPECT_EQ(complete_mib_names(builtin(), "SYSUPTIMEI"), std::vector<std::string>{"sysUpTimeInstance"});
    // The prefix limits the search to one module, but the names come back without it, so the loop
    // below puts it on again. The last argument caps the number of results, as the call with 5
    // shows.
    const std::vector<std::string> in_if = complete_mib_names(builtin(), "IF-MIB::ifIn", 500);
    EXPECT_NE(std::find(in_if.begin(), in_if.end(), "ifInOctets"), in_if.end());
    for (const std::string& name : in_if)
        EXPECT_EQ(find_mib_object(builtin(), "IF-MIB::" + name)->module, "IF-MIB") << name;
    EXPECT_EQ(complete_mib_names(builtin(), "if", 5).size(), 5u);
    EXPECT_TRUE(complete_mib_names(builtin(), "zzzNothing").empty());
}

TEST(MibData, TypeIsOfferedFromTheSyntax)
{
    // Counters, gauges, enumerations and time ticks are offered as Int, text and octet strings as
    // String. An empty offer means neither fits: an object identifier, an IP address, or a table,
    // which has no value of its own.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sysUpTime", "Int"},       {"ifInOctets", "Int"},     {"ifHCInOctets", "Int"},
        {"ifSpeed", "Int"},         {"ifAdminStatus", "Int"},  {"ifIndex", "Int"},
        {"sysDescr", "String"},     {"ifPhysAddress", "String"}, {"sysName", "String"},
        {"sysObjectID", ""},        {"ipAdEntAddr", ""},       {"ifTable", ""},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(type_offer(object(builtin(), name)), type) << name;
}

TEST(MibData, DataTextIsParsedLineByLine)
{
    // Fields are separated by tabs: module, name, OID, syntax, base, access, kind, with "-" for
    // none. The first object ends in CR LF and must still be read as a node. The last three lines
    // have a bad OID, too few fields and an unknown kind.
    const MibDatabase database = parse_mib_data(
        "# comment\n"
        "M-MIB\tfirst\t1.3.6.1.4.1.7\t-\t-\t-\tnode\r\n"
        "M-MIB\tvalue\t1.3.6.1.4.1.7.1\tDisplayString\tOCTET STRING\tread-write\tscalar\n"
        "M-MIB\tbroken\tnot.an.oid\t-\t-\t-\tnode\n"
        "M-MIB\tshort\t1.3\n"
        "M-MIB\toddkind\t1.3.6.1.4.1.7.2\t-\t-\t-\tthing\n");
    // Only first and value remain: a bad line is skipped without losing the good ones around it.
    ASSERT_EQ(database.objects.size(), 2u);
    const MibObject& value = object(database, "value");
    EXPECT_EQ(value.syntax, "DisplayString");
    EXPECT_EQ(value.access, "read-write");
    EXPECT_EQ(object(database, "first").syntax, "");
    EXPECT_FALSE(load_mib_data("/nonexistent/velmarion_mibs.txt"));
}

TEST(UserMibs, GoodFileLoadsAndBrokenOneIsReportedOnce)
{
    TempDir dir;
    const UserMibs user = load_user_mibs(mib_fixture::write_mib_folder(dir));
    // Stops the test here if the count is wrong, since problems[0] is read next.
    ASSERT_EQ(user.problems.size(), 1u);
    const MibLoadProblem& problem = user.problems[0];
    EXPECT_EQ(problem.file, "EXAMPLE-BROKEN-MIB.my");
    EXPECT_EQ(problem.module, "EXAMPLE-BROKEN-MIB");
    EXPECT_NE(problem.reason.find("EXAMPLE-MISSING-MIB"), std::string::npos) << problem.reason;

    MibDatabase database;
    // Merged into an empty database, so whatever is found below can only have come from the
    // folder.
    merge_mib_objects(database, user.objects);
    const MibObject& temperature = object(database, "exampleTemperature");
    EXPECT_EQ(temperature.module, "EXAMPLE-DEVICE-MIB");
    EXPECT_EQ(numeric_oid_text(temperature.oid), "1.3.6.1.4.1.99999.1");
    EXPECT_EQ(temperature.kind, MibKind::scalar);
    EXPECT_EQ(temperature.access, "read-only");
    EXPECT_EQ(type_offer(temperature), "Int");
    EXPECT_EQ(temperature.description, "The cabinet temperature in degrees.");
    EXPECT_EQ(type_offer(object(database, "exampleLabel")), "String");
    EXPECT_EQ(object(database, "examplePortTable").kind, MibKind::table);
    EXPECT_EQ(object(database, "examplePortEntry").kind, MibKind::row);
    EXPECT_EQ(object(database, "examplePortLoad").kind, MibKind::column);
    EXPECT_EQ(find_mib_object(database, "exampleOrphan"), nullptr);
    // The base module of the folder counts as a loaded module.
    EXPECT_EQ(numeric_oid_text(object(database, "SNMPv2-SMI::enterprises").oid), "1.3.6.1.4.1");

    // A second load gives the same: net-snmp's tree starts afresh each time.
    const UserMibs again = load_user_mibs(dir / "MIBS");
    EXPECT_EQ(again.problems, user.problems);
    EXPECT_EQ(again.objects.size(), user.objects.size());
}

TEST(UserMibs, MissingOrEmptyFolderGivesNothing)
{
    TempDir dir;
    // A folder that does not exist and one without files are both normal states: neither is
    // reported as a problem.
    for (const auto& folder : {dir / "absent", dir.path()}) {
        const UserMibs user = load_user_mibs(folder);
        EXPECT_TRUE(user.objects.empty());
        EXPECT_TRUE(user.problems.empty());
    }
}

TEST(UserMibs, TheModuleNameIsFoundByAPlainScan)
{
    struct Case { std::string text; const char* module; };
    // The name is the word before DEFINITIONS ::= BEGIN, with a closed { } group between them
    // skipped. The spacing may be blanks, tabs, line ends or nothing around ::=, but DEFINITIONS
    // must be a word of its own, and a match ending in END does not count.
    const Case cases[] = {
        {"EXAMPLE-MIB DEFINITIONS ::= BEGIN", "EXAMPLE-MIB"},
        {"-- comment\nIF-MIB\n  DEFINITIONS\t::=\r\nBEGIN\nIMPORTS", "IF-MIB"},
        {"OLD-MIB { iso 3 6 } DEFINITIONS::=BEGIN", "OLD-MIB"},
        {"9X-MIB DEFINITIONS ::= BEGIN", "X-MIB"},  // a name starts with a letter
        {"A { no close DEFINITIONS ::= BEGIN", "close"},  // no brace pair: the word before it counts
        {"A { no end\nB-MIB DEFINITIONS ::= BEGIN", "B-MIB"},
        {"FIRST DEFINITIONS ::= END\nSECOND DEFINITIONS ::= BEGIN", "SECOND"},
        {"NAME DEFINITIONS ::= BEGIN", "NAME"},
        {"NAMEDEFINITIONS ::= BEGIN", ""},
        {"", ""},
        // Outside input of the worst shapes: a scan, not a backtracking search, so no deep recursion.
        {std::string(300000, 'A'), ""},
        {std::string(100000, '{') + "X DEFINITIONS ::= BEGIN", "X"},
        {[] {
             std::string text;
             // 50000 opening braces and no closing one, 200000 characters in all. There is no
             // DEFINITIONS either, so the expected name is empty.
             for (int i = 0; i < 50000; ++i) text += "a { ";
             return text;
         }(),
         ""},
    };
    // Some inputs are hundreds of thousands of characters long, so a failure prints only the first
    // 60.
    for (const Case& c : cases) EXPECT_EQ(mib_module_name(c.text), c.module) << c.text.substr(0, 60);
}

TEST(UserMibs, AFileOfOneLongWordIsAProblemNotACrash)
{
    TempDir dir;
    dir.write("MIBS/A.txt", std::string(30000, 'A'));
    const UserMibs user = load_user_mibs(dir / "MIBS");
    ASSERT_EQ(user.problems.size(), 1u);
    EXPECT_EQ(user.problems[0].file, "A.txt");
    EXPECT_EQ(user.problems[0].reason, "no MODULE DEFINITIONS found");
    EXPECT_TRUE(user.objects.empty());
}

// net-snmp's parser crashes on an object identifier whose value is a root alone: such a file is a
// problem of its own, never parsed; the other files still load.
TEST(UserMibs, AnIdentifierOfARootAloneIsAProblemNotACrash)
{
    TempDir dir;
    mib_fixture::write_mib_folder(dir);
    // The three files differ in root and in layout: blanks on one line, line breaks with a tab,
    // and no blanks inside the braces. The check has to recognise each form.
    dir.write("MIBS/A-MIB.txt", "A-MIB DEFINITIONS ::= BEGIN\nvendorRoot OBJECT IDENTIFIER ::= { iso }\nEND\n");
    dir.write("MIBS/B-MIB.txt", "B-MIB DEFINITIONS ::= BEGIN\nx OBJECT IDENTIFIER ::=\n  {\n ccitt\t}\nEND\n");
    dir.write("MIBS/C-MIB.txt", "C-MIB DEFINITIONS ::= BEGIN\nx OBJECT IDENTIFIER ::= {joint-iso-ccitt}\nEND\n");
    const UserMibs user = load_user_mibs(dir / "MIBS");
    // The fixture folder brings a broken file of its own, so the problems are filtered by their
    // reason. The comparison also fixes their order, by file name.
    std::vector<std::string> refused;
    for (const MibLoadProblem& p : user.problems)
        if (p.reason.find("a root alone") != std::string::npos) refused.push_back(p.file);
    EXPECT_EQ(refused, (std::vector<std::string>{"A-MIB.txt", "B-MIB.txt", "C-MIB.txt"}));
    EXPECT_TRUE(std::ranges::any_of(user.objects, [](const MibObject& o) { return o.name == "exampleTemperature"; }));
}

TEST(UserMibs, FilesBeyondTheLimitsNeverReachTheParser)
{
    TempDir dir;
    mib_fixture::write_mib_folder(dir);
    std::string many = "BIG-MIB DEFINITIONS ::= BEGIN\n";
    // The <= writes one definition more than the limit allows, the smallest count that must be
    // refused.
    for (std::size_t k = 0; k <= Mib_File_Object_Limit; ++k) many += "o OBJECT IDENTIFIER ::= { x 1 }\n";
    dir.write("MIBS/BIG-MIB.txt", many + "END\n");
    // One byte over the read limit and nothing but blanks, so the size alone gets it refused.
    dir.write("MIBS/HUGE-MIB.txt", std::string(Read_Size_Limit + 1, ' '));
    const UserMibs user = load_user_mibs(dir / "MIBS");
    // Picked out by file name, because the fixture's broken module is in the list as well. The
    // pointers refer into user.problems and stay valid as long as user does.
    const MibLoadProblem* big = nullptr;
    const MibLoadProblem* huge = nullptr;
    for (const MibLoadProblem& p : user.problems) {
        if (p.file == "BIG-MIB.txt") big = &p;
        if (p.file == "HUGE-MIB.txt") huge = &p;
    }
    ASSERT_TRUE(big && huge);
    EXPECT_EQ(big->module, "BIG-MIB");
    EXPECT_EQ(big->reason, "not read: it defines more than 20000 objects");
    EXPECT_NE(huge->reason.find("HUGE-MIB.txt"), std::string::npos) << huge->reason;
    EXPECT_TRUE(std::ranges::is_sorted(user.problems, {}, &MibLoadProblem::file));
    // The good file of the folder still loads.
    EXPECT_TRUE(std::ranges::any_of(user.objects, [](const MibObject& o) { return o.name == "exampleTemperature"; }));
}

TEST(UserMibs, TheFoldersObjectsAreCappedBeforeTheParserReadsAny)
{
    TempDir dir;
    mib_fixture::write_mib_folder(dir);
    // Counted as definitions, read by the parser as comments: the test stays fast.
    std::string definitions;
    // With the 40000 of the message below this makes 15000 per file, under the limit of 20000 for
    // one file. A1 and A2 add up to 30000; A3 would bring the total to 45000 and is the one
    // refused.
    for (std::size_t k = 0; k < Mib_Folder_Object_Limit * 3 / 8; ++k) definitions += "-- OBJECT-TYPE\n";
    for (const char* module : {"A1-MIB", "A2-MIB", "A3-MIB"})
        dir.write(std::string("MIBS/") + module + ".txt",
                  std::string(module) + " DEFINITIONS ::= BEGIN\n" + definitions + "END\n");
    // A file without a module never reaches the parser and takes nothing of the folder's objects.
    dir.write("MIBS/A0.txt", definitions + definitions);
    const UserMibs user = load_user_mibs(dir / "MIBS");
    std::vector<std::string> capped;
    for (const MibLoadProblem& p : user.problems)
        if (p.reason == "not read: the folder's files define more than 40000 objects") capped.push_back(p.file);
    EXPECT_EQ(capped, std::vector<std::string>{"A3-MIB.txt"});
    EXPECT_TRUE(std::ranges::any_of(user.objects, [](const MibObject& o) { return o.name == "exampleTemperature"; }));
}

TEST(UserMibs, SetMergesTheUsersObjectsOverTheBuiltInOnes)
{
    TempDir dir;
    const MibSet set = load_mib_set(builtin_mib_data_file(), mib_fixture::write_mib_folder(dir));
    // The one problem is the fixture's broken module, passed on from the folder load.
    EXPECT_EQ(set.problems.size(), 1u);
    EXPECT_EQ(oid_name(set.database, *resolve_oid(set.database, "exampleTemperature.0")),
              "EXAMPLE-DEVICE-MIB::exampleTemperature.0");
    EXPECT_EQ(numeric_oid_text(*resolve_oid(set.database, "sysUpTime.0")), "1.3.6.1.2.1.1.3.0");
    // With an empty folder path the set is just the built-in objects, none added or lost.
    EXPECT_EQ(load_mib_set(builtin_mib_data_file(), {}).database.objects.size(), builtin().objects.size());
}

}  // namespace
