#pragma once
// The objects of an agent's walk as a tree by their OIDs, as the Browse Agent window lists them. Each
// walked object is a row of its own; above them stand group rows: one for each MIB table and table
// entry the objects lie in, one for each MIB object with more than one instance (a column's rows), and
// one for each other OID where the objects part. An OID with one way down is no row (the row below
// takes its place), so the tree starts where the walked objects part and a scalar's one instance is a
// row `sysUpTime.0` of its own. A row is named below its group row: by the MIBs where they know an
// object below the group (`IF-MIB::ifTable` on top, then `ifEntry`, `ifDescr`, `ifDescr.1` for a lone
// instance), with the module only where it changes, and numerically where they don't (`.1` under
// `ifDescr`, `.9999.1.0`, or the whole OID on top). The instances of a column are never split into
// groups of their index arcs. Building the tree is linear in the number of objects.
#include <cstddef>
#include <string>
#include <vector>

#include "mib/mib_database.h"
#include "snmp/snmp_walk.h"

// How many rows the tree opens at first: its top rows always, further groups level by level while the
// rows shown stay within this (about the rows the window shows at once).
inline constexpr std::size_t Walk_Tree_Open_Rows = 100;

struct WalkTreeRow {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t parent = none;  // the group row above, earlier in the list; none on top
    std::size_t object = none;  // the walked object the row shows (index into the walk's objects); none for a group
    std::string label;          // the row's name below its group, as above
    std::string oid;            // the numeric OID of the object or of the group
    // What the MIBs say of the row, pointing into the database given: for an object the MIB object it
    // is an instance of (as object_at names it), for a group the MIB object of exactly its OID. May be null.
    const MibObject* known = nullptr;
    bool expanded = false;  // a group open at first
};

// The rows of `objects` (in the walk's order, as an agent answers them), each group before its rows,
// the rows of a group in OID order. `names` (may be null) names them.
std::vector<WalkTreeRow> walk_tree(const std::vector<WalkObject>& objects, const MibDatabase* names,
                                   std::size_t open_rows = Walk_Tree_Open_Rows);
