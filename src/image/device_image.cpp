/*
 * Resets the image records and presents the six CAN tables, which differ in length, as one array
 * of spans, so that a loop can treat them alike. The spans point into the image passed in and are
 * valid only while it lives.
 */
#include "image/device_image.h"

#include <algorithm>

// The reset values are the records' member initializers, so a reset is an assignment of a fresh record.

void Reset_General(Image_General& general) { general = Image_General{}; }

void Reset_SNMP_Rows(Device_Image& image) { image.SNMP_Rows.fill(Image_SNMP_Row{}); }

void Reset_CAN_Rows(Device_Image& image)
{
    // The counts live in the general record, not beside the rows; both are cleared here so that no
    // count refers to rows already reset.
    image.General.Row_Count.fill(0);
    for (const std::span<Image_CAN_Row> table : can_tables(image)) std::ranges::fill(table, Image_CAN_Row{});
}

void Reset_Device_Image(Device_Image& image)
{
    Reset_General(image.General);
    Reset_SNMP_Rows(image);
    Reset_CAN_Rows(image);
}

std::array<std::span<Image_CAN_Row>, CAN_Table_Count> can_tables(Device_Image& image)
{
    return {image.SDO_Server_Read_Rows, image.SDO_Server_Write_Rows, image.SDO_Client_Read_Rows,
            image.SDO_Client_Write_Rows, image.RX_PDO_Rows,          image.TX_PDO_Rows};
}

std::array<std::span<const Image_CAN_Row>, CAN_Table_Count> can_tables(const Device_Image& image)
{
    return {image.SDO_Server_Read_Rows, image.SDO_Server_Write_Rows, image.SDO_Client_Read_Rows,
            image.SDO_Client_Write_Rows, image.RX_PDO_Rows,          image.TX_PDO_Rows};
}
