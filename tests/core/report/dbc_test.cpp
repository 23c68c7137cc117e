/*
 * Checks the DBC export from two sides: the dbc command run over a copy of the demo project, and
 * dbc_text and dbc_identifier called on values the tests fill in. Generated files go through
 * canmatrix_listing, where an independent reader parses them, so a test sees what a bus tool would
 * load and not just the text written. Rows left out or refused are checked on the text, the error
 * or the list of notes instead, since a reader would not show the reason.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "report/dbc.h"
#include "support/cli_run.h"
#include "support/demo_copy.h"

namespace fs = std::filesystem;

namespace {

// What canmatrix, the bus tools' own reader, finds in a DBC file (dbc_listing.py prints it).
std::string canmatrix_listing(const fs::path& file)
{
    // popen hands this line to a shell: the single quotes keep a path with blanks one word, and
    // 2>&1 puts a Python traceback into the listing, where the failed comparison shows it.
    const std::string command = "/usr/bin/python3 " VELMARION_SOURCE_DIR "/tests/core/report/dbc_listing.py '" +
                                file.string() + "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "cannot run python3";
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // pclose gives the wait status, not the bare exit code: on Linux a script that exits with 1
    // yields 256 here. Zero still means a normal end with code 0.
    const int status = pclose(pipe);
    // canmatrix names the formats it cannot handle on stderr; only its listing matters here.
    std::string listing;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        // For a last line without a newline, end is npos; end - start is then still larger than
        // the rest, so substr takes all that is left.
        const std::string line = out.substr(start, end - start);
        if (line.find("is not supported") == std::string::npos) listing += line + "\n";
        start = end == std::string::npos ? out.size() : end + 1;
    }
    // A failed run gets a prefix, so it cannot match an expected listing even if the script
    // printed a good one before it failed.
    return status == 0 ? listing : "exit " + std::to_string(status) + ": " + listing;
}

TEST(Dbc, CanmatrixReadsTheDemoPdos)
{
    DemoCopy demo;
    const fs::path file = demo.dir / "demo.dbc";
    const CliRun r = run({"dbc", demo.project.string(), file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The listing gives COB-IDs in decimal (517 is 0x205) and one 8-bit signal per mapped byte,
    // starting at bit 8 * (n - 1). The station receives the RPDOs and sends the TPDOs, so the two
    // nodes change places between them. Battery_and_trap_B3 at address 200 shows that the address
    // belongs to the byte, not to the row.
    EXPECT_EQ(canmatrix_listing(file),
              "BO 517 RPDO_1 2 Network\n"
              " SG Commands_B1 0 8 Boiler_Room_3 memory address 500\n"
              " SG Commands_B2 8 8 Boiler_Room_3 memory address 501\n"
              "BO 773 RPDO_2 8 Network\n"
              " SG Setpoints_B1 0 8 Boiler_Room_3 memory address 510\n"
              " SG Setpoints_B2 8 8 Boiler_Room_3 memory address 511\n"
              " SG Setpoints_B3 16 8 Boiler_Room_3 memory address 512\n"
              " SG Setpoints_B4 24 8 Boiler_Room_3 memory address 513\n"
              " SG Setpoints_B5 32 8 Boiler_Room_3 memory address 514\n"
              " SG Setpoints_B6 40 8 Boiler_Room_3 memory address 515\n"
              " SG Setpoints_B7 48 8 Boiler_Room_3 memory address 516\n"
              " SG Setpoints_B8 56 8 Boiler_Room_3 memory address 517\n"
              "BO 389 TPDO_1 4 Boiler_Room_3\n"
              " SG UPS_uptime_B1 0 8 Network memory address 0\n"
              " SG UPS_uptime_B2 8 8 Network memory address 1\n"
              " SG UPS_uptime_B3 16 8 Network memory address 2\n"
              " SG UPS_uptime_B4 24 8 Network memory address 3\n"
              "BO 645 TPDO_2 3 Boiler_Room_3\n"
              " SG Battery_and_trap_B1 0 8 Network memory address 4\n"
              " SG Battery_and_trap_B2 8 8 Network memory address 5\n"
              " SG Battery_and_trap_B3 16 8 Network memory address 200\n");
    // Without an output path the command prints the same text to stdout.
    EXPECT_EQ(read_all(file), run({"dbc", demo.project.string()}).out);
}

// Mnemonics that are no identifiers, repeated, long or empty, and a 29-bit COB-ID (bit 29 set).
TEST(Dbc, NamesBecomeUniqueIdentifiersThatCanmatrixReads)
{
    PdoTables pdo;
    // The receive column numbers serve the transmit grid too, which works as long as both tables
    // keep these columns in the same places; the mnemonic is taken as the last column of either.
    // Just the first byte gets an address, so the second byte of a two-byte row is listed with
    // "-".
    const auto set_row = [](Grid& grid, int row, const char* cob_id, const char* dimension, const char* mnemonic) {
        grid.set_cell(row, pdo_receive_col::cob_id, cob_id);
        grid.set_cell(row, pdo_receive_col::dimension, dimension);
        grid.set_cell(row, pdo_receive_col::address_b1, std::to_string(10 * row));
        grid.set_cell(row, grid.column_count() - 1, mnemonic);
    };
    set_row(pdo.receive, 1, "0x201", "2", "Speed");
    // Speed_B1 is already taken by row 1, so this row's signal becomes Speed_B1_2.
    set_row(pdo.receive, 2, "0x202", "1", "Speed");
    // Bit 29 marks a 29-bit identifier, here 0x12345. DBC marks these with bit 31 instead:
    // 0x80012345 is the 2147558213 in the listing.
    set_row(pdo.receive, 3, "0x20012345", "1", "2nd  value (°C)");
    set_row(pdo.transmit, 1, "0x181", "1", "");
    // The mnemonic is cut to 29 characters, so that with _B1 the signal name comes to exactly 32.
    set_row(pdo.transmit, 2, "0x182", "1", "A very long mnemonic that goes on and on");
    // Dimension 0 is valid: the message is kept, with no signals.
    set_row(pdo.transmit, 3, "0x183", "0", "Empty");
    const Loaded<std::string> text = dbc_text(pdo, "Network");
    ASSERT_TRUE(text) << text.error;
    TempDir dir;
    const fs::path file = dir.write("names.dbc", text.value);
    EXPECT_EQ(canmatrix_listing(file),
              "BO 513 RPDO_1 2 Network\n"  // the station may not take the bus's own node name
              " SG Speed_B1 0 8 Converter memory address 10\n"
              " SG Speed_B2 8 8 Converter memory address -\n"
              "BO 514 RPDO_2 1 Network\n"
              " SG Speed_B1_2 0 8 Converter memory address 20\n"
              "BO 2147558213 RPDO_3 1 Network\n"
              " SG _2nd_value_C_B1 0 8 Converter memory address 30\n"
              "BO 385 TPDO_1 1 Converter\n"
              " SG TPDO_1_B1 0 8 Network memory address 10\n"
              "BO 386 TPDO_2 1 Converter\n"
              " SG A_very_long_mnemonic_that_goe_B1 0 8 Network memory address 20\n"
              "BO 387 TPDO_3 0 Converter\n");
}

// The COB-ID bits mean what they mean everywhere: bit 30 (no remote frames) keeps the identifier, bit
// 31 (not valid) and an 11-bit identifier with bits 11..28 set put no frame on the bus and are named.
TEST(Dbc, CobIdBitsAsTheAnalysisReadsThem)
{
    PdoTables pdo;
    const auto set_row = [&](int row, const char* cob_id) {
        pdo.transmit.set_cell(row, pdo_transmit_col::cob_id, cob_id);
        pdo.transmit.set_cell(row, pdo_transmit_col::dimension, "1");
        pdo.transmit.set_cell(row, pdo_transmit_col::address_b1, "1");
    };
    // Rows 1 and 2 come to the same identifier, 0x185 or 389, once bit 30 is dropped; both
    // messages are kept.
    set_row(1, "0x40000185");
    set_row(2, "0x185");
    set_row(3, "0x80000190");
    // 0x12345 is above 0x7FF, the highest 11-bit identifier, and bit 29 is not set to make it a
    // 29-bit one.
    set_row(4, "0x12345");
    set_row(5, "0x20000191");
    std::vector<std::string> left_out;
    const Loaded<std::string> text = dbc_text(pdo, "Converter", &left_out);
    ASSERT_TRUE(text) << text.error;
    EXPECT_NE(text.value.find("BO_ 389 TPDO_1: 1 Converter"), std::string::npos) << text.value;
    EXPECT_NE(text.value.find("BO_ 389 TPDO_2: 1 Converter"), std::string::npos) << text.value;
    EXPECT_EQ(text.value.find("TPDO_3"), std::string::npos);
    EXPECT_EQ(text.value.find("TPDO_4"), std::string::npos);
    // The name keeps the table row's number: the row is TPDO_5 although two rows before it were
    // left out.
    EXPECT_NE(text.value.find("BO_ 2147484049 TPDO_5"), std::string::npos);  // 0x191 | the 29-bit mark
    EXPECT_EQ(left_out, (std::vector<std::string>{"TPDO row 3: COB-ID 0x80000190 is marked not valid, left out",
                                                  "TPDO row 4: COB-ID 0x12345 has no 11-bit identifier, left out"}));
}

struct IdentifierCase {
    std::string_view text;
    std::string_view expected;
};
constexpr IdentifierCase identifier_cases[] = {
    // kept as they are
    {"Speed_1", "Speed_1"},
    // blanks and signs become one underscore, none at the ends
    {"  UPS uptime ", "UPS_uptime"},
    {"a -- b", "a_b"},
    {"(x)", "x"},
    // a leading digit gets an underscore before it
    {"1st", "_1st"},
    // nothing usable: the fallback
    {"", "RPDO_1"},
    {"äöü", "RPDO_1"},
    // at most 32 characters
    {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz012345"},
};

TEST(Dbc, Identifiers)
{
    // The fallback is the same for the whole table, so an expected RPDO_1 means that nothing of
    // the text could be used.
    for (const IdentifierCase& c : identifier_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dbc_identifier(c.text, "RPDO_1"), c.expected);
    }
}

TEST(Dbc, RowsThatAreNoNumbersAreRefused)
{
    // A classic CAN frame carries at most 8 data bytes, so 9 is refused like text and negative
    // numbers. One such row fails the whole export, unlike a COB-ID that puts no frame on the bus,
    // which is left out with a note.
    for (const char* dimension : {"9", "x", "-1"}) {
        SCOPED_TRACE(dimension);
        PdoTables pdo;
        pdo.transmit.set_cell(1, pdo_transmit_col::cob_id, "0x181");
        pdo.transmit.set_cell(1, pdo_transmit_col::dimension, dimension);
        const Loaded<std::string> text = dbc_text(pdo, "node");
        EXPECT_EQ(text.error, "TPDO row 1: COB-ID or Dimension is not a valid number");
    }
}

TEST(Dbc, UnreadableInputExitsWithTwo)
{
    DemoCopy demo;
    const fs::path out = demo.dir / "out.dbc";
    const CliRun missing = run({"dbc", (demo.dir / "none").string(), out.string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("is not a folder"), std::string::npos) << missing.err;
    // The XML breaks off with both elements open, so the file exists but cannot be parsed; the
    // error has to name it.
    demo.dir.write("demo/PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>");
    const CliRun broken = run({"dbc", demo.project.string(), out.string()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("PDO_CANopen.xml"), std::string::npos) << broken.err;
    // Neither failed run may leave an output file behind.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
