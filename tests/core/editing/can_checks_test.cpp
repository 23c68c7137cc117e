// The checks of the SDO server, SDO client and PDO tables.
#include <gtest/gtest.h>

#include <string>

#include "core/editing/grid_fixtures.h"
#include "editing/checks.h"

namespace {

// The expectation is part of the data: a message index that is not 0 also means that the failure
// must be on row 1.
struct Case {
    const char* what;
    std::vector<CellEdit> edits;  // on a valid row 1 of the table under test
    int message;                  // 0: passes
    // Text that follows the message, here the highest address allowed. It stays empty for checks
    // whose message is complete by itself.
    const char* suffix = "";
};

// Runs each case on row 1 of `grid_of(tables)` after `fill` made every table's row 1 valid.
template <class Tables, class Fill, class GridOf, class Check>
void run_cases(const std::vector<Case>& cases, Fill fill, GridOf grid_of, Check check, int error_row)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets new tables, so the edits of one case cannot make the next one pass or
        // fail.
        Tables tables;
        fill(tables);
        // grid_of has to return a reference into these tables. The lambdas passed in spell out
        // Grid& for that reason: with a deduced return type they would return a copy, and the
        // edits would miss the tables being checked.
        apply_edits(grid_of(tables), 1, c.edits);
        const std::optional<CheckFailure> failure = check(tables);
        if (c.message == 0) {
            // The streamed message is evaluated only when the expectation fails, that is, when
            // there is a failure to read from.
            EXPECT_FALSE(failure) << failure->message;
            continue;
        }
        // Must stop here when nothing was reported, because the next line dereferences the
        // optional.
        ASSERT_TRUE(failure);
        // The parentheses around the braces are needed: the preprocessor would otherwise split the
        // macro's arguments at the commas.
        EXPECT_EQ(*failure, (CheckFailure{c.message, 1, error_row, c.suffix}));
    }
}

// ---- SDO server ----

namespace server = sdo_server_col;

// Both tables must be valid whichever one is under test. The check goes through Read before Write,
// so a fault left in Read would be reported in place of the Write failure a case expects.
void valid_server(SdoServerTables& t)
{
    set_row(t.read, 1, {"0x2000", "0", "4", "0", "1", "2", "3", "m"});
    set_row(t.write, 1, {"0x2000", "0", "4", "0", "1", "2", "3", "m"});
}

// Each limit is tried on both sides. An index without a prefix is decimal, so 8192 equals 0x2000
// and passes, while 2000 is far below the minimum. Address bytes count only up to the size: with
// size 2, byte 2 at 1500 fails, but junk in bytes 3 and 4 passes. The hex address 0x5DB is 1499,
// the last one allowed.
TEST(CheckSdoServer, ReadTable)
{
    const std::vector<Case> cases = {
        {"a valid row", {}, 0},
        // index forms and range
        {"index $2000", {{server::index, "$2000"}}, 0},
        {"index x2000", {{server::index, "x2000"}}, 0},
        {"index 8192", {{server::index, "8192"}}, 0},
        {"index 2000 is decimal", {{server::index, "2000"}}, 749},
        {"index with a leading blank", {{server::index, " 0x2000"}}, 0},
        {"index with a trailing blank", {{server::index, "0x2000 "}}, 749},
        {"index 0x1FFF", {{server::index, "0x1FFF"}}, 749},
        {"index 0x7FFF", {{server::index, "0x7FFF"}}, 0},
        {"index 0x8000", {{server::index, "0x8000"}}, 749},
        // the objects of the PDOs are reserved
        {"index 0x7000", {{server::index, "0x7000"}}, 750},
        {"index 0x701D", {{server::index, "0x701D"}}, 750},
        {"index 0x701E", {{server::index, "0x701E"}}, 0},
        {"index 0x704F", {{server::index, "0x704F"}}, 0},
        {"index 0x7050", {{server::index, "0x7050"}}, 750},
        {"index 0x706D", {{server::index, "0x706D"}}, 750},
        {"index 0x706E", {{server::index, "0x706E"}}, 0},
        // sub-index
        {"sub-index 0xFF", {{server::sub_index, "0xFF"}}, 0},
        {"sub-index 256", {{server::sub_index, "256"}}, 751},
        {"sub-index -1", {{server::sub_index, "-1"}}, 751},
        {"sub-index empty", {{server::sub_index, ""}}, 751},
        // size
        {"size 3", {{server::n_byte, "3"}}, 752},
        {"size 0", {{server::n_byte, "0"}}, 752},
        {"size 1, junk in bytes 2 to 4", {{server::n_byte, "1"}, {server::address_b2, "x"}, {server::address_b3, "-"},
                                          {server::address_b4, "9999"}}, 0},
        {"size 2, junk in bytes 3 and 4",
         {{server::n_byte, "2"}, {server::address_b3, "x"}, {server::address_b4, "x"}}, 0},
        {"size 2, byte 2 1500", {{server::n_byte, "2"}, {server::address_b2, "1500"}}, 754, "1499"},
        // addresses 0..1499
        {"byte 1 1499", {{server::address_b1, "1499"}}, 0},
        {"byte 1 1500", {{server::address_b1, "1500"}}, 753, "1499"},
        {"byte 1 -1", {{server::address_b1, "-1"}}, 753, "1499"},
        {"byte 1 0x5DB", {{server::address_b1, "0x5DB"}}, 0},
        {"byte 3 empty", {{server::address_b3, ""}}, 755, "1499"},
        {"byte 4 1500", {{server::address_b4, "1500"}}, 756, "1499"},
        // not checked
        {"any description", {{server::mnemonic, ""}}, 0},
        // an empty index ends the table
        {"empty index, junk elsewhere", {{server::index, ""}, {server::n_byte, "x"}}, 0},
        {"blank index ends the table", {{server::index, "  "}, {server::n_byte, "x"}}, 0},
        // first failure wins
        {"bad index and size", {{server::index, "1"}, {server::n_byte, "3"}}, 749},
        {"bad size and byte 1", {{server::n_byte, "3"}, {server::address_b1, "1500"}}, 752},
    };
    run_cases<SdoServerTables>(cases, valid_server, [](SdoServerTables& t) -> Grid& { return t.read; },
                                 check_sdo_server_tables, Error_Row_SDO_Server);
}

