// The seams where the table editors, the image builder and the EDS writer meet: a value typed into a
// cell of a table model must arrive in the image field (or the EDS line) that the converter and the
// masters read. Each case sets one cell through the model, saves the file as the editor saves it, builds
// the image from the saved files, decodes it again and compares the one field it names.
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

#include "format/grid_columns.h"
#include "gui/grid/grid_model.h"
#include "editing/table_files.h"
#include "editing/snmp_file.h"
#include "eds/eds.h"
#include "image/image_build.h"
#include "image/image_serialize.h"
#include "support/temp_dir.h"

namespace {

// Carries single typed values from a table grid to the two outputs built from it. The tables
// image_cases and eds_cases each drive one test slot, and Project::grid turns a case's table name
// into the grid to change. For each case a new Project is filled, type_into changes one cell
// through a GridModel, and Project::save writes the table files into a folder. The image slot then
// builds and decodes the image and lets the case pick one number from it, while the EDS slot
// searches the generated lines. Expected values lean on the starting rows for all cells the case
// leaves alone.
enum class Table { snmp, sdo_server_read, sdo_server_write, sdo_client_read, sdo_client_write, pdo_receive,
                   pdo_transmit };

// Valid first rows, so that every file builds; a case changes one cell of one of them.
struct Project {
    // These four objects own the seven grids that Table names, and save writes one file from each.
    SnmpTable snmp;
    SdoServerTables sdo_server;
    SdoClientTables sdo_client;
    PdoTables pdo;

    // Only row 1 of each grid is filled. Cases edit that row, and the image cases read image row
    // 0, which comes from it.
    Project()
    {
        // Version 2, Int and the timer trigger are the starting flags. The flag cases expect
        // exactly this set with one change, so altering these cells means altering their expected
        // values too.
        fill(snmp.rules, {"Y", "10.0.0.7", "2", "Public", "1.3.6.1.2.1.1.3.0", "Int", "Get", "N", "N", "Y", "1000",
                          "10", "4", "None", "uptime"});
        // Four data bytes with an address for each, so the case that types 1499 for byte 4 changes
        // an address that is in use.
        fill(sdo_server.read, {"0x2000", "1", "4", "0", "1", "2", "3", "in"});
        // Size 2 goes with the two addresses 20 and 21; the unused address cells stay empty.
        fill(sdo_server.write, {"0x2100", "2", "2", "20", "21", "", "", "out"});
        fill(sdo_client.read, {"5", "0x6000", "1", "1", "500", "40", "", "", "", "remote in"});
        // One cell more than the read row: the N between the time 250 and the addresses is On
        // Change, which keeps the row a plain write until a case types Y.
        fill(sdo_client.write, {"6", "0x6200", "3", "2", "250", "N", "50", "51", "", "", "remote out"});
        // Two mapped bytes at 60 and 61, then six empty address cells to make up eight, then the
        // time-out of 100.
        fill(pdo.receive, {"0x201", "2", "60", "61", "", "", "", "", "", "", "100", "rx"});
        fill(pdo.transmit, {"0x181", "1", "70", "", "", "", "", "", "", "", "200", "N", "tx"});
    }

    // Hands out a reference into this project, so an edit made through it is what save later
    // writes.
    Grid& grid(Table table)
    {
        switch (table) {
        case Table::snmp: return snmp.rules;
        case Table::sdo_server_read: return sdo_server.read;
        case Table::sdo_server_write: return sdo_server.write;
        case Table::sdo_client_read: return sdo_client.read;
        case Table::sdo_client_write: return sdo_client.write;
        case Table::pdo_receive: return pdo.receive;
        case Table::pdo_transmit: return pdo.transmit;
        }
        // The switch returns for all seven enumerators; this line only gives the function a value
        // on the path behind it. With no default label, a compiler can still warn when a new
        // enumerator has no case.
        return snmp.rules;
    }

