#pragma once
// The records from which bank.bin is written: six CAN tables, the SNMP rows and the general record.
// Plain data; a build resets them all, the loaders fill them and the serializers copy them out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One row of any of the six CAN tables (32 bytes in the image).
struct Image_CAN_Row {
    std::uint32_t COB_ID = 0;
    std::uint16_t Index = 0;
    std::uint8_t Sub_Index = 0;
    std::uint8_t Node_ID = 0;
    std::uint32_t Time = 0;
    // Memory address of each data byte; a row beyond the table's count has 0xFFFF in every slot.
    std::array<std::uint16_t, 8> Address{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::uint8_t Size = 0;
    std::uint8_t Kind = 0;
    std::uint16_t Spare = 0;
    bool operator==(const Image_CAN_Row&) const = default;
};

// Values of Image_CAN_Row::Kind.
inline constexpr std::uint8_t Kind_Read = 0;
inline constexpr std::uint8_t Kind_Write = 1;
inline constexpr std::uint8_t Kind_Write_On_Change = 3;

// One enabled SNMP Manager rule (128 bytes in the image).
struct Image_SNMP_Row {
    std::uint16_t Position = 0;
    std::uint16_t Spare = 0;
    std::uint32_t Time = 0;
    std::array<std::uint8_t, 16> Community{};  // at most 15 characters: the last byte stays 0
    std::array<std::uint8_t, 96> OID{};
    std::uint32_t Agent_IP = 0;  // first octet in the most significant byte
    std::uint8_t Conversion = 0;
    std::uint8_t Mode = 0;
    std::uint8_t Byte_Count = 0;
    std::uint8_t Flags = 0;
    bool operator==(const Image_SNMP_Row&) const = default;
};

// Bits of Image_SNMP_Row::Flags.
inline constexpr std::uint8_t Flag_On_Change = 0x01;
inline constexpr std::uint8_t Flag_On_Command = 0x02;
inline constexpr std::uint8_t Flag_On_Timer = 0x04;
inline constexpr std::uint8_t Flag_Type_Int = 0x08;
inline constexpr std::uint8_t Flag_Version_1 = 0x10;
inline constexpr std::uint8_t Flag_Version_2 = 0x20;
inline constexpr std::uint8_t Flag_Version_3 = 0x40;

// The converter's own parameters and the directory of the tables (568 bytes). The Fixed_<n> members
// (n is the field's position in the record) belong to the layout the converter reads; nothing here
// gives them a meaning, but they must hold exactly their reset values.
struct Image_General {
    std::uint32_t CAN_Baud_Rate = 125000;
    std::array<std::uint32_t, 2> Fixed_2{};
    std::uint32_t Fixed_3 = 9600;
    std::uint16_t Fixed_4 = 8;
    std::uint16_t Fixed_5 = 0;
    std::array<std::uint32_t, 5> Fixed_6{};
    std::array<std::uint8_t, 4> IP_Address{192, 168, 2, 205};
    std::array<std::uint8_t, 4> Subnet_Mask{255, 255, 255, 0};
    std::array<std::uint8_t, 4> Gateway{255, 255, 255, 255};  // 255.255.255.255: no gateway
    std::uint16_t Fixed_10 = 10000;
    std::uint16_t Fixed_11 = 10001;
    std::uint16_t Fixed_12 = 10001;
    std::uint16_t Fixed_13 = 0;
    std::uint32_t Fixed_14 = 9600;
    std::uint16_t Fixed_15 = 8;
    std::uint16_t Fixed_16 = 0;
    std::array<std::uint32_t, 3> Fixed_17{};
    std::array<std::uint8_t, 16> Station_Name{};
    std::array<std::uint8_t, 8> Fixed_19{};
    std::array<std::uint16_t, 2> Fixed_20{};
    std::array<std::uint32_t, 5> Fixed_21{};
    std::array<std::uint8_t, 4> Fixed_22{};
    std::array<std::uint32_t, 6> Fixed_23{};
    std::uint32_t CAN_Node_ID = 0;
    std::uint32_t CAN_Options = 0;  // bits CAN_Option_*
    std::uint32_t Net_Start_Delay = 0;  // milliseconds
    std::uint32_t SDO_Timeout = 0;
    std::array<std::uint32_t, 6> Row_Count{};  // in the order of CanTable
    std::array<std::uint32_t, 7> Fixed_29{};
    std::array<std::uint32_t, 6> Table_Address{};  // in the order of CanTable
    std::array<std::uint32_t, 2> Fixed_31{};
    std::array<std::uint8_t, 4> Fixed_32{};
    std::array<std::uint32_t, 11> Fixed_33{};
    std::array<std::uint8_t, 12> Fixed_34{};
    std::array<std::uint16_t, 2> Fixed_35{};
    std::array<std::uint32_t, 10> Fixed_36{};
    std::uint32_t Sync_Period = 0;  // microseconds
    std::uint32_t SNMP_Row_Count = 0;
    std::uint32_t SNMP_Table_Address = 0;
    std::array<std::uint32_t, 11> Fixed_40{};
    std::array<std::uint8_t, 20> Fixed_41{};
    std::array<std::uint8_t, 128> Fixed_42{};
    std::uint32_t Fixed_43 = 0;
    bool operator==(const Image_General&) const = default;
};

// Bits of Image_General::CAN_Options.
inline constexpr std::uint32_t CAN_Option_Set_Operational = 0x1;
inline constexpr std::uint32_t CAN_Option_Start_Network = 0x2;
inline constexpr std::uint32_t CAN_Option_Sync_Producer = 0x4;

// The six CAN tables, in the order of Row_Count, Table_Address and the image file.
enum class CanTable { SDO_Server_Read, SDO_Server_Write, SDO_Client_Read, SDO_Client_Write, RX_PDO, TX_PDO };
inline constexpr std::size_t CAN_Table_Count = 6;

inline constexpr std::array<std::size_t, CAN_Table_Count> CAN_Table_Capacity{512, 512, 256, 256, 128, 128};
inline constexpr std::size_t SNMP_Table_Capacity = 512;

// Where the converter keeps each table in its memory; each follows the previous one.
inline constexpr std::array<std::uint32_t, CAN_Table_Count> CAN_Table_Address{0x4A000, 0x4E000, 0x52000,
                                                                             0x54000, 0x56000, 0x57000};
inline constexpr std::uint32_t SNMP_Table_Address_Value = 0x58000;

inline constexpr std::size_t CAN_Row_Bytes = 32;
inline constexpr std::size_t SNMP_Row_Bytes = 128;
inline constexpr std::size_t General_Record_Bytes = 568;

template <std::size_t N>
using CanRows = std::array<Image_CAN_Row, N>;

struct Device_Image {
    CanRows<512> SDO_Server_Read_Rows;
    CanRows<512> SDO_Server_Write_Rows;
    CanRows<256> SDO_Client_Read_Rows;
    CanRows<256> SDO_Client_Write_Rows;
    CanRows<128> RX_PDO_Rows;
    CanRows<128> TX_PDO_Rows;
    std::array<Image_SNMP_Row, SNMP_Table_Capacity> SNMP_Rows;
    Image_General General;
    bool operator==(const Device_Image&) const = default;
};

// The six CAN tables, each as its whole row range, in CanTable order.
std::array<std::span<Image_CAN_Row>, CAN_Table_Count> can_tables(Device_Image& image);
std::array<std::span<const Image_CAN_Row>, CAN_Table_Count> can_tables(const Device_Image& image);

// The record names of the tables ("SDO_Server_Read_Rows" ...), in CanTable order.
inline constexpr std::array<std::string_view, CAN_Table_Count> CAN_Table_Name{
    "SDO_Server_Read_Rows", "SDO_Server_Write_Rows", "SDO_Client_Read_Rows",
    "SDO_Client_Write_Rows", "RX_PDO_Rows",          "TX_PDO_Rows"};

// Every field of the general record to its reset value.
void Reset_General(Image_General& general);
// Every byte of every SNMP row to 0.
void Reset_SNMP_Rows(Device_Image& image);
// The six row counts to 0 and every CAN row to 0 with 0xFFFF in its eight address slots.
void Reset_CAN_Rows(Device_Image& image);
// All three, in that order.
void Reset_Device_Image(Device_Image& image);
