// A walk's objects as the Browse Agent window's tree: instances under their MIB object, tables and
// their entries as groups, lone instances and one-way OIDs folded, unknown OIDs numeric, the modules
// named where they change, every object once in OID order, and the first rows open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "snmp/walk_tree.h"

namespace {

// Builds small walks by hand, with no agent, and checks the rows walk_tree makes of them. A few
// MIB entries and a list of OIDs go in; the rows come back with parents first, each with a label,
// an OID, a parent index and either an object index or none for a group. One test compares whole
// trees as indented outlines, one follows the links from rows to objects and MIB entries, and one
// looks at which groups start open.
MibObject mib(const char* module, const char* name, OidArcs oid, MibKind kind)
{
    // Only scalars and columns carry a value, so only they get a type and an access; nodes, tables
    // and rows leave those fields empty.
    const bool value = kind == MibKind::scalar || kind == MibKind::column;
    return {module, name, std::move(oid), value ? "Integer32" : "", value ? "Integer32" : "",
            value ? "read-only" : "", kind, ""};
}

// A few objects of the standard MIBs, as the built-in data holds them.
MibDatabase names()
{
    // ifTable has just two columns here, so any further column of it is an arc without a name.
    MibDatabase database;
    merge_mib_objects(database, {
        mib("SNMPv2-SMI", "mib-2", {1, 3, 6, 1, 2, 1}, MibKind::node),
        mib("SNMPv2-SMI", "enterprises", {1, 3, 6, 1, 4, 1}, MibKind::node),
        mib("SNMPv2-MIB", "system", {1, 3, 6, 1, 2, 1, 1}, MibKind::node),
        mib("SNMPv2-MIB", "sysUpTime", {1, 3, 6, 1, 2, 1, 1, 3}, MibKind::scalar),
        mib("SNMPv2-MIB", "sysLocation", {1, 3, 6, 1, 2, 1, 1, 6}, MibKind::scalar),
        mib("IF-MIB", "interfaces", {1, 3, 6, 1, 2, 1, 2}, MibKind::node),
        mib("IF-MIB", "ifNumber", {1, 3, 6, 1, 2, 1, 2, 1}, MibKind::scalar),
        mib("IF-MIB", "ifTable", {1, 3, 6, 1, 2, 1, 2, 2}, MibKind::table),
        mib("IF-MIB", "ifEntry", {1, 3, 6, 1, 2, 1, 2, 2, 1}, MibKind::row),
        mib("IF-MIB", "ifIndex", {1, 3, 6, 1, 2, 1, 2, 2, 1, 1}, MibKind::column),
        mib("IF-MIB", "ifDescr", {1, 3, 6, 1, 2, 1, 2, 2, 1, 2}, MibKind::column),
        mib("IP-MIB", "ipAddrTable", {1, 3, 6, 1, 2, 1, 4, 20}, MibKind::table),
        mib("IP-MIB", "ipAddrEntry", {1, 3, 6, 1, 2, 1, 4, 20, 1}, MibKind::row),
        mib("IP-MIB", "ipAdEntAddr", {1, 3, 6, 1, 2, 1, 4, 20, 1, 1}, MibKind::column),
    });
    return database;
}

// A walk of these OIDs (in the order given), named as walk_agent names them.
std::vector<WalkObject> walk(const std::vector<std::string>& oids, const MibDatabase* database)
{
    std::vector<WalkObject> objects;
    for (const std::string& oid : oids) {
        WalkObject object;
        object.answer.kind = SnmpAnswerKind::value;
        object.answer.oid = oid;
        object.answer.type_name = "INTEGER";
        // The name stays empty without a database and also where oid_name finds nothing. The OIDs
        // given have to be numeric, as the parse result is dereferenced directly.
        if (database) object.name = oid_name(*database, *parse_numeric_oid(oid)).value_or("");
        objects.push_back(std::move(object));
    }
    return objects;
}

// The tree as an outline: two blanks a level, "+" before a group, "-" before an object.
std::string outline(const std::vector<WalkTreeRow>& rows)
{
    std::string out;
    std::vector<std::size_t> depth(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Needs each parent to stand before its children, since the parent's depth is read here.
        // The next test checks that order.
        if (rows[i].parent != WalkTreeRow::none) depth[i] = depth[rows[i].parent] + 1;
        const char* mark = rows[i].object == WalkTreeRow::none ? "+ " : "- ";
        out += std::string(2 * depth[i], ' ') + mark + rows[i].label + '\n';
    }
    return out;
}

std::string ifs(const std::string& rest) { return "1.3.6.1.2.1.2." + rest; }

TEST(WalkTree, ShapesTheObjectsByTheirMibNamesAndNumbersElsewhere)
{
    const MibDatabase database = names();
    struct Case {
        const char* name;
        std::vector<std::string> oids;
        bool named;
        const char* tree;
    };
    // Arcs that lead only one way fold into one label. In the numeric case .9.1.2.1, .9.1.2.2 and
    // .9.1.3.1 share 9.1, so one group .9.1 holds them; .2 has two instances and becomes a group,
    // while .3.1 is alone and stays one row. Where an object's OID is also the group's, the object
    // appears inside the group under its whole OID.
    const Case cases[] = {
        {"the instances of a column under it, in its entry under its table",
         {ifs("1.0"), ifs("2.1.1.1"), ifs("2.1.1.2"), ifs("2.1.2.1"), ifs("2.1.2.2")}, true,
         "+ IF-MIB::interfaces\n"
         "  - ifNumber.0\n"
         "  + ifTable\n"
         "    + ifEntry\n"
         "      + ifIndex\n"
         "        - .1\n"
         "        - .2\n"
         "      + ifDescr\n"
         "        - .1\n"
         "        - .2\n"},
        {"a lone instance is a row of its own, the table and entry stay",
         {ifs("1.0"), ifs("2.1.2.1")}, true,
         "+ IF-MIB::interfaces\n"
         "  - ifNumber.0\n"
         "  + ifTable\n"
         "    + ifEntry\n"
         "      - ifDescr.1\n"},
        {"the module where it changes", {"1.3.6.1.2.1.1.3.0", "1.3.6.1.2.1.1.6.0", ifs("1.0")}, true,
         "+ SNMPv2-SMI::mib-2\n"
         "  + SNMPv2-MIB::system\n"
         "    - sysUpTime.0\n"
         "    - sysLocation.0\n"
         "  - IF-MIB::ifNumber.0\n"},
        {"a lone object on top by its whole name", {"1.3.6.1.2.1.1.3.0"}, true, "- SNMPv2-MIB::sysUpTime.0\n"},
        {"an index of several arcs is not split",
         {"1.3.6.1.2.1.4.20.1.1.10.0.0.1", "1.3.6.1.2.1.4.20.1.1.10.0.0.2", "1.3.6.1.2.1.4.20.1.1.127.0.0.1"}, true,
         "+ IP-MIB::ipAddrTable\n"
         "  + ipAddrEntry\n"
         "    + ipAdEntAddr\n"
         "      - .10.0.0.1\n"
         "      - .10.0.0.2\n"
         "      - .127.0.0.1\n"},
        {"below the last name the MIBs know, the arcs where the objects part",
         {"1.3.6.1.4.1.99.1.1.0", "1.3.6.1.4.1.99.1.2.0", "1.3.6.1.4.1.99.2.0"}, true,
         "+ SNMPv2-SMI::enterprises.99\n"
         "  + .1\n"
         "    - .1.0\n"
         "    - .2.0\n"
         "  - .2.0\n"},
        {"no names: all numeric, the whole OID on top",
         {"1.3.6.1.2.1.1.3.0", "1.3.6.1.2.1.1.6.0", "1.3.6.1.2.1.1.9.1.2.1", "1.3.6.1.2.1.1.9.1.2.2",
          "1.3.6.1.2.1.1.9.1.3.1"}, false,
         "+ 1.3.6.1.2.1.1\n"
         "  - .3.0\n"
         "  - .6.0\n"
         "  + .9.1\n"
         "    + .2\n"
         "      - .1\n"
         "      - .2\n"
         "    - .3.1\n"},
        {"an object whose OID others continue", {"1.3.6.1.4.1.5.1", "1.3.6.1.4.1.5.1.2", "1.3.6.1.4.1.5.1.3"}, false,
         "+ 1.3.6.1.4.1.5.1\n"
         "  - 1.3.6.1.4.1.5.1\n"
         "  - .2\n"
         "  - .3\n"},
        {"no objects", {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MibDatabase* given = c.named ? &database : nullptr;
        const std::vector<WalkObject> objects = walk(c.oids, given);
        EXPECT_EQ(outline(walk_tree(objects, given)), c.tree);
    }
}

TEST(WalkTree, EachObjectOnceInOrderWithItsOidAndWhatTheMibsSay)
{
    const MibDatabase database = names();
    const std::vector<WalkObject> objects =
        walk({"1.3.6.1.2.1.1.3.0", ifs("1.0"), ifs("2.1.2.1"), ifs("2.1.2.2"), "1.3.6.1.4.1.99.1.0"}, &database);
    const std::vector<WalkTreeRow> rows = walk_tree(objects, &database);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WalkTreeRow& row = rows[i];
        // A parent stands before its rows, is a group and has an OID that is a true prefix; the
        // added dot keeps 1.2 from passing as the parent of 1.20.
        if (row.parent != WalkTreeRow::none) {
            EXPECT_LT(row.parent, i);
            EXPECT_EQ(rows[row.parent].object, WalkTreeRow::none) << "an object holds no rows";
            EXPECT_TRUE(row.oid.starts_with(rows[row.parent].oid + '.')) << row.oid;
        }
        if (row.object == WalkTreeRow::none) continue;
        order.push_back(row.object);
        EXPECT_EQ(row.oid, objects[row.object].answer.oid);
    }
    // These are indices into objects in the order given, so a lost, doubled or moved object would
    // change the list.
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));

