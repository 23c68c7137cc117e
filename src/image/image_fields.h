#pragma once
// The fields of each record in image order, with their names: the one list that the serializer, the
// image reader and the JSON dump all walk, so the layout is written down once.
// A visitor is called as visitor(name, field) for every field; `Record` may be const or not.
#include <concepts>
#include <type_traits>

#include "image/device_image.h"

template <class Record, class Plain>
concept Record_Of = std::same_as<std::remove_const_t<Record>, Plain>;

template <Record_Of<Image_CAN_Row> Row, class Visitor>
void visit_CAN_Row_fields(Row& row, Visitor&& visit)
{
    visit("COB_ID", row.COB_ID);
    visit("Index", row.Index);
    visit("Sub_Index", row.Sub_Index);
    visit("Node_ID", row.Node_ID);
    visit("Time", row.Time);
    visit("Address", row.Address);
    visit("Size", row.Size);
    visit("Kind", row.Kind);
    visit("Spare", row.Spare);
}

template <Record_Of<Image_SNMP_Row> Row, class Visitor>
void visit_SNMP_Row_fields(Row& row, Visitor&& visit)
{
    visit("Position", row.Position);
    visit("Spare", row.Spare);
    visit("Time", row.Time);
    visit("Community", row.Community);
    visit("OID", row.OID);
    visit("Agent_IP", row.Agent_IP);
    visit("Conversion", row.Conversion);
    visit("Mode", row.Mode);
    visit("Byte_Count", row.Byte_Count);
    visit("Flags", row.Flags);
}

// Fields 1 to 41 of the general record: the part before the padding of the general section.
template <Record_Of<Image_General> General, class Visitor>
void visit_General_head_fields(General& g, Visitor&& visit)
{
    visit("CAN_Baud_Rate", g.CAN_Baud_Rate);
    visit("Fixed_2", g.Fixed_2);
    visit("Fixed_3", g.Fixed_3);
    visit("Fixed_4", g.Fixed_4);
    visit("Fixed_5", g.Fixed_5);
    visit("Fixed_6", g.Fixed_6);
    visit("IP_Address", g.IP_Address);
    visit("Subnet_Mask", g.Subnet_Mask);
    visit("Gateway", g.Gateway);
    visit("Fixed_10", g.Fixed_10);
    visit("Fixed_11", g.Fixed_11);
    visit("Fixed_12", g.Fixed_12);
    visit("Fixed_13", g.Fixed_13);
    visit("Fixed_14", g.Fixed_14);
    visit("Fixed_15", g.Fixed_15);
    visit("Fixed_16", g.Fixed_16);
    visit("Fixed_17", g.Fixed_17);
    visit("Station_Name", g.Station_Name);
    visit("Fixed_19", g.Fixed_19);
    visit("Fixed_20", g.Fixed_20);
    visit("Fixed_21", g.Fixed_21);
    visit("Fixed_22", g.Fixed_22);
    visit("Fixed_23", g.Fixed_23);
    visit("CAN_Node_ID", g.CAN_Node_ID);
    visit("CAN_Options", g.CAN_Options);
    visit("Net_Start_Delay", g.Net_Start_Delay);
    visit("SDO_Timeout", g.SDO_Timeout);
    visit("Row_Count", g.Row_Count);
    visit("Fixed_29", g.Fixed_29);
    visit("Table_Address", g.Table_Address);
    visit("Fixed_31", g.Fixed_31);
    visit("Fixed_32", g.Fixed_32);
    visit("Fixed_33", g.Fixed_33);
    visit("Fixed_34", g.Fixed_34);
    visit("Fixed_35", g.Fixed_35);
    visit("Fixed_36", g.Fixed_36);
    visit("Sync_Period", g.Sync_Period);
    visit("SNMP_Row_Count", g.SNMP_Row_Count);
    visit("SNMP_Table_Address", g.SNMP_Table_Address);
    visit("Fixed_40", g.Fixed_40);
    visit("Fixed_41", g.Fixed_41);
}

// Fields 42 and 43: the part after the padding, just before the checksum.
template <Record_Of<Image_General> General, class Visitor>
void visit_General_tail_fields(General& g, Visitor&& visit)
{
    visit("Fixed_42", g.Fixed_42);
    visit("Fixed_43", g.Fixed_43);
}

template <Record_Of<Image_General> General, class Visitor>
void visit_General_fields(General& g, Visitor&& visit)
{
    visit_General_head_fields(g, visit);
    visit_General_tail_fields(g, visit);
}
