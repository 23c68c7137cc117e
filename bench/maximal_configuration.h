/*
 * Generates a full set of project files as XML text and hands out their paths to the benchmarks.
 * The first call to get() creates the folder and writes the files; later calls return the same
 * object, so the cost is paid once per program. Row functions turn a row number and a list flag
 * into one XML element, and two_lists() joins them into the files that have two lists. Callers
 * should make that first call before their timed loop, or the writing is measured too.
 */
#pragma once
// The largest configuration the editors write: 512 enabled SNMP rules, 500 + 500 SDO server rows,
// 256 + 256 SDO client rows and 30 + 30 PDOs, in a temporary project folder that lives as long as
// the benchmark program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "image/image_build.h"

class Maximal_Configuration {
public:
    static const Maximal_Configuration& get()
    {
        static const Maximal_Configuration configuration;
        return configuration;
    }
    // The reference stays valid until the configuration is destroyed at program exit.
    const ProjectFiles& files() const { return files_; }
    const std::filesystem::path& folder() const { return folder_; }

    ~Maximal_Configuration()
    {
        // Removal errors are dropped here, since a destructor must not throw.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    Maximal_Configuration()
    {
        // mkdtemp replaces the six trailing X characters in place to get a unique name, so it
        // needs a writable string, not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmarion-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        // The paths have to be set before the writes below use them.
        files_ = project_files_in(folder_);
        write(files_.ParGen, par_gen());
        write(files_.SNMP_Manager, snmp());
        write(files_.SDO_Server, two_lists("DeviceNet_Master_to_SDO_CANopen", "SDO_Read", "SDO_Write", 500, sdo_server_row));
        // The server and client files share their root and list names; just the row function and
        // the row count differ.
        write(files_.SDO_Client, two_lists("DeviceNet_Master_to_SDO_CANopen", "SDO_Read", "SDO_Write", 256, sdo_client_row));
        write(files_.PDO, two_lists("DeviceNet_Master_to_PDO", "Receive_PDO", "Transmit_PDO", 30, pdo_row));
    }

    // The temporary stream is closed at the end of the statement, so the text is flushed before
    // anything reads the file.
    static void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    static std::string par_gen()
    {
        return "<Par_Gen><SNMP_Manager_IP1>192</SNMP_Manager_IP1><SNMP_Manager_IP2>168</SNMP_Manager_IP2>"
               "<SNMP_Manager_IP3>0</SNMP_Manager_IP3><SNMP_Manager_IP4>10</SNMP_Manager_IP4>"
               "<SNMP_Manager_SM1>255</SNMP_Manager_SM1><SNMP_Manager_SM2>255</SNMP_Manager_SM2>"
               "<SNMP_Manager_SM3>255</SNMP_Manager_SM3><SNMP_Manager_SM4>0</SNMP_Manager_SM4>"
               "<SNMP_Manager_GAT1>192</SNMP_Manager_GAT1><SNMP_Manager_GAT2>168</SNMP_Manager_GAT2>"
               "<SNMP_Manager_GAT3>0</SNMP_Manager_GAT3><SNMP_Manager_GAT4>1</SNMP_Manager_GAT4>"
               "<SNMP_Manager_EN_GAT>1</SNMP_Manager_EN_GAT><SNMP_Name_of_Station>devicename1</SNMP_Name_of_Station>"
               "<CAN_ID_DEV>1</CAN_ID_DEV><CAN_BAUD>8</CAN_BAUD><CAN_SET_OPE>1</CAN_SET_OPE><CAN_NET_OPE>1</CAN_NET_OPE>"
               "<CAN_DELAY>10</CAN_DELAY><CAN_SDO_TIMEOUT>10000</CAN_SDO_TIMEOUT>"
               "<CANopen_Enable_Sync>1</CANopen_Enable_Sync><CANopen_Sync_Time>1000</CANopen_Sync_Time>"
               "</Par_Gen><!--SW_VERSION = 1.001-->";
    }

    static std::string snmp()
    {
        // The last part of the IP address runs from 1 to 250 and then repeats, while the row
        // number in the OID keeps the rules distinct. Positions go up in steps of 3 for two bytes,
        // the last being 511 * 3 = 1533.
        std::string text = "<SNMP_Agent_Access>";
        for (int r = 0; r < 512; ++r)
            text += "<row Enable=\"Y\" IP_Address=\"192.168.1." + std::to_string(r % 250 + 1) +
                    "\" Version=\"2\" Community_String=\"public\" OID=\"1.3.6.1.4.1.2.3.4.5.6.7.8.9." +
                    std::to_string(r) +
                    ".0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\" "
                    "Position=\"" + std::to_string(r * 3) + "\" Number_Bytes=\"2\" ConvertFrom=\"None\" Mnemonic=\"rule " +
                    std::to_string(r) + "\"/>";
        return text + "</SNMP_Agent_Access><!--SW_VERSION = 1.001-->";
    }

    // The write rows use objects of their own: a row that repeats another's Index and SubIndex makes
    // an EDS that CANopen tools refuse.
    static std::string sdo_server_row(int r, bool is_write)
    {
        // Eight subindexes share one index. Row 499 gives 62 (0x3E) and remainder 3, so the read
        // list ends at 0x203E subindex 3, well below 0x2100 where the write list starts.
        return "<row Index=\"0x" + hex((is_write ? 0x2100 : 0x2000) + r / 8) + "\" SubIndex=\"" + std::to_string(r % 8) +
               "\" NByte=\"4\" Address_B1=\"" + std::to_string(r) + "\" Address_B2=\"" + std::to_string(r + 1) +
               "\" Address_B3=\"" + std::to_string(r + 2) + "\" Address_B4=\"" + std::to_string(r + 3) +
               "\" Mnemonic=\"object\"/>";
    }

    static std::string sdo_client_row(int r, bool is_write)
    {
        // Device and subindex wrap at different lengths, 127 and 255, so no pair repeats within
        // the 256 rows of a list: row 0 is device 1 with subindex 0, row 255 is device 2 with
        // subindex 0. NByte is 2, so the last two addresses stay empty.
        return "<row Device_ID=\"" + std::to_string(r % 127 + 1) + "\" Index=\"0x6000\" SubIndex=\"" +
               std::to_string(r % 255) + "\" NByte=\"2\" Poll_Time=\"100\"" + (is_write ? " On_Change=\"Y\"" : "") +
               " Address_B1=\"" + std::to_string(r) + "\" Address_B2=\"" + std::to_string(r + 1) +
               "\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"request\"/>";
    }

    static std::string pdo_row(int r, bool is_transmit)
    {
        // Receive rows get 0x201 to 0x21E and transmit rows 0x181 to 0x19E, so the two lists do
        // not collide. The bytes of row 0 take addresses 1 to 8, those of row 29 take 233 to 240.
        std::string row = "<row COB-ID=\"0x" + hex((is_transmit ? 0x180 : 0x200) + r + 1) + "\" Dimension=\"8\"";
        for (int k = 1; k <= 8; ++k) row += " Address_B" + std::to_string(k) + "=\"" + std::to_string(r * 8 + k) + "\"";
        return row + (is_transmit ? " Send_Time=\"100\" On_Change=\"Y\"" : " TimeOut=\"500\"") + " Mnemonic=\"pdo\"/>";
    }

    template <class Row>
    static std::string two_lists(const char* root, const char* first, const char* second, int rows, Row row)
    {
        // Row is called with a row number counted from 0 and a flag that is false for the first
        // list and true for the second.
        std::string text = std::string("<") + root + "><" + first + ">";
        for (int r = 0; r < rows; ++r) text += row(r, false);
        text += std::string("</") + first + "><" + second + ">";
        for (int r = 0; r < rows; ++r) text += row(r, true);
        return text + "</" + second + "></" + root + "><!--SW_VERSION = 1.001-->";
    }

    static std::string hex(int value)
    {
        char text[16];
        // Gives upper-case digits without a prefix; the callers put "0x" in front. Sixteen
        // characters leave ample room for the digits of an int.
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
        return text;
    }

    std::filesystem::path folder_;
    ProjectFiles files_;
};
