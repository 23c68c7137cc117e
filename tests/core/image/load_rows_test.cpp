// How the loaders find a row's attributes when the row is not as the editors write it: attributes in
// another order, repeated, missing or unknown. Each lookup takes the attribute after the one found last
// when it has the name asked for, and otherwise the row's first attribute of that name; the rows below
// pin that rule (the same before and after the readers learned to read plain files in one pass), in a
// plain file and in one that pugixml reads (a declaration first).
#include <gtest/gtest.h>

#include <algorithm>

#include "image_fixture.h"

namespace {

using Slots = std::array<std::uint16_t, 8>;

const Attributes server_row = {{"Index", "0x2000"},  {"SubIndex", "1"},   {"NByte", "2"},
                               {"Address_B1", "10"}, {"Address_B2", "11"}, {"Address_B3", ""},
                               {"Address_B4", ""},   {"Mnemonic", "m"}};

Attributes reversed(Attributes row)
{
    std::reverse(row.begin(), row.end());
    return row;
}

Attributes inserted(Attributes row, std::size_t at, const std::string& name, const std::string& value)
{
    row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), {name, value});
    return row;
}

Attributes without(Attributes row, const std::string& name)
{
    std::erase_if(row, [&](const auto& a) { return a.first == name; });
    return row;
}

struct ServerCase {
    const char* what;
    Attributes row;
    std::string error;  // empty: the row loads as `index`, `sub_index`, `size`, `slots`
    std::uint16_t index = 0x2000;
    std::uint8_t sub_index = 1;
    std::uint8_t size = 2;
    Slots slots{0, 0, 0, 0, 10, 11, 0, 0};
};

std::vector<ServerCase> server_cases()
{
    return {
        {"in the editors' order", server_row, ""},
        {"reversed", reversed(server_row), ""},
        {"rotated", [] {
             Attributes row = server_row;
             std::rotate(row.begin(), row.begin() + 3, row.end());
             return row;
         }(), ""},
        {"an unknown attribute between two", inserted(server_row, 1, "Extra", "x"), ""},
        {"a name in other letter case", inserted(without(server_row, "SubIndex"), 1, "subindex", "1"),
         "attribute SubIndex is missing"},
        {"a missing size", without(server_row, "NByte"), "attribute NByte is missing"},
        {"an empty size", inserted(without(server_row, "NByte"), 2, "NByte", ""), "attribute NByte is empty"},
        // The key repeated: the first Index; SubIndex is then looked for by name.
        {"the key twice", inserted(server_row, 1, "Index", "0x2222"), ""},
        // SubIndex repeated before Index: Index is looked for by name, and the SubIndex after it is the
        // one taken, not the row's first.
        {"a repeated name before the walk reaches it", inserted(server_row, 0, "SubIndex", "7"), ""},
        // A bad NByte before Index is passed over the same way: the NByte in the walk is taken.
        {"a bad repeated value before the walk reaches it", inserted(server_row, 0, "NByte", "bad"), ""},
        // A repeated name after the walk has passed it is not looked at.
        {"a repeated name after its place", inserted(server_row, 3, "SubIndex", "9"), ""},
        // Out of order with a repeat: the walk lands on the second SubIndex after finding Index by name.
        {"a repeat that the walk lands on", {{"SubIndex", "5"}, {"Index", "0x2000"}, {"SubIndex", "6"}, {"NByte", "2"},
                                            {"Address_B1", "10"}, {"Address_B2", "11"}},
         "", 0x2000, 6},
        // Looked for by name, a repeated name gives its first occurrence.
        {"a repeat found by name", {{"Index", "0x2000"}, {"NByte", "2"}, {"SubIndex", "3"}, {"SubIndex", "4"},
                                   {"Address_B1", "10"}, {"Address_B2", "11"}},
         "", 0x2000, 3},
    };
}