// The same checks in the same order as for Read, with each message index 8 higher: 749 becomes 757
// for the index and 756 becomes 764 for byte 4. One failing value for each message is enough to
// show that the Write table uses its own numbers.
TEST(CheckSdoServer, WriteTable)
{
    const std::vector<Case> cases = {
        {"a valid row", {}, 0},
        {"index 2000", {{server::index, "2000"}}, 757},
        {"index 0x7050", {{server::index, "0x7050"}}, 758},
        {"sub-index 256", {{server::sub_index, "256"}}, 759},
        {"size 3", {{server::n_byte, "3"}}, 760},
        {"byte 1 1500", {{server::address_b1, "1500"}}, 761, "1499"},
        {"byte 2 1500", {{server::address_b2, "1500"}}, 762, "1499"},
        {"byte 3 1500", {{server::address_b3, "1500"}}, 763, "1499"},
        {"byte 4 1500", {{server::address_b4, "1500"}}, 764, "1499"},
    };
    run_cases<SdoServerTables>(cases, valid_server, [](SdoServerTables& t) -> Grid& { return t.write; },
                                 check_sdo_server_tables, Error_Row_SDO_Server);
}

// Two faults are present at once, in Read row 3 and in Write row 1, to show which of them is
// reported.
TEST(CheckSdoServer, ReadTableFirstThenRowByRow)
{
    SdoServerTables t;
    valid_server(t);
    // Size 1 lets this row pass with address bytes 2 to 4 left empty, so the check goes on to row
    // 3.
    set_row(t.read, 2, {"0x2001", "0", "1", "0", "", "", "", ""});
    set_row(t.read, 3, {"0x2002", "0", "1", "1500", "", "", "", ""});
    t.write.set_cell(1, server::index, "1");
    // Read row 3 comes before Write row 1: a whole table is finished before the next one starts.
    EXPECT_EQ(*check_sdo_server_tables(t), (CheckFailure{753, 3, Error_Row_SDO_Server, "1499"}));
    t.read.set_cell(2, server::index, "");  // row 3 is now past the end of the Read table
    EXPECT_EQ(*check_sdo_server_tables(t), (CheckFailure{757, 1, Error_Row_SDO_Server, ""}));
}

// Traces the parts of the composed text: text 748, the row number 1, text 753 and then the suffix
// 1499, with nothing added between them. The blank before the row number belongs to text 748.
TEST(CheckSdoServer, ComposedAsTheDialogShowsIt)
{
    Language lang;
    lang.texts[748] = "Error row ";
    lang.texts[753] = "!! [SDO in Read] Address Byte1 must be between 0 and ";
    SdoServerTables t;
    valid_server(t);
    t.read.set_cell(1, server::address_b1, "1500");
    EXPECT_EQ(compose(*check_sdo_server_tables(t), lang),
              "Error row 1!! [SDO in Read] Address Byte1 must be between 0 and 1499");
}

// ---- SDO client ----

