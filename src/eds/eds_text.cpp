// The lines of the EDS: file and device information, the fixed communication objects, one
// communication, mapping and application object per PDO, and one manufacturer object per SDO index.
#include <array>
#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>
#include <unordered_set>

#include "common/file_io.h"
#include "common/text.h"
#include "eds/eds.h"

namespace {

// Written as FileName whatever path the EDS is saved under, since the target is not known where
// the lines are made.
constexpr std::string_view File_Name = "CANopen_SNMP_Manager.eds";
constexpr std::string_view Product_Name = "Converter CANopen / SNMP Manager";
constexpr std::string_view Vendor_Name = "Korvex";
constexpr std::string_view Order_Code = "KD84Q13";
// What the numbers the maker has not given read as: each is a number, as every reader of the file
// expects it to be.
constexpr std::string_view Vendor_Number_Placeholder = "0x00";
constexpr std::string_view Product_Number_Placeholder = "0x0";
constexpr std::string_view Revision_Number_Placeholder = "0x0";

// The first objects of the PDOs' communication and mapping parameters, one object per PDO.
constexpr int Receive_Communication_Objects = 0x1400;
// PDO number i, from 0, takes the first object plus i in each range, so the third receive PDO has
// 0x1402 for communication and 0x1602 for mapping.
constexpr int Receive_Mapping_Objects = 0x1600;
constexpr int Transmit_Communication_Objects = 0x1800;
constexpr int Transmit_Mapping_Objects = 0x1A00;

// Upper-case hexadecimal of the 32-bit two's complement, at least `width` digits.
std::string hex(std::int64_t value, int width)
{
    // The width is a minimum, so nothing is cut off: 5 with width 2 gives "05", 0x181 gives "181",
    // and -1 gives "FFFFFFFF".
    std::string text;
    append_hex_digits(text, static_cast<std::uint32_t>(value), width);
    return text;
}
std::string X2(std::int64_t value) { return hex(value, 2); }
std::string X8(std::int64_t value) { return hex(value, 8); }

// At least four digits between the brackets, such as "[1A00]". The fixed objects are spelled the
// same way, which lets equal section names be found by comparing text.
std::string section(int object)
{
    std::string text = "[";
    append_hex_digits(text, static_cast<std::uint32_t>(object), 4);
    text += ']';
    return text;
}
// The sub-index is hexadecimal without padding: sub 10 of object 0x2000 gives "[2000subA]" and sub
// 16 gives "[2000sub10]".
std::string sub_section(int object, int sub)
{
    std::string text = "[";
    append_hex_digits(text, static_cast<std::uint32_t>(object), 4);
    text += "sub";
    append_hex_digits(text, static_cast<std::uint32_t>(sub), 1);
    text += ']';
    return text;
}

// What asked for a section of the file, so that a section written twice can be traced to its rows.
struct SectionOrigin {
    // The kind decides which of the fields below may be read. describe_origin follows the pointer
    // belonging to the kind without testing it for null.
    enum class Kind { fixed, receive_pdo, transmit_pdo, sdo_object, sdo_entry };
    Kind kind = Kind::fixed;
    std::size_t pdo = 0;                  // receive_pdo, transmit_pdo: position in its list
    // Borrowed from the collected objects, like `entry` below. Those vectors must neither grow nor
    // be destroyed while a noted origin may still be described.
    const SDO_Index* object = nullptr;    // sdo_object: every row of that Index
    const SDO_Sub_Type* entry = nullptr;  // sdo_entry: its row
};

// The origin is a copy of the one in force when the name was written, so later changes of origin
// do not alter it.
struct WrittenSection {
    std::string name;  // with its brackets
    SectionOrigin origin;
};

// Appends lines to the file's text, each ended by CR LF, and notes every section name it writes with
// the origin set last. Without a text to write into it only notes the sections, and the lines whose
// key (the text before '=') is one of `kept_keys`.
class Lines {
public:
    // Appends to the caller's string, which must outlive this object.
    explicit Lines(std::string& out) : out_(&out) {}
    // Collecting mode: no text is built. The span owns nothing, so the key array must live as long
    // as this object.
    explicit Lines(std::span<const std::string_view> kept_keys) : kept_keys_(kept_keys) {}
    Lines& operator<<(std::string_view line)
    {
        // A section is recognised by its opening bracket alone, so callers pass the name as a line
        // of its own, with its brackets.
        if (note_sections_ && line.starts_with('[')) sections_.push_back({std::string(line), origin_});
        if (out_) {
            *out_ += line;
            *out_ += "\r\n";
        } else if (!kept_keys_.empty()) {
            keep_if_asked(line);
        }
        return *this;
    }
    // Blank lines are neither noted nor kept, so they matter only when there is a text.
    void blank()
    {
        if (out_) *out_ += "\r\n";
    }
    // The origin stays in force until the next call. Until the first call it is `fixed`, which
    // covers the head sections such as [FileInfo].
    void from(const SectionOrigin& origin) { origin_ = origin; }
    // Whether the section names are noted; not when no name can repeat.
    void note_sections(bool note) { note_sections_ = note; }
    const std::vector<WrittenSection>& sections() const { return sections_; }
    // Not const, so that the caller can move the lines out instead of copying them.
    std::vector<EdsLine>& kept() { return kept_; }

private:
    void keep_if_asked(std::string_view line)
    {
        // The first '=' splits the line, so a value may itself contain one. Section names have
        // none and are passed over. The key must match exactly, case included.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return;
        const std::string_view key = line.substr(0, equals);
        if (std::ranges::find(kept_keys_, key) != kept_keys_.end())
            kept_.push_back({std::string(key), std::string(line.substr(equals + 1))});
    }