    const auto row_of = [&](const std::string& oid) -> const WalkTreeRow& {
        for (const WalkTreeRow& row : rows)
            if (row.oid == oid) return row;
        // ADD_FAILURE marks the test as failed but does not return, and the lambda owes a
        // reference, hence the first row.
        ADD_FAILURE() << "no row " << oid;
        return rows.front();
    };
    // An object: the MIB object it is an instance of; a group: the MIB object of its OID.
    EXPECT_EQ(row_of(ifs("2.1.2.1")).known->name, "ifDescr");
    EXPECT_EQ(row_of(ifs("2.1.2")).known->name, "ifDescr");
    EXPECT_EQ(row_of(ifs("2")).known->name, "ifTable");
    // No entry covers 99, so the row gets the nearest MIB object above it.
    EXPECT_EQ(row_of("1.3.6.1.4.1.99.1.0").known->name, "enterprises");
    EXPECT_EQ(row_of("1.3.6.1").known, nullptr);  // where the objects part; no MIB here names it
}

TEST(WalkTree, OpensTheTopAndWhatFitsBelowIt)
{
    const MibDatabase database = names();
    // A table of 20 columns of 1000 rows: the table and its entry open, the columns closed.
    std::vector<std::string> oids;
    // Column by column, as a walk reads a table: all rows of column 1, then those of column 2.
    for (int column = 1; column <= 20; ++column)
        for (int row = 1; row <= 1000; ++row)
            oids.push_back(ifs("2.1." + std::to_string(column) + "." + std::to_string(row)));
    // The objects carry no names here, yet the labels expected below do: walk_tree takes them from
    // the database it is given.
    const std::vector<WalkObject> big = walk(oids, nullptr);
    const std::vector<WalkTreeRow> rows = walk_tree(big, &database);
    // 20000 instances, the table, its entry and one group for each of the 20 columns. Rows run
    // depth first, so index 2 is the first column, 3 its first instance, and the last row is
    // instance 1000 of column 20.
    ASSERT_EQ(rows.size(), 20000u + 2 + 20);
    EXPECT_EQ(rows[0].label, "IF-MIB::ifTable");
    EXPECT_TRUE(rows[0].expanded);
    EXPECT_EQ(rows[1].label, "ifEntry");
    EXPECT_TRUE(rows[1].expanded);
    EXPECT_EQ(rows[2].label, "ifIndex");
    EXPECT_FALSE(rows[2].expanded);
    EXPECT_EQ(rows[3].label, ".1");
    EXPECT_EQ(rows.back().label, ".1000");

    // A few rows: all open; fewer allowed: only the top.
    const std::vector<WalkObject> few = walk({ifs("1.0"), ifs("2.1.1.1"), ifs("2.1.1.2"), ifs("2.1.2.1")}, &database);
    // The four groups are interfaces, ifTable, ifEntry and ifIndex; ifDescr has one instance and
    // is no group. With 3 rows allowed, the open top already shows itself, ifNumber.0 and ifTable,
    // and opening ifTable would add a fourth.
    for (const auto& [open_rows, open_groups] : {std::pair<std::size_t, int>{100, 4}, {3, 1}}) {
        SCOPED_TRACE(open_rows);
        int open = 0;
        for (const WalkTreeRow& row : walk_tree(few, &database, open_rows)) open += row.expanded ? 1 : 0;
        EXPECT_EQ(open, open_groups);
    }
}

}  // namespace