namespace client_read = sdo_client_read_col;
namespace client_write = sdo_client_write_col;

// The poll times differ on purpose. Read needs at least 1, while Write accepts 0, so the valid
// Write row sits on its lower limit.
void valid_client(SdoClientTables& t)
{
    set_row(t.read, 1, {"1", "0x1000", "0", "4", "1", "0", "1", "2", "3", "m"});
    set_row(t.write, 1, {"1", "0x1000", "0", "4", "0", "", "0", "1", "2", "3", "m"});
}

// The client's index runs from 0x1000 to 0xFFFF with no reserved objects, unlike the server's, so
// 0x7000 passes here. Here an empty device ID, the first cell of the row, ends the table, and the
// bad index beside it is not looked at. The messages run from 861 for the ID to 869 for address
// byte 4.
TEST(CheckSdoClient, ReadTable)
{
    namespace c = client_read;
    const std::vector<Case> cases = {
        {"a valid row", {}, 0},
        {"ID 0", {{c::device_id, "0"}}, 861},
        {"ID 127", {{c::device_id, "127"}}, 0},
        {"ID 0x7F", {{c::device_id, "0x7F"}}, 0},
        {"ID 128", {{c::device_id, "128"}}, 861},
        {"index 0x0FFF", {{c::index, "0x0FFF"}}, 862},
        {"index 4096", {{c::index, "4096"}}, 0},
        {"index 0xFFFF", {{c::index, "0xFFFF"}}, 0},
        {"index 0x10000", {{c::index, "0x10000"}}, 862},
        {"index with a trailing blank", {{c::index, "0x1000 "}}, 862},
        {"index 0x7000 is allowed here", {{c::index, "0x7000"}}, 0},
        {"sub-index 256", {{c::sub_index, "256"}}, 863},
        {"size 3", {{c::n_byte, "3"}}, 864},
        {"poll time 0", {{c::poll_time, "0"}}, 865},
        {"poll time 100000000", {{c::poll_time, "100000000"}}, 0},
        {"poll time 100000001", {{c::poll_time, "100000001"}}, 865},
        {"byte 1 -1", {{c::address_b1, "-1"}}, 866, "1499"},
        {"size 2, byte 2 1500, bytes 3 and 4 junk",
         {{c::n_byte, "2"}, {c::address_b2, "1500"}, {c::address_b3, "x"}, {c::address_b4, "x"}}, 867, "1499"},
        {"byte 3 1500", {{c::address_b3, "1500"}}, 868, "1499"},
        {"byte 4 1500", {{c::address_b4, "1500"}}, 869, "1499"},
        {"empty ID ends the table", {{c::device_id, ""}, {c::index, "0"}}, 0},
    };
    run_cases<SdoClientTables>(cases, valid_client, [](SdoClientTables& t) -> Grid& { return t.read; },
                                 check_sdo_client_tables, Error_Row_SDO_Client);
}

// Message indexes are 9 above those of the Read table, so a bad ID gives 870 instead of 861. The
// lower limit of the poll time is the one range that differs: 0 passes and -1 fails.
TEST(CheckSdoClient, WriteTable)
{
    namespace c = client_write;
    const std::vector<Case> cases = {
        {"a valid row", {}, 0},
        {"ID 0", {{c::device_id, "0"}}, 870},
        {"index 0x0FFF", {{c::index, "0x0FFF"}}, 871},
        {"sub-index -1", {{c::sub_index, "-1"}}, 872},
        {"size 0", {{c::n_byte, "0"}}, 873},
        {"poll time 0 is allowed here", {{c::poll_time, "0"}}, 0},
        {"poll time -1", {{c::poll_time, "-1"}}, 874},
        {"poll time 100000001", {{c::poll_time, "100000001"}}, 874},
        {"on change is not checked", {{c::on_change, "maybe"}}, 0},
        {"byte 1 1500", {{c::address_b1, "1500"}}, 875, "1499"},
        {"size 2, byte 2 1500", {{c::n_byte, "2"}, {c::address_b2, "1500"}}, 876, "1499"},
        {"byte 3 x", {{c::address_b3, "x"}}, 877, "1499"},
        {"byte 4 1500", {{c::address_b4, "1500"}}, 878, "1499"},
        {"size 1, junk in bytes 2 to 4", {{c::n_byte, "1"}, {c::address_b2, "x"}, {c::address_b4, "x"}}, 0},
    };
    run_cases<SdoClientTables>(cases, valid_client, [](SdoClientTables& t) -> Grid& { return t.write; },
                                 check_sdo_client_tables, Error_Row_SDO_Client);
}

// ---- PDO ----