    // Null in collecting mode; this is what tells the two modes apart.
    std::string* out_ = nullptr;
    std::span<const std::string_view> kept_keys_;
    SectionOrigin origin_;
    bool note_sections_ = true;
    std::vector<WrittenSection> sections_;
    std::vector<EdsLine> kept_;
};

// A given number is written without padding, so 31 gives "0x1F". A given 0 counts as given; the
// placeholder stands only for an empty optional.
std::string identity_number(const std::optional<std::uint32_t>& number, std::string_view placeholder)
{
    return number ? "0x" + hex(*number, 1) : std::string(placeholder);
}

// Writes the head up to the count line of [ManufacturerObjects] and stops there without a blank
// line, because eds_lines continues that same section with the list of indices.
void file_and_device_info(Lines& out, const PdoLists& pdo, std::size_t object_count, const LocalDateTime& when,
                          const EdsIdentity& identity)
{
    const std::size_t n_rx = pdo.RX_PDO_List.size();
    const std::size_t n_tx = pdo.TX_PDO_List.size();
    // Formed once and used for both creation and modification, so the two always agree within a
    // file.
    const std::string time = EDS_Time(when);
    const std::string date = EDS_Date(when);
    const std::string vendor(Vendor_Name);
    out << "[FileInfo]" << "FileName=" + std::string(File_Name)
        << "FileVersion=" + std::to_string(identity.FileVersion)
        << "FileRevision=" + std::to_string(identity.FileRevision) << "EDSVersion=4.0"
        << "Description=" + std::string(Product_Name) << "CreationTime=" + time << "CreationDate=" + date << "CreatedBy=" + vendor << "ModificationTime=" + time
        << "ModificationDate=" + date << "ModifiedBy=" + vendor;
    out.blank();
    out << "[DeviceInfo]" << "VendorName=" + vendor
        << "VendorNumber=" + identity_number(identity.VendorNumber, Vendor_Number_Placeholder)
        << "ProductName=" + std::string(Product_Name)
        << "ProductNumber=" + identity_number(identity.ProductNumber, Product_Number_Placeholder)
        << "RevisionNumber=" + identity_number(identity.RevisionNumber, Revision_Number_Placeholder)
        << "OrderCode=" + std::string(Order_Code) << "BaudRate_10=1" << "BaudRate_20=1" << "BaudRate_50=1"
        << "BaudRate_125=1" << "BaudRate_250=1" << "BaudRate_500=1" << "BaudRate_800=0" << "BaudRate_1000=1"
        << "DynamicChannelsSupported=0" << "GroupMessaging=0" << "LSS_Supported=0" << "Granularity=0"
        << "SimpleBootUpSlave=1" << "SimpleBootUpMaster=0" << "NrOfRXPDO=" + std::to_string(n_rx)
        << "NrOfTXPDO=" + std::to_string(n_tx);
    out.blank();
    out << "[Comments]" << "Lines=0";
    out.blank();
    out << "[DummyUsage]";
    for (int k = 1; k <= 7; ++k) out << "Dummy000" + std::to_string(k) + "=0";
    out.blank();
    out << "[MandatoryObjects]" << "SupportedObjects=3" << "1=0x1000" << "2=0x1001" << "3=0x1018";
    out.blank();

    // Eight fixed entries plus three objects for each PDO: communication, mapping and application.
    // With two receive PDOs and one transmit PDO that is 6 + 3 + 8 = 17.
    out << "[OptionalObjects]" << "SupportedObjects=" + std::to_string(3 * n_rx + 3 * n_tx + 8) << "1=0x1005"
        << "2=0x1006" << "3=0x1008" << "4=0x1014" << "5=0x1016" << "6=0x1017" << "7=0x1029" << "8=0x1280";
    // The numbering goes on after the eight fixed entries and runs through all the calls of
    // `list`, which share `k` by reference. With two receive PDOs and one transmit PDO, 9 and 10
    // are 0x1400 and 0x1401, 11 and 12 are 0x1600 and 0x1601, 13 is 0x1800, and the last is 17. A
    // further fixed entry would have to change this start and the 8 in the count as well.
    int k = 9;
    const auto list = [&](int first_object, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            out << std::to_string(k++) + "=0x" + hex(first_object + static_cast<int>(i), 4);
    };
    list(Receive_Communication_Objects, n_rx);
    list(Receive_Mapping_Objects, n_rx);
    list(Transmit_Communication_Objects, n_tx);
    list(Transmit_Mapping_Objects, n_tx);
    list(canopen::Receive_Pdo_Objects, n_rx);
    list(canopen::Transmit_Pdo_Objects, n_tx);
    out.blank();
    // Only the count is written here. It has to equal the number of index lines eds_lines adds
    // next, so both are taken from the same vector.
    out << "[ManufacturerObjects]" << "SupportedObjects=" + std::to_string(object_count);
}

// The section name carries its brackets, as Lines expects it, and sections_may_repeat reads the
// index from the four characters after the opening one. Objects with fewer than six lines leave
// the rest of the array as empty views.
struct FixedObject {
    std::string_view section;
    std::array<std::string_view, 6> lines;  // unused entries empty
};

// The communication objects of a CANopen slave, the same in every file.
constexpr FixedObject fixed_objects[] = {
    {"[1000]", {"ParameterName=Device Type", "ObjectType=0x07", "DataType=0x0007", "AccessType=const",
                "DefaultValue=0x000101A4", "PDOMapping=0"}},
    {"[1001]", {"ParameterName=Error Register", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
                "DefaultValue=0x00", "PDOMapping=0"}},
    {"[1005]", {"ParameterName=COB-ID SYNC", "ObjectType=0x07", "DataType=0x0007", "AccessType=rw",
                "DefaultValue=0x80000080", "PDOMapping=0"}},
    {"[1006]", {"ParameterName=Communication Cycle Period", "ObjectType=0x07", "DataType=0x0007", "AccessType=rw",
                "DefaultValue=0x00000000", "PDOMapping=0"}},
    {"[1008]", {"ParameterName=Manufacturer Device Name", "ObjectType=0x07", "DataType=0x0009",
                "AccessType=const", "DefaultValue=s1", "PDOMapping=0"}},
    {"[1014]", {"ParameterName=COB-ID EMCY", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
                "DefaultValue=$NODEID+0x80", "PDOMapping=0"}},
    {"[1016]", {"SubNumber=3", "ParameterName=Heartbeat Consumer Entries", "ObjectType=0x08"}},
    {"[1016sub0]", {"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
                    "DefaultValue=0x02", "PDOMapping=0"}},
    {"[1016sub1]", {"ParameterName=Consumer Heartbeat Time 1", "ObjectType=0x07", "DataType=0x0007",
                    "AccessType=rw", "DefaultValue=0x00000000", "PDOMapping=0"}},
    {"[1016sub2]", {"ParameterName=Consumer Heartbeat Time 2", "ObjectType=0x07", "DataType=0x0007",
                    "AccessType=rw", "DefaultValue=0x00000000", "PDOMapping=0"}},
    {"[1017]", {"ParameterName=Producer Heartbeat Time", "ObjectType=0x07", "DataType=0x0006", "AccessType=rw",
                "DefaultValue=0x000003E8", "PDOMapping=0"}},
    {"[1018]", {"SubNumber=5", "ParameterName=Identity Object", "ObjectType=0x09"}},
    {"[1018sub0]", {"ParameterName=number of entries", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
                    "DefaultValue=0x4", "PDOMapping=0"}},
    {"[1018sub1]", {"ParameterName=Vendor Id", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
                    "PDOMapping=0"}},
    {"[1018sub2]", {"ParameterName=Product Code", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
                    "PDOMapping=0"}},
    {"[1018sub3]", {"ParameterName=Revision number", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
                    "PDOMapping=0"}},
    {"[1018sub4]", {"ParameterName=Serial number", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
                    "PDOMapping=0"}},
    {"[1029]", {"SubNumber=2", "ParameterName=Error Behaviour", "ObjectType=0x08"}},
    {"[1029sub0]", {"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
                    "DefaultValue=1", "PDOMapping=0"}},
    {"[1029sub1]", {"ParameterName=Communication Error", "ObjectType=0x07", "DataType=0x0005", "AccessType=rw",
                    "DefaultValue=0x0", "PDOMapping=0"}},
    {"[1280]", {"SubNumber=4", "ParameterName=Client SDO Parameter 1", "ObjectType=0x09"}},
    {"[1280sub0]", {"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
                    "DefaultValue=0x03", "PDOMapping=0"}},
    {"[1280sub1]", {"ParameterName=COB-ID Client -> Server", "ObjectType=0x07", "DataType=0x0007",
                    "AccessType=rw", "PDOMapping=0"}},
    {"[1280sub2]", {"ParameterName=COB-ID Server -> Client", "ObjectType=0x07", "DataType=0x0007",
                    "AccessType=rw", "PDOMapping=0"}},
    {"[1280sub3]", {"ParameterName=Node ID of the SDO Server", "ObjectType=0x07", "DataType=0x0005",
                    "AccessType=rw", "PDOMapping=0"}},
};

void communication_objects(Lines& out)
{
    // Set again although it is the starting value, so that the sections are attributed rightly
    // whatever was written before.
    out.from({SectionOrigin::Kind::fixed});
    // The last object is recognised by its address, which is why the loop takes its elements by
    // reference; a copy would never compare equal.
    const FixedObject* last = std::end(fixed_objects) - 1;
    for (const FixedObject& object : fixed_objects) {
        out << object.section;
        for (const std::string_view line : object.lines)
            if (!line.empty()) out << line;
        // The PDO objects follow the last one directly.
        if (&object != last) out.blank();
    }
}

// One sub-object of type UNSIGNED8 "Number of Entries" (sub 0 of a record).
void number_of_entries(Lines& out, int object, std::string_view access, std::int64_t count)
{
    out << sub_section(object, 0) << "ParameterName=Number of Entries" << "ObjectType=0x07" << "DataType=0x0005"
        << "AccessType=" + std::string(access) << "DefaultValue=0x" + X2(count) << "PDOMapping=0";
    out.blank();
}

// SubNumber counts sub 0 as well and so is 4, while sub 0 itself holds 3, the highest sub-index.
// Between PDOs only the object, the name and the COB-ID differ.
void pdo_communication(Lines& out, int object, const std::string& name, std::int32_t cob_id)
{
    out << section(object) << "SubNumber=4" << "ParameterName=" + name << "ObjectType=0x09";
    out.blank();
    number_of_entries(out, object, "ro", 3);
    // Eight digits for a 32-bit value: a COB-ID of 385 is written as 0x00000181.
    out << sub_section(object, 1) << "ParameterName=COB-ID" << "ObjectType=0x07" << "DataType=0x0007"
        << "AccessType=rw" << "DefaultValue=0x" + X8(cob_id) << "PDOMapping=0";
    out.blank();
    out << sub_section(object, 2) << "ParameterName=Transmission Type" << "ObjectType=0x07" << "DataType=0x0005"
        << "AccessType=rw" << "DefaultValue=0xFE" << "PDOMapping=0";
    out.blank();
    out << sub_section(object, 3) << "ParameterName=Inhibit Time" << "ObjectType=0x07" << "DataType=0x0006"
        << "AccessType=rw" << "DefaultValue=0x0" << "PDOMapping=0";
    out.blank();
}

// Maps sub-indices 1 to D of the application object, 8 bits each.
void pdo_mapping(Lines& out, int object, const std::string& name, int dimension, int mapped_object)
{
    // One more than the dimension, since sub 0 is counted too. With dimension 0 the object
    // consists of its own section and sub 0 alone.
    out << section(object) << "SubNumber=" + std::to_string(dimension + 1) << "ParameterName=" + name
        << "ObjectType=0x09";
    out.blank();
    number_of_entries(out, object, "ro", dimension);
    for (int j = 1; j <= dimension; ++j) {
        // A mapping entry is the index in four digits, the sub-index in two and the length in bits
        // in two. Byte 3 of an object 0x2000 gives 0x20000308.
        out << sub_section(object, j) << "ParameterName=Mapping Entry " + std::to_string(j) << "ObjectType=0x07"
            << "DataType=0x0007" << "AccessType=ro" << "DefaultValue=0x" + hex(mapped_object, 4) + X2(j) + "08"
            << "PDOMapping=0";
        out.blank();
    }
}

// Holds what differs between the two directions in pdo_application. The pointers are to string
// literals, so nothing needs to be freed.
struct ApplicationForm {
    const char* prefix;        // RPDO, TPDO
    const char* count_access;  // sub 0
    const char* entry_access;  // sub 1 to D
};

// Writes the variables that pdo_mapping refers to. Both must be given the same object and the same
// dimension, or a mapping entry would point to a sub-index that has no section.
void pdo_application(Lines& out, int object, std::size_t pdo, int dimension, std::string_view var_name,
                     const ApplicationForm& form)
{
    out << section(object) << "SubNumber=" + std::to_string(dimension + 1)
        << "ParameterName=" + std::string(form.prefix) + std::to_string(pdo + 1) << "ObjectType=0x08";
    out.blank();
    number_of_entries(out, object, form.count_access, dimension);
    for (int j = 1; j <= dimension; ++j) {
        // The variable name is the PDO's base name and the byte number: base "b" and byte 2 give
        // "b2". PDOMapping=1 marks the entry as one that a PDO may carry.
        out << sub_section(object, j) << "ParameterName=" + std::string(var_name) + std::to_string(j)
            << "ObjectType=0x07" << "DataType=0x0005" << "AccessType=" + std::string(form.entry_access)
            << "DefaultValue=0x00" << "PDOMapping=1";
        out.blank();
    }
}

// One base name for each PDO a list can hold, picked by its position. No name occurs twice or in
// both arrays, so the variables differ between PDOs. If the capacity were raised without adding
// names, the new places would be empty views and their variables would be called just "1", "2" and
// so on.
constexpr std::array<std::string_view, PDO_List_Capacity> RX_PDO_Var_Names{
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
constexpr std::array<std::string_view, PDO_List_Capacity> TX_PDO_Var_Names{
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Six passes rather than one per PDO, so that the sections follow the same order as the entries of
// [OptionalObjects]. Each pass sets the origin before it writes, so that every section of a PDO
// can be traced to its row.
void pdo_objects(Lines& out, const PdoLists& pdo)
{
    const auto& rx = pdo.RX_PDO_List;
    const auto& tx = pdo.TX_PDO_List;
    const auto number = [](std::size_t i) { return std::to_string(i + 1); };
    const auto at = [](int base, std::size_t i) { return base + static_cast<int>(i); };
    const auto receive = [&out](std::size_t i) { out.from({SectionOrigin::Kind::receive_pdo, i}); };
    const auto transmit = [&out](std::size_t i) { out.from({SectionOrigin::Kind::transmit_pdo, i}); };
    for (std::size_t i = 0; i < rx.size(); ++i) {
        receive(i);
        pdo_communication(out, at(Receive_Communication_Objects, i), "Receive PDO Communication Parameter " + number(i), rx[i].COB_ID);
    }
    for (std::size_t i = 0; i < rx.size(); ++i) {
        receive(i);
        // The last argument is the application object written for the same `i` further down, with
        // the same dimension; the two passes have to stay in step.
        pdo_mapping(out, at(Receive_Mapping_Objects, i), "Receive PDO Mapping Parameter", rx[i].Dimension, at(canopen::Receive_Pdo_Objects, i));
    }
    for (std::size_t i = 0; i < tx.size(); ++i) {
        transmit(i);
        pdo_communication(out, at(Transmit_Communication_Objects, i), "Transmit PDO Communication Parameter " + number(i), tx[i].COB_ID);
    }
    for (std::size_t i = 0; i < tx.size(); ++i) {
        transmit(i);
        pdo_mapping(out, at(Transmit_Mapping_Objects, i), "Transmit PDO Mapping Parameter " + number(i), tx[i].Dimension,
                    at(canopen::Transmit_Pdo_Objects, i));
    }
    for (std::size_t i = 0; i < rx.size(); ++i) {
        receive(i);
        // The name lookup needs no range test because read_pdo_list stops taking rows at the
        // capacity, which is also the size of the name array.
        pdo_application(out, at(canopen::Receive_Pdo_Objects, i), i, rx[i].Dimension, RX_PDO_Var_Names[i], {"RPDO", "ro", "rww"});
    }
    for (std::size_t i = 0; i < tx.size(); ++i) {
        transmit(i);
        pdo_application(out, at(canopen::Transmit_Pdo_Objects, i), i, tx[i].Dimension, TX_PDO_Var_Names[i], {"TPDO", "rw", "rwr"});
    }
}

void manufacturer_entry(Lines& out, int object, const SDO_Sub_Type& entry)
{
    // Keeps the address of `entry`, so the caller has to pass the element of the collected vector
    // and not a temporary copy.
    out.from({SectionOrigin::Kind::sdo_entry, 0, nullptr, &entry});
    out << sub_section(object, entry.Sub) << "ParameterName=Application Variable" << "ObjectType=0x7";
    // The size in bytes picks the data type and its limits. Sizes other than 1 and 2, so 4 among
    // them, take the 32-bit form.
    if (entry.Quantity == 1)
        out << "DataType=0x0005" << "LowLimit=0x00" << "HighLimit=0xFF" << "DefaultValue=0x00";
    else if (entry.Quantity == 2)
        out << "DataType=0x0006" << "LowLimit=0x0000" << "HighLimit=0xFFFF" << "DefaultValue=0x0000";
    else
        out << "DataType=0x0007" << "LowLimit=0x00000000" << "HighLimit=0xFFFFFFFF" << "DefaultValue=0x00000000";
    out << (entry.Readonly ? "AccessType=ro" : "AccessType=rw") << "PDOMapping=0";
    out.blank();
}

// Each object lists its sub-entries; one that doesn't start at sub 0 gets a generated sub 0 giving
// the largest sub-index.
void manufacturer_objects(Lines& out, const std::vector<SDO_Index>& objects)
{
    for (const SDO_Index& object : objects) {
        // Collect_SDO_Objects creates an object together with its first entry, so front and back
        // exist. They are the smallest and largest sub-index only because the entries were sorted
        // before.
        const SDO_Sub_Type& first = object.Sub_Indexs.front();
        const SDO_Sub_Type& last = object.Sub_Indexs.back();
        const std::size_t count = object.Sub_Indexs.size();
        out.from({SectionOrigin::Kind::sdo_object, 0, &object, nullptr});
        // A generated sub 0 has to be counted too. Sub-indices 1, 2 and 5 give SubNumber=4 and a
        // generated sub 0 holding 0x05; sub-indices 0, 1 and 2 give SubNumber=3 and nothing is
        // generated.
        out << section(object.Index) << "SubNumber=" + std::to_string(first.Sub == 0 ? count : count + 1)
            << "ParameterName=App Vars" << "ObjectType=0x9";
        out.blank();
        if (first.Sub != 0) {
            out << sub_section(object.Index, 0) << "ParameterName=Largest Sub-Index supported" << "ObjectType=0x7"
                << "DataType=0x0005" << "AccessType=ro" << "DefaultValue=0x" + X2(last.Sub) << "PDOMapping=0";
            out.blank();
        }
        for (const SDO_Sub_Type& entry : object.Sub_Indexs) manufacturer_entry(out, object.Index, entry);
    }
}

// The two list names follow from the read-only flag, and Row already counts from 1, so the text
// matches the row numbers of the reading errors.
std::string sdo_row(const SDO_Sub_Type& entry)
{
    return std::string(entry.Readonly ? "SDO_Read" : "SDO_Write") + " row " + std::to_string(entry.Row);
}

// The rows, PDO or fixed object that asked for one copy of a section, added to `words` unless there.
void describe_origin(const SectionOrigin& origin, const std::string& pdo_file_name, std::vector<std::string>& words)
{
    // The same source can ask for several copies of a section; listing it once is enough.
    const auto add = [&words](std::string word) {
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
    };
    switch (origin.kind) {
    case SectionOrigin::Kind::fixed:
        add("a fixed communication object");
        break;
    case SectionOrigin::Kind::receive_pdo:
        add(pdo_file_name + " Receive_PDO row " + std::to_string(origin.pdo + 1));
        break;
    case SectionOrigin::Kind::transmit_pdo:
        add(pdo_file_name + " Transmit_PDO row " + std::to_string(origin.pdo + 1));
        break;
    case SectionOrigin::Kind::sdo_object: {
        // Pointers are sorted instead of the entries, which leaves the object in sub-index order
        // for its other users.
        std::vector<const SDO_Sub_Type*> entries;
        for (const SDO_Sub_Type& entry : origin.object->Sub_Indexs) entries.push_back(&entry);
        // False sorts before true, so the read-only rows come first, then the writable ones, each
        // group by row number.
        std::ranges::sort(entries, {}, [](const SDO_Sub_Type* e) { return std::pair(!e->Readonly, e->Row); });
        for (const SDO_Sub_Type* entry : entries) add(sdo_row(*entry));
        break;
    }
    case SectionOrigin::Kind::sdo_entry:
        add(sdo_row(*origin.entry));
        break;
    }
}

// A section written twice is refused by strict readers of the file and taken from either copy by
// tolerant ones. Gives one line per such section, in file order, naming what asked for each copy; or
// nothing when every section name is written once.
std::string repeated_sections(const std::vector<WrittenSection>& sections, const std::filesystem::path& pdo_file,
                              const std::filesystem::path& sdo_server_file)
{
    // Most files repeat nothing: a set of the names says so without sorting them.
    std::unordered_set<std::string_view> names;
    // The set holds views of the names inside `sections` and copies no text; the vector is const
    // here, so they stay valid.
    names.reserve(sections.size());
    bool repeated = false;
    for (const WrittenSection& written : sections)
        if (!names.insert(written.name).second) {
            repeated = true;
            break;
        }
    if (!repeated) return {};
    // Positions are sorted and not the sections, because the file order is needed again
    // afterwards.
    std::vector<std::size_t> order(sections.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so that equal names keep ascending positions. For the names A, B, A the order
    // becomes 0, 2, 1, and the run of A is {0, 2}.
    std::ranges::stable_sort(order, {}, [&sections](std::size_t i) -> const std::string& { return sections[i].name; });
    std::vector<std::vector<std::size_t>> repeats;  // positions of one name, ascending
    // Each turn takes the run of equal names from a up to b, keeps it if it has at least two
    // members, and goes on at b.
    for (std::size_t a = 0; a < order.size();) {
        std::size_t b = a + 1;
        while (b < order.size() && sections[order[b]].name == sections[order[a]].name) ++b;
        if (b - a > 1) repeats.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(a),
                                            order.begin() + static_cast<std::ptrdiff_t>(b));
        a = b;
    }
    if (repeats.empty()) return {};
    // The runs come out sorted by name; ordering them by their first position brings back the
    // order of the file.
    std::ranges::sort(repeats, {}, [](const std::vector<std::size_t>& run) { return run.front(); });

    // Keeps the message readable when many sections repeat: with 13 of them, ten are listed and
    // the last line says "and 3 more".
    constexpr std::size_t shown = 10;
    std::string text = sdo_server_file.string() +
                       ": these sections would appear twice in the EDS, which CANopen tools refuse or read either "
                       "way; give the SDO rows other Index or SubIndex values:";
    for (std::size_t k = 0; k < std::min(repeats.size(), shown); ++k) {
        std::vector<std::string> words;
        // Gathers the sources of all copies in file order, so one line names everything that asked
        // for this section.
        for (const std::size_t at : repeats[k]) describe_origin(sections[at].origin, pdo_file.filename().string(), words);
        text += "\n" + sections[repeats[k].front()].name + ":";
        for (std::size_t w = 0; w < words.size(); ++w) text += (w == 0 ? " " : ", ") + words[w];
    }
    if (repeats.size() > shown) text += "\nand " + std::to_string(repeats.size() - shown) + " more";
    return text;
}

}  // namespace

namespace {

// The PDO lists and the SDO server's objects, their sub-entries in order, as the EDS is made of them.
struct EdsSources {
    PdoLists pdo;
    // The origins noted in Lines point into this vector, so it must stay unchanged from the first
    // line written until the repeats have been described.
    std::vector<SDO_Index> objects;
    std::size_t sdo_left_out = 0;
};

// The error is that of Read_PDO_Lists or Collect_SDO_Objects.
Status read_eds_sources(const std::filesystem::path& pdo_file, const std::filesystem::path& sdo_server_file,
                        EdsSources& sources)
{
    // The PDO file comes first, so its error is the one reported when both files are bad. Sorting
    // waits until both have been read.
    Status read = Read_PDO_Lists(pdo_file, sources.pdo);
    if (read) read = Collect_SDO_Objects(sdo_server_file, sources.objects, &sources.sdo_left_out);
    if (read) Sort_Sub_Indexs(sources.objects);
    return read;
}

// Whether some section might be written twice: an SDO object with the index of a communication or PDO
// object (counting every PDO the lists can hold), or a sub-index twice in one object. Every other
// section name is made once, from an index or an index and sub-index of its own.
bool sections_may_repeat(const std::vector<SDO_Index>& objects)
{
    // Compares text, which works because hex gives upper-case digits as the fixed sections do. A
    // sub-section such as "[1016sub1]" yields the index of its object, 1016.
    const auto taken = [](int index) {
        const std::string digits = hex(index, 4);
        for (const FixedObject& object : fixed_objects)
            if (object.section.substr(1, 4) == digits) return true;
        // Counting the whole capacity can say yes where nothing repeats in the end. That costs
        // only the noting of names, since repeated_sections makes the real decision.
        constexpr int capacity = static_cast<int>(PDO_List_Capacity);
        for (const int first : {Receive_Communication_Objects, Receive_Mapping_Objects, Transmit_Communication_Objects,
                                Transmit_Mapping_Objects, canopen::Receive_Pdo_Objects, canopen::Transmit_Pdo_Objects})
            if (index >= first && index < first + capacity) return true;
        return false;
    };
    for (const SDO_Index& object : objects) {
        if (taken(object.Index)) return true;
        // Comparing neighbours is enough because the entries are sorted by sub-index. An object
        // with a single entry skips the loop.
        for (std::size_t k = 1; k < object.Sub_Indexs.size(); ++k)
            if (object.Sub_Indexs[k].Sub == object.Sub_Indexs[k - 1].Sub) return true;
    }
    return false;
}

// Gives `out` every line of the EDS. The error is the sections that would appear twice; `warning` says
// what was left out.
Status eds_lines(Lines& out, const EdsSources& sources, const std::filesystem::path& pdo_file,
                 const std::filesystem::path& sdo_server_file, const LocalDateTime& when, const EdsIdentity& identity,
                 std::string* reserve_in, std::string& warning)
{
    const PdoLists& pdo = sources.pdo;
    const std::vector<SDO_Index>& SDO_Objects = sources.objects;
    if (reserve_in) {
        // Room for the whole text at once: about 3 KB per PDO of eight bytes, 200 bytes per SDO entry.
        std::size_t entries = 0;
        // One more for each object, for its own section and a possible generated sub 0.
        for (const SDO_Index& object : SDO_Objects) entries += object.Sub_Indexs.size() + 1;
        // Only an estimate that saves reallocations; a longer text still grows as needed. Two PDOs
        // and one object with three entries reserve 8192 + 6400 + 800 = 15392 bytes.
        reserve_in->reserve(8192 + 3200 * (pdo.RX_PDO_List.size() + pdo.TX_PDO_List.size()) + 200 * entries);
    }
    // Has to come before the first line is written, or early sections would be missing from the
    // notes. When it is switched off, the check at the end finds an empty list and passes.
    out.note_sections(sections_may_repeat(SDO_Objects));
    file_and_device_info(out, pdo, SDO_Objects.size(), when, identity);
    // Continues the [ManufacturerObjects] section that the head left open, numbered from 1 in the
    // order in which the objects are written later.
    for (std::size_t j = 0; j < SDO_Objects.size(); ++j)
        out << std::to_string(j + 1) + "=0x" + hex(SDO_Objects[j].Index, 4);
    out.blank();
    communication_objects(out);
    pdo_objects(out, pdo);
    manufacturer_objects(out, SDO_Objects);
    out.blank();
    // Can be asked only after the last line, when all the names are known. By then `out` already
    // holds the whole text, so the caller has to discard it on failure.
    if (std::string repeats = repeated_sections(out.sections(), pdo_file, sdo_server_file); !repeats.empty())
        return Status::failure(std::move(repeats));
    // Set on success only, so a failed run leaves the caller's warning as it was.
    warning = pdo_left_out_warning(pdo_file, pdo.left_out);
    // Joined to the PDO warning by a line break only if there is one, so the text never starts
    // with an empty line.
    if (sources.sdo_left_out > 0)
        warning += (warning.empty() ? "" : "\n") + sdo_server_file.string() + ": " + std::to_string(sources.sdo_left_out) +
                   " SDO rows beyond the " + std::to_string(SDO_List_Capacity) + " of each list were left out";
    return {};
}

Status eds_lines(Lines& out, const std::filesystem::path& pdo_file, const std::filesystem::path& sdo_server_file,
                 const LocalDateTime& when, const EdsIdentity& identity, std::string* reserve_in, std::string& warning)
{
    // Local to this call, so the origins kept in `out` point to destroyed objects once it returns.
    // The sections are described before that, inside the call below.
    EdsSources sources;
    if (Status read = read_eds_sources(pdo_file, sdo_server_file, sources); !read) return read;
    return eds_lines(out, sources, pdo_file, sdo_server_file, when, identity, reserve_in, warning);
}

}  // namespace

Loaded<EdsContent> eds_text(const std::filesystem::path& pdo_file, const std::filesystem::path& sdo_server_file,
                             const LocalDateTime& when, const EdsIdentity& identity)
{
    Loaded<EdsContent> result;
    // The lines go straight into the result's text, the same string that is passed on below to
    // have its room reserved.
    Lines out(result.value.text);
    if (Status made = eds_lines(out, pdo_file, sdo_server_file, when, identity, &result.value.text,
                                result.value.warning);
        !made) {
        // Throws away the text written before the repeats were found, so an error comes with empty
        // content.
        result.value = {};
        result.error = std::move(made.error);
    }
    return result;
}

Loaded<std::vector<EdsLine>> eds_identity_lines(const std::filesystem::path& pdo_file,
                                                const std::filesystem::path& sdo_server_file,
                                                const EdsIdentity& identity)
{
    Loaded<std::vector<EdsLine>> result;
    // Gives the same lines as the full file would, as they come from the same functions, but keeps
    // just those with an identity key.
    Lines out{std::span<const std::string_view>(Eds_Identity_Keys)};
    EdsSources sources;
    if (Status read = read_eds_sources(pdo_file, sdo_server_file, sources); !read) {
        result.error = std::move(read.error);
        return result;
    }
    if (sections_may_repeat(sources.objects)) {
        // Only the whole file tells which sections repeat and what asked for them.
        std::string warning;
        // There is no text in this mode, hence no string to reserve room in. The warning about
        // left-out rows is dropped; only an error reaches the caller.
        if (Status made = eds_lines(out, sources, pdo_file, sdo_server_file, LocalDateTime{}, identity, nullptr, warning);
            !made) {
            result.error = std::move(made.error);
            return result;
        }
    } else {
        // The identity keys are all lines of the file's head.
        file_and_device_info(out, sources.pdo, sources.objects.size(), LocalDateTime{}, identity);
    }
    // `out` is not used again, so its lines can be moved.
    result.value = std::move(out.kept());
    return result;
}

std::vector<std::string> EdsContent::lines() const
{
    std::vector<std::string> lines;
    // Relies on every line being ended by CR LF, as Lines writes them, so that the search succeeds
    // for each start. A blank line gives an empty string, and the final line end adds no extra
    // one.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

EDS_Write_Result Write_EDS_File(const std::filesystem::path& target, const std::filesystem::path& pdo_file,
                                const std::filesystem::path& sdo_server_file, const LocalDateTime& when,
                                const EdsIdentity& identity, NonRegularTarget non_regular)
{
    // The whole text is made in memory before the target is touched, so an error in the sources
    // leaves an existing file as it was.
    const Loaded<EdsContent> content = eds_text(pdo_file, sdo_server_file, when, identity);
    if (!content) return {content.error, {}};
    const Status written = write_file_atomically(target, content.value.text, non_regular);
    // The warning is passed on whether or not the write succeeded; the error tells the two cases
    // apart.
    return {written.error, content.value.warning};
}