    // The four table files as their editors save them.
    bool save(const ProjectFiles& files) const
    {
        // The chain stops at the first save that fails and leaves the later files unwritten, so
        // callers check the result before they read the folder.
        return Save_SNMP_File(files.SNMP_Manager, snmp) && Save_SDO_Server_File(files.SDO_Server, sdo_server) &&
               Save_SDO_Client_File(files.SDO_Client, sdo_client) && Save_PDO_File(files.PDO, pdo);
    }

private:
    // Writes the texts straight into the grid, without a model, from column 1 onwards because
    // column 0 is the numbering column. The lists must therefore follow the column order of their
    // grid, with "" holding the place of an empty cell.
    static void fill(Grid& grid, std::initializer_list<const char*> cells)
    {
        int column = 1;
        for (const char* cell : cells) grid.set_cell(1, column++, cell);
    }
};

using Field = std::function<std::int64_t(const Device_Image&)>;

// One typed text and the number it must become. The comparison uses a signed 64-bit value because
// some fields fill 32 unsigned bits: 4000000000 and 0x80000301 would not fit a signed 32-bit one.
struct ImageCase {
    const char* name;
    Table table;
    // A plain int, so the compiler does not notice a constant taken from another grid's column
    // list; it has to belong to the grid `table` names.
    int column;
    const char* text;  // typed into row 1
    // Applied to the decoded image, not to the one the builder filled.
    Field field;
    std::int64_t expected;
};

// Indexes can_tables by the enumerator's value, so the two orders must agree. Row 0 is read
// without a look at any row count, which is why each table needs a starting row that reaches the
// image.
const Image_CAN_Row& first(const Device_Image& image, CanTable table)
{
    return can_tables(image)[static_cast<std::size_t>(table)][0];
}

// Returns the whole flag word, so a flag case also fails when a bit it does not name is set or
// lost.
std::int64_t snmp_flags(const Device_Image& image) { return image.SNMP_Rows[0].Flags; }

const ImageCase image_cases[] = {
    // SNMP rules: address, version, community, OID, type, mode, triggers, time, place, size, conversion
    {"snmp agent address", Table::snmp, snmp_col::ip_address, "192.168.10.20",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].Agent_IP}; }, 0xC0A80A14},
    {"snmp version 1", Table::snmp, snmp_col::version, "1", snmp_flags, Flag_Version_1 | Flag_Type_Int | Flag_On_Timer},
    {"snmp community", Table::snmp, snmp_col::community, "Private",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].Community[1]}; }, 'r'},
    {"snmp OID", Table::snmp, snmp_col::oid, "1.3.6.1.4.1.99.7",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].OID[15]}; }, '7'},
    {"snmp type string", Table::snmp, snmp_col::type, "String", snmp_flags, Flag_Version_2 | Flag_On_Timer},
    {"snmp mode set", Table::snmp, snmp_col::mode, "Set",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].Mode}; }, 1},
    {"snmp on change", Table::snmp, snmp_col::on_change, "Y", snmp_flags,
     Flag_Version_2 | Flag_Type_Int | Flag_On_Timer | Flag_On_Change},
    {"snmp on command", Table::snmp, snmp_col::on_command, "Y", snmp_flags,
     Flag_Version_2 | Flag_Type_Int | Flag_On_Timer | Flag_On_Command},
    {"snmp time in hex", Table::snmp, snmp_col::time, "0x100",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].Time}; }, 256},
    {"snmp position", Table::snmp, snmp_col::position, "1999",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].Position}; }, 1999},
    {"snmp byte count", Table::snmp, snmp_col::number_bytes, "$10",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].Byte_Count}; }, 16},
    {"snmp conversion", Table::snmp, snmp_col::conversion, "Float * 100",
     [](const Device_Image& i) { return std::int64_t{i.SNMP_Rows[0].Conversion}; }, 3},
    {"snmp disabled rule is left out", Table::snmp, snmp_col::enable, "N",
     [](const Device_Image& i) { return std::int64_t{i.General.SNMP_Row_Count}; }, 0},

    // SDO server: index, sub-index, size and the addresses of data bytes 1 to 4 (slots 5 to 8)
    {"sdo server read index", Table::sdo_server_read, sdo_server_col::index, "x2345",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Server_Read).Index}; }, 0x2345},
    {"sdo server read sub-index", Table::sdo_server_read, sdo_server_col::sub_index, "0x0A",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Server_Read).Sub_Index}; }, 10},
    {"sdo server read size", Table::sdo_server_read, sdo_server_col::n_byte, "2",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Server_Read).Size}; }, 2},
    {"sdo server read byte 4", Table::sdo_server_read, sdo_server_col::address_b4, "1499",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Server_Read).Address[7]}; }, 1499},
    {"sdo server write byte 1", Table::sdo_server_write, sdo_server_col::address_b1, "300",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Server_Write).Address[4]}; }, 300},
    {"sdo server write kind", Table::sdo_server_write, sdo_server_col::mnemonic, "any",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Server_Write).Kind}; }, Kind_Write},

    // SDO client: node, object, poll time, addresses; On Change makes a write row change-driven
    {"sdo client read node", Table::sdo_client_read, sdo_client_read_col::device_id, "127",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Client_Read).Node_ID}; }, 127},
    {"sdo client read index", Table::sdo_client_read, sdo_client_read_col::index, "0x1018",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Client_Read).Index}; }, 0x1018},
    {"sdo client read poll time", Table::sdo_client_read, sdo_client_read_col::poll_time, "4000000000",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Client_Read).Time}; }, 4000000000},
    {"sdo client read byte 1", Table::sdo_client_read, sdo_client_read_col::address_b1, "77",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Client_Read).Address[4]}; }, 77},
    {"sdo client write sub-index", Table::sdo_client_write, sdo_client_write_col::sub_index, "255",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Client_Write).Sub_Index}; }, 255},
    {"sdo client write on change", Table::sdo_client_write, sdo_client_write_col::on_change, "Y",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Client_Write).Kind}; },
     Kind_Write_On_Change},
    {"sdo client write byte 2", Table::sdo_client_write, sdo_client_write_col::address_b2, "1000",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::SDO_Client_Write).Address[5]}; }, 1000},

    // PDOs: identifier, size, mapped addresses, times, On Change
    {"receive pdo COB-ID", Table::pdo_receive, pdo_receive_col::cob_id, "0x80000301",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::RX_PDO).COB_ID}; }, 0x80000301},
    {"receive pdo size", Table::pdo_receive, pdo_receive_col::dimension, "1",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::RX_PDO).Size}; }, 1},
    {"receive pdo byte 2", Table::pdo_receive, pdo_receive_col::address_b1 + 1, "1234",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::RX_PDO).Address[1]}; }, 1234},
    {"receive pdo time-out", Table::pdo_receive, pdo_receive_col::time_out, "$FF",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::RX_PDO).Time}; }, 255},
    {"transmit pdo COB-ID", Table::pdo_transmit, pdo_transmit_col::cob_id, "385",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::TX_PDO).COB_ID}; }, 385},
    {"transmit pdo send time", Table::pdo_transmit, pdo_transmit_col::send_time, "50",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::TX_PDO).Time}; }, 50},
    {"transmit pdo on change", Table::pdo_transmit, pdo_transmit_col::on_change, "Y",
     [](const Device_Image& i) { return std::int64_t{first(i, CanTable::TX_PDO).Kind}; }, Kind_Write_On_Change},
};

