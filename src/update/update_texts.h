#pragma once
// Language-table slots of the update dialog's boxes and of the window shown while the update program
// runs. "%1" and "%2" in a text take a Localized_Status's subject and reason.

inline constexpr int Msg_Device_Not_Found = 1036;      // "Device Not Found!"
inline constexpr int Msg_Check_IP_Address = 1037;      // "Error!!! Check the Ip Address"
inline constexpr int Msg_Update_Running = 1105;        // the sentence of the window shown while it runs
inline constexpr int Msg_Not_An_Address = 1106;        // %1 the address text
inline constexpr int Msg_Cannot_Resolve = 1107;        // %1 the address text, %2 the resolver's reason
inline constexpr int Msg_Echo_Not_Permitted = 1108;    // %2 the system's reason
inline constexpr int Msg_Echo_Cannot_Be_Sent = 1109;   // %2 the system's reason
inline constexpr int Msg_Cannot_Start_Program = 1110;  // %1 the program, %2 the system's reason
inline constexpr int Msg_Rename_Configuration = 1111;  // %1 the configuration's folder
inline constexpr int Msg_Move_Program_Folders = 1112;  // %1 the folder whose path cannot be passed
// The update program's outcome, after the window shown while it runs, and its firmware file.
inline constexpr int Msg_Update_Done = 1050;
inline constexpr int Msg_Update_Failed = 1051;          // %1 the exit status
inline constexpr int Msg_Update_Failed_Said = 1052;     // %1 the exit status, %2 its last line of error output
inline constexpr int Msg_Firmware_Missing = 1053;       // %1 the firmware file
inline constexpr int Msg_Update_Still_Running = 1054;