namespace receive = pdo_receive_col;
namespace transmit = pdo_transmit_col;

// Dimension 8 brings all eight address bytes into the check. The Transmit row has a blank
// on-change cell between its send time and its description.
void valid_pdo(PdoTables& t)
{
    set_row(t.receive, 1, {"0x181", "8", "0", "1", "2", "3", "4", "5", "6", "7", "0", "m"});
    set_row(t.transmit, 1, {"0x201", "8", "0", "1", "2", "3", "4", "5", "6", "7", "0", "", "m"});
}

// The dimension says how many address bytes are checked, from 1 to 8, and byte n reports message
// 970 + n: byte 5 gives 975 and byte 8 gives 978. With dimension 3, junk in bytes 4, 5 and 8
// passes. The largest COB-ID is 0x7FF, so 2048 fails in decimal as 0x800 does in hex.
TEST(CheckPdo, ReceiveTable)
{
    namespace c = receive;
    const std::vector<Case> cases = {
        {"a valid row", {}, 0},
        {"COB-ID 0", {{c::cob_id, "0"}}, 0},
        {"COB-ID 0x7FF", {{c::cob_id, "0x7FF"}}, 0},
        {"COB-ID 0x800", {{c::cob_id, "0x800"}}, 969},
        {"COB-ID 2048", {{c::cob_id, "2048"}}, 969},
        {"COB-ID -1", {{c::cob_id, "-1"}}, 969},
        {"dimension 0", {{c::dimension, "0"}}, 970},
        {"dimension 9", {{c::dimension, "9"}}, 970},
        {"dimension 3, junk after byte 3",
         {{c::dimension, "3"}, {c::address_b1 + 3, "x"}, {c::address_b1 + 4, "x"}, {c::address_b8, "x"}}, 0},
        {"dimension 1, byte 1 1500", {{c::dimension, "1"}, {c::address_b1, "1500"}}, 971, "1499"},
        {"dimension 5, byte 5 1500", {{c::dimension, "5"}, {c::address_b1 + 4, "1500"}}, 975, "1499"},
        {"byte 8 1500", {{c::address_b8, "1500"}}, 978, "1499"},
        {"byte 8 1499", {{c::address_b8, "1499"}}, 0},
        {"time-out 100000000", {{c::time_out, "100000000"}}, 0},
        {"time-out 100000001", {{c::time_out, "100000001"}}, 979},
        {"time-out empty", {{c::time_out, ""}}, 979},
        {"blank COB-ID ends the table", {{c::cob_id, " "}, {c::dimension, "0"}}, 0},
    };
    run_cases<PdoTables>(cases, valid_pdo, [](PdoTables& t) -> Grid& { return t.receive; }, check_pdo_tables,
                          Error_Row_PDO);
}

// Each message is 11 above its Receive counterpart, so address byte n gives 981 + n: 982 for byte
// 1 and 989 for byte 8. The on-change cell takes any text.
TEST(CheckPdo, TransmitTable)
{
    namespace c = transmit;
    const std::vector<Case> cases = {
        {"a valid row", {}, 0},
        {"COB-ID 2048", {{c::cob_id, "2048"}}, 980},
        {"dimension 9", {{c::dimension, "9"}}, 981},
        {"byte 1 1500", {{c::address_b1, "1500"}}, 982, "1499"},
        {"byte 8 1500", {{c::address_b8, "1500"}}, 989, "1499"},
        {"send time 0", {{c::send_time, "0"}}, 0},
        {"send time 100000001", {{c::send_time, "100000001"}}, 990},
        {"on change is not checked", {{c::on_change, "?"}}, 0},
    };
    run_cases<PdoTables>(cases, valid_pdo, [](PdoTables& t) -> Grid& { return t.transmit; }, check_pdo_tables,
                          Error_Row_PDO);
}

// Receive row 1 and Transmit row 1 are valid, so the check has to pass both before it reaches the
// fault in row 2; the composed text must then carry 2 as the row number.
TEST(CheckPdo, RowTwoOfTheTransmitTable)
{
    Language lang;
    lang.texts[968] = "Error row ";
    lang.texts[989] = "!! [Transmit PDO] Address Byte8 must be between 0 and ";
    PdoTables t;
    valid_pdo(t);
    // Only address byte 8 is out of range, by one: 1500 against the limit of 1499 that ends the
    // message.
    set_row(t.transmit, 2, {"0x202", "8", "0", "1", "2", "3", "4", "5", "6", "1500", "0", "Y", ""});
    EXPECT_EQ(compose(*check_pdo_tables(t), lang),
              "Error row 2!! [Transmit PDO] Address Byte8 must be between 0 and 1499");
}

}  // namespace