// Like ImageCase, but the result is looked up as text: both strings must equal whole lines of the
// EDS, brackets and leading zeros included.
struct EdsCase {
    const char* name;
    Table table;
    int column;
    const char* text;
    const char* section;  // a section the EDS must then hold ...
    const char* line;     // ... with this line in it
};

// Identifiers come out with eight hex digits, so 0x2AB becomes 0x000002AB. A transmit size of 3
// gives SubNumber=4: three mapped bytes and sub-index 0. Sub-index 11 shows up in sub-index 0 of
// its object as 0x0B. A case may rely on the starting row for the rest of its section name:
// [2222sub2] takes its 2 from the write row.
const EdsCase eds_cases[] = {
    {"receive pdo COB-ID", Table::pdo_receive, pdo_receive_col::cob_id, "0x2AB", "[1400sub1]",
     "DefaultValue=0x000002AB"},
    {"transmit pdo COB-ID", Table::pdo_transmit, pdo_transmit_col::cob_id, "$3C1", "[1800sub1]",
     "DefaultValue=0x000003C1"},
    {"transmit pdo size", Table::pdo_transmit, pdo_transmit_col::dimension, "3", "[1A00]", "SubNumber=4"},
    {"receive pdo size", Table::pdo_receive, pdo_receive_col::dimension, "8", "[7000sub0]", "DefaultValue=0x08"},
    {"sdo server read object", Table::sdo_server_read, sdo_server_col::index, "0x3456", "[3456sub1]",
     "AccessType=ro"},
    {"sdo server read sub-index", Table::sdo_server_read, sdo_server_col::sub_index, "11", "[2000sub0]",
     "DefaultValue=0x0B"},
    {"sdo server read size", Table::sdo_server_read, sdo_server_col::n_byte, "2", "[2000sub1]",
     "DataType=0x0006"},
    {"sdo server write object", Table::sdo_server_write, sdo_server_col::index, "0x2222", "[2222sub2]",
     "AccessType=rw"},
};