void check_server_case(const ServerCase& c, bool declaration_first)
{
    SCOPED_TRACE(std::string(c.what) + (declaration_first ? ", read by pugixml" : ", plain"));
    ImageProject project;
    const std::string text = sdo_server_xml({c.row});
    project.write(project.files.SDO_Server, declaration_first ? "<?xml version=\"1.0\"?>" + text : text);
    const Build_Report report = project.build();
    if (declaration_first) {
        // The declaration is the document's first node, so the lists are missing: the rule that the
        // first node is the root holds for every reader.
        EXPECT_EQ(report.error, project.files.SDO_Server.string() + ": the list SDO_Read is missing");
        return;
    }
    if (!c.error.empty()) {
        EXPECT_EQ(report.error, project.files.SDO_Server.string() + ": SDO_Read row 1: " + c.error);
        return;
    }
    ASSERT_TRUE(report) << report.error;
    const Image_CAN_Row& row = project.image->SDO_Server_Read_Rows[0];
    EXPECT_EQ(row.Index, c.index);
    EXPECT_EQ(row.Sub_Index, c.sub_index);
    EXPECT_EQ(row.Size, c.size);
    EXPECT_EQ(row.Address, c.slots);
}

TEST(LoadRows, SdoServerRowsWhateverTheOrderOfTheirAttributes)
{
    for (const ServerCase& c : server_cases()) check_server_case(c, false);
}

TEST(LoadRows, TheFirstNodeIsTheRootInFilesThatPugixmlReads)
{
    for (const ServerCase& c : server_cases()) check_server_case(c, true);
}

// The same rows with a comment before the first list: read by pugixml's document, with the same rows.
TEST(LoadRows, RowsReadByPugixmlAreTheSame)
{
    for (const ServerCase& c : server_cases()) {
        SCOPED_TRACE(c.what);
        ImageProject project;
        std::string text = sdo_server_xml({c.row});
        // A CDATA section inside the root: PlainXml leaves such a file to pugixml.
        text.insert(text.find("<SDO_Read>"), "<![CDATA[x]]>");
        project.write(project.files.SDO_Server, text);
        const Build_Report report = project.build();
        if (!c.error.empty()) {
            EXPECT_EQ(report.error, project.files.SDO_Server.string() + ": SDO_Read row 1: " + c.error);
            continue;
        }
        ASSERT_TRUE(report) << report.error;
        const Image_CAN_Row& row = project.image->SDO_Server_Read_Rows[0];
        EXPECT_EQ(row.Index, c.index);
        EXPECT_EQ(row.Sub_Index, c.sub_index);
        EXPECT_EQ(row.Size, c.size);
        EXPECT_EQ(row.Address, c.slots);
    }
}

const Attributes rule = {{"Enable", "Y"},         {"IP_Address", "10.1.2.3"}, {"Version", "1"},
                         {"Community_String", "c"}, {"OID", "1.3.6"},          {"Type", "Int"},
                         {"Mode", "Set"},          {"On_Change", "Y"},        {"On_Command", "N"},
                         {"On_Timer", "y"},        {"Time", "250"},           {"Position", "7"},
                         {"Number_Bytes", "4"},    {"ConvertFrom", "Float"},  {"Mnemonic", "r"}};

TEST(LoadRows, SnmpRulesWhateverTheOrderOfTheirAttributes)
{
    struct Case {
        const char* what;
        Attributes rule;
        std::uint32_t time = 250;
        std::uint16_t position = 7;
    };
    const Case cases[] = {
        {"in the editors' order", rule},
        {"reversed", reversed(rule)},
        {"an unknown attribute between two", inserted(rule, 5, "Extra", "x")},
        {"Time repeated before the walk reaches it", inserted(rule, 0, "Time", "99")},
        {"Position repeated after its place", inserted(rule, 13, "Position", "8")},
        // Time found by name (it comes before Enable); the walk then lands on the second Position.
        {"a repeat that the walk lands on", inserted(inserted(reversed(rule), 0, "Position", "3"), 0, "Time", "5"), 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageProject project;
        project.write(project.files.SNMP_Manager, snmp_xml({c.rule}));
        ASSERT_TRUE(project.build());
        ASSERT_EQ(project.image->General.SNMP_Row_Count, 1u);
        const Image_SNMP_Row& row = project.image->SNMP_Rows[0];
        EXPECT_EQ(row.Agent_IP, 0x0A010203u);
        EXPECT_EQ(row.Flags, Flag_Version_1 | Flag_Type_Int | Flag_On_Change | Flag_On_Timer);
        EXPECT_EQ(row.Mode, 1);
        EXPECT_EQ(row.Time, c.time);
        EXPECT_EQ(row.Position, c.position);
        EXPECT_EQ(row.Byte_Count, 4);
        EXPECT_EQ(row.Conversion, 1);
    }
}

}  // namespace