// Whether `lines` hold `section` and, before the next blank line, `line`.
bool section_holds(const std::vector<std::string>& lines, std::string_view section, std::string_view line)
{
    // Finds the first line that equals the section name; a later section of the same name would
    // not be searched.
    auto at = std::find(lines.begin(), lines.end(), section);
    if (at == lines.end()) return false;
    // The first step passes the section line itself. The last section may end with the list
    // instead of a blank line, so both ends are tested, the list end first because `at` must not
    // be dereferenced there.
    for (++at; at != lines.end() && !at->empty(); ++at)
        if (*at == line) return true;
    return false;
}

// Types `text` into row 1 of the table through its model, as the grid's editor commits it.
void type_into(Grid& grid, int column, const char* text)
{
    // The model lives only for this call; the text stays in the grid it was given, which is what
    // the project saves.
    GridModel model(grid);
    const QModelIndex cell = model.cell_index(1, column);
    const bool check_box = grid.column(column).kind == ColumnKind::check_box;
    // A check box column takes a check state instead of text, and such a case can only type Y or
    // N, as the comparison below expects the same text back. The string_view makes == compare
    // characters; on two char pointers it would compare addresses.
    const bool stored = check_box ? model.setData(cell, std::string_view(text) == "Y" ? Qt::Checked : Qt::Unchecked,
                                                  Qt::CheckStateRole)
                                  : model.setData(cell, QString::fromUtf8(text), Qt::EditRole);
    // A failed check here leaves only this helper. The calling slot goes on with its case, though
    // Qt Test has already recorded the failure.
    QVERIFY(stored);
    // The cell must keep the spelling that was typed: "0x100" stays "0x100", and turning it into
    // 256 is left to the later steps.
    QCOMPARE(QString::fromStdString(grid.cell(1, column)), QString::fromUtf8(text));
}

}  // namespace

class FormatSeamsTest : public QObject {
    Q_OBJECT
private slots:
    // All cases run inside one slot, so the first failing check ends the loop and the cases after
    // it do not run. That is why the messages carry the case's name.
    void a_typed_cell_reaches_its_image_field()
    {
        for (const ImageCase& c : image_cases) {
            // Project and folder are made anew for each case, so no cell or file of an earlier
            // case can influence the result.
            Project project;
            type_into(project.grid(c.table), c.column, c.text);
            TempDir folder;
            const ProjectFiles files = project_files_in(folder.path());
            QVERIFY2(project.save(files), c.name);

            Device_Image built;
            ImageBytes bytes{};
            // Fills both the structure and the bytes, but only the bytes are used from here on;
            // that way the field has to survive being serialised and read back.
            const Build_Report report = Build_Image(built, bytes, files);
            QVERIFY2(report, (std::string(c.name) + ": " + report.error).c_str());

            Device_Image decoded;
            ImageChecksums checksums;
            // The checksums are an output the call requires; the test does not compare them.
            QVERIFY2(read_image_bytes(bytes, decoded, checksums), c.name);
            const std::int64_t value = c.field(decoded);
            QVERIFY2(value == c.expected,
                     (std::string(c.name) + ": got " + std::to_string(value) + ", expected " +
                      std::to_string(c.expected)).c_str());
        }
    }

    void a_typed_cell_reaches_its_eds_line()
    {
        for (const EdsCase& c : eds_cases) {
            Project project;
            type_into(project.grid(c.table), c.column, c.text);
            TempDir folder;
            const ProjectFiles files = project_files_in(folder.path());
            QVERIFY2(project.save(files), c.name);

            // Only the PDO and SDO server files feed the EDS. The default date value keeps the
            // text independent of the clock.
            const Loaded<EdsContent> eds = eds_text(files.PDO, files.SDO_Server, LocalDateTime{});
            QVERIFY2(eds.error.empty(), (std::string(c.name) + ": " + eds.error).c_str());
            QVERIFY2(section_holds(eds.value.lines(), c.section, c.line),
                     (std::string(c.name) + ": no " + c.line + " in " + c.section).c_str());
        }
    }
};

// The model is used without a view, so an application object without GUI is enough.
QTEST_GUILESS_MAIN(FormatSeamsTest)
#include "format_seams_test.moc"
