#pragma once
// Names for the language-table slots that the code shows, one per slot, grouped by the window that
// shows them. A name says what the text is for; the table itself decides the words.
//
// Slots that already have a name next to the code that uses them (the row-operation boxes, the
// update dialog's boxes, the "Error row " prefixes of the checks) keep it.

namespace msg {

// ---- Main window ----
inline constexpr int begin = 0;
inline constexpr int step_1 = 1;  // "Step 1" .. "Step 8" follow in order
inline constexpr int no_configuration_opened = 9;
inline constexpr int no_configuration_help = 10;
inline constexpr int configuration_opened = 11;
inline constexpr int info_hint = 12;
inline constexpr int options_hint = 13;
inline constexpr int close_hint = 14;
inline constexpr int new_configuration_caption = 15;
inline constexpr int open_configuration_caption = 16;
inline constexpr int update_device_caption = 17;
inline constexpr int project_not_valid = 18;
inline constexpr int new_version_available = 19;
inline constexpr int set_communication_caption = 20;
inline constexpr int snmp_manager_caption = 21;
inline constexpr int sdo_server_caption = 23;
inline constexpr int sdo_client_caption = 24;
inline constexpr int pdo_access_caption = 25;
inline constexpr int eds_file_caption = 26;
inline constexpr int new_configuration_hint = 27;
inline constexpr int open_configuration_hint = 28;
inline constexpr int set_communication_hint = 29;
inline constexpr int snmp_manager_hint = 30;
inline constexpr int update_device_hint = 31;
inline constexpr int sdo_server_hint = 33;
inline constexpr int sdo_client_hint = 34;
inline constexpr int pdo_access_hint = 35;
inline constexpr int eds_file_hint = 36;

// ---- New configuration ----
inline constexpr int new_project_title = 100;
inline constexpr int new_project_description = 101;
inline constexpr int new_project_name_label = 102;
inline constexpr int new_project_ok = 103;
inline constexpr int new_project_cancel = 104;
inline constexpr int new_project_cannot_create = 105;
inline constexpr int new_project_already_exists = 106;
inline constexpr int new_project_empty_name = 107;
inline constexpr int new_project_name_hint = 108;
inline constexpr int new_project_ok_hint = 109;
inline constexpr int new_project_cancel_hint = 110;

// ---- Open configuration ----
inline constexpr int open_project_title = 200;
inline constexpr int open_project_description = 201;
inline constexpr int open_project_list_label = 202;
inline constexpr int open_project_ok = 203;
inline constexpr int open_project_cancel = 204;
inline constexpr int open_project_list_hint = 205;
inline constexpr int open_project_ok_hint = 206;
inline constexpr int open_project_cancel_hint = 207;

// ---- Software options ----
inline constexpr int options_title = 300;
inline constexpr int options_description = 301;
inline constexpr int options_language_tab = 302;
inline constexpr int options_connection_tab = 303;
inline constexpr int options_selected_language = 304;
inline constexpr int options_page = 305;             // "Page " before the page shown
inline constexpr int options_page_separator = 306;   // " / " before the page count
inline constexpr int options_previous = 307;
inline constexpr int options_next = 308;
inline constexpr int options_enable_connection = 309;
inline constexpr int options_check_at_start = 310;
inline constexpr int options_check_update = 311;
inline constexpr int options_ok = 312;
inline constexpr int options_cancel = 313;
inline constexpr int options_new_version_available = 314;
inline constexpr int options_no_update = 315;
inline constexpr int options_change_language_from = 316;  // then the language in use,
inline constexpr int options_change_language_to = 317;    // then the chosen one,
inline constexpr int options_change_language_end = 318;   // then this
inline constexpr int options_settings_tab = 319;
inline constexpr int options_enter_jumps = 320;
inline constexpr int options_double_click_auto_size = 321;

// ---- Communication parameters ----
inline constexpr int pargen_title = 400;
inline constexpr int pargen_description = 401;
inline constexpr int pargen_ok = 402;
inline constexpr int pargen_cancel = 403;
inline constexpr int pargen_snmp_group = 404;
inline constexpr int pargen_ip_address = 405;
inline constexpr int pargen_subnet_mask = 406;
inline constexpr int pargen_gateway = 407;
inline constexpr int pargen_station_name = 408;
inline constexpr int pargen_collapse_hint = 414;
inline constexpr int pargen_expand_hint = 415;
inline constexpr int pargen_ip_1_hint = 416;
inline constexpr int pargen_ip_2_hint = 417;
inline constexpr int pargen_ip_3_hint = 418;
inline constexpr int pargen_ip_4_hint = 419;
inline constexpr int pargen_subnet_1_hint = 420;
inline constexpr int pargen_subnet_2_hint = 421;
inline constexpr int pargen_subnet_3_hint = 422;
inline constexpr int pargen_subnet_4_hint = 423;
inline constexpr int pargen_gateway_enable_hint = 424;
inline constexpr int pargen_gateway_1_hint = 425;
inline constexpr int pargen_gateway_2_hint = 426;
inline constexpr int pargen_gateway_3_hint = 427;
inline constexpr int pargen_gateway_4_hint = 428;
inline constexpr int pargen_station_name_hint = 429;
inline constexpr int pargen_bad_ip_1 = 444;
inline constexpr int pargen_bad_ip_2 = 445;
inline constexpr int pargen_bad_ip_3 = 446;
inline constexpr int pargen_bad_ip_4 = 447;
inline constexpr int pargen_bad_subnet_1 = 448;
inline constexpr int pargen_bad_subnet_2 = 449;
inline constexpr int pargen_bad_subnet_3 = 450;
inline constexpr int pargen_bad_subnet_4 = 451;
inline constexpr int pargen_bad_gateway_1 = 452;
inline constexpr int pargen_bad_gateway_2 = 453;
inline constexpr int pargen_bad_gateway_3 = 454;
inline constexpr int pargen_bad_gateway_4 = 455;
inline constexpr int pargen_exit_without_saving = 469;
inline constexpr int exit_without_saving = pargen_exit_without_saving;  // asked by every editor
inline constexpr int pargen_ok_hint = 480;
inline constexpr int pargen_cancel_hint = 481;
inline constexpr int pargen_canopen_group = 494;
inline constexpr int pargen_device_id = 495;
inline constexpr int pargen_baudrate = 496;
inline constexpr int pargen_set_operational = 497;
inline constexpr int pargen_network_start = 498;
inline constexpr int pargen_sdo_timeout = 499;
inline constexpr int pargen_enable_sync = 500;
inline constexpr int pargen_bad_device_id = 501;
inline constexpr int pargen_bad_start_delay = 502;
inline constexpr int pargen_bad_sdo_timeout = 503;
inline constexpr int pargen_bad_sync_time = 504;
inline constexpr int pargen_device_id_hint = 505;
inline constexpr int pargen_baudrate_hint = 506;
inline constexpr int pargen_set_operational_hint = 507;
inline constexpr int pargen_network_start_hint = 508;
inline constexpr int pargen_start_delay_hint = 509;
inline constexpr int pargen_sdo_timeout_hint = 510;
inline constexpr int pargen_enable_sync_hint = 511;
inline constexpr int pargen_sync_time_hint = 512;

// ---- SNMP Manager rules ----
inline constexpr int snmp_title = 600;
inline constexpr int snmp_description = 601;
inline constexpr int snmp_ok = 602;
inline constexpr int snmp_cancel = 603;
inline constexpr int snmp_delete_row = 604;
inline constexpr int snmp_insert_row = 605;
inline constexpr int snmp_copy_row = 606;
inline constexpr int snmp_paste_row = 607;
inline constexpr int snmp_bad_address = 638;
inline constexpr int snmp_bad_oid_first = 639;  // one text per OID fault, 639..644
inline constexpr int snmp_bad_time = 645;
inline constexpr int snmp_bad_number_bytes = 646;
inline constexpr int snmp_delete_question = 647;
inline constexpr int snmp_ok_hint = 648;
inline constexpr int snmp_cancel_hint = 649;
inline constexpr int snmp_delete_row_hint = 650;
inline constexpr int snmp_insert_row_hint = 651;
inline constexpr int snmp_copy_row_hint = 652;
inline constexpr int snmp_paste_row_hint = 653;
inline constexpr int snmp_no_conversion = 656;

// ---- SDO server ----
inline constexpr int sdo_server_title = 700;
inline constexpr int sdo_server_description = 701;
inline constexpr int sdo_server_ok = 702;
inline constexpr int sdo_server_cancel = 703;
inline constexpr int sdo_server_delete_row = 704;
inline constexpr int sdo_server_insert_row = 705;
inline constexpr int sdo_server_read_tab = 706;
inline constexpr int sdo_server_write_tab = 707;
inline constexpr int sdo_server_ok_hint = 726;
inline constexpr int sdo_server_cancel_hint = 727;
inline constexpr int sdo_server_delete_row_hint = 728;
inline constexpr int sdo_server_insert_row_hint = 729;
inline constexpr int sdo_server_copy_row_hint = 730;
inline constexpr int sdo_server_paste_row_hint = 731;
inline constexpr int sdo_server_read_bad_index = 749;
inline constexpr int sdo_server_read_pdo_index = 750;
inline constexpr int sdo_server_read_bad_sub_index = 751;
inline constexpr int sdo_server_read_bad_n_byte = 752;
inline constexpr int sdo_server_read_bad_address_b1 = 753;
inline constexpr int sdo_server_read_bad_address_b2 = 754;
inline constexpr int sdo_server_read_bad_address_b3 = 755;
inline constexpr int sdo_server_read_bad_address_b4 = 756;
inline constexpr int sdo_server_write_bad_index = 757;
inline constexpr int sdo_server_write_pdo_index = 758;
inline constexpr int sdo_server_write_bad_sub_index = 759;
inline constexpr int sdo_server_write_bad_n_byte = 760;
inline constexpr int sdo_server_write_bad_address_b1 = 761;
inline constexpr int sdo_server_write_bad_address_b2 = 762;
inline constexpr int sdo_server_write_bad_address_b3 = 763;
inline constexpr int sdo_server_write_bad_address_b4 = 764;
inline constexpr int sdo_server_delete_question = 765;
inline constexpr int sdo_server_copy_row = 766;
inline constexpr int sdo_server_paste_row = 767;

// ---- SDO client ----
inline constexpr int sdo_client_title = 800;
inline constexpr int sdo_client_description = 801;
inline constexpr int sdo_client_ok = 802;
inline constexpr int sdo_client_cancel = 803;
inline constexpr int sdo_client_delete_row = 804;
inline constexpr int sdo_client_insert_row = 805;
inline constexpr int sdo_client_copy_row = 806;
inline constexpr int sdo_client_paste_row = 807;
inline constexpr int sdo_client_read_tab = 808;
inline constexpr int sdo_client_write_tab = 809;
inline constexpr int sdo_client_ok_hint = 833;
inline constexpr int sdo_client_cancel_hint = 834;
inline constexpr int sdo_client_delete_row_hint = 835;
inline constexpr int sdo_client_insert_row_hint = 836;
inline constexpr int sdo_client_copy_row_hint = 837;
inline constexpr int sdo_client_paste_row_hint = 838;
inline constexpr int sdo_client_read_bad_device_id = 861;
inline constexpr int sdo_client_read_bad_index = 862;
inline constexpr int sdo_client_read_bad_sub_index = 863;
inline constexpr int sdo_client_read_bad_n_byte = 864;
inline constexpr int sdo_client_read_bad_poll_time = 865;
inline constexpr int sdo_client_read_bad_address_b1 = 866;
inline constexpr int sdo_client_read_bad_address_b2 = 867;
inline constexpr int sdo_client_read_bad_address_b3 = 868;
inline constexpr int sdo_client_read_bad_address_b4 = 869;
inline constexpr int sdo_client_write_bad_device_id = 870;
inline constexpr int sdo_client_write_bad_index = 871;
inline constexpr int sdo_client_write_bad_sub_index = 872;
inline constexpr int sdo_client_write_bad_n_byte = 873;
inline constexpr int sdo_client_write_bad_poll_time = 874;
inline constexpr int sdo_client_write_bad_address_b1 = 875;
inline constexpr int sdo_client_write_bad_address_b2 = 876;
inline constexpr int sdo_client_write_bad_address_b3 = 877;
inline constexpr int sdo_client_write_bad_address_b4 = 878;
inline constexpr int sdo_client_delete_question = 879;

// ---- PDO ----
inline constexpr int pdo_title = 900;
inline constexpr int pdo_description = 901;
inline constexpr int pdo_ok = 902;
inline constexpr int pdo_cancel = 903;
inline constexpr int pdo_delete_row = 904;
inline constexpr int pdo_insert_row = 905;
inline constexpr int pdo_copy_row = 906;
inline constexpr int pdo_paste_row = 907;
inline constexpr int pdo_receive_tab = 908;
inline constexpr int pdo_transmit_tab = 909;
inline constexpr int pdo_ok_hint = 937;
inline constexpr int pdo_cancel_hint = 938;
inline constexpr int pdo_delete_row_hint = 939;
inline constexpr int pdo_insert_row_hint = 940;
inline constexpr int pdo_copy_row_hint = 941;
inline constexpr int pdo_paste_row_hint = 942;
inline constexpr int pdo_receive_bad_cob_id = 969;
inline constexpr int pdo_receive_bad_dimension = 970;
inline constexpr int pdo_receive_bad_address_b1 = 971;
inline constexpr int pdo_receive_bad_address_b2 = 972;
inline constexpr int pdo_receive_bad_address_b3 = 973;
inline constexpr int pdo_receive_bad_address_b4 = 974;
inline constexpr int pdo_receive_bad_address_b5 = 975;
inline constexpr int pdo_receive_bad_address_b6 = 976;
inline constexpr int pdo_receive_bad_address_b7 = 977;
inline constexpr int pdo_receive_bad_address_b8 = 978;
inline constexpr int pdo_receive_bad_time_out = 979;
inline constexpr int pdo_transmit_bad_cob_id = 980;
inline constexpr int pdo_transmit_bad_dimension = 981;
inline constexpr int pdo_transmit_bad_address_b1 = 982;
inline constexpr int pdo_transmit_bad_address_b2 = 983;
inline constexpr int pdo_transmit_bad_address_b3 = 984;
inline constexpr int pdo_transmit_bad_address_b4 = 985;
inline constexpr int pdo_transmit_bad_address_b5 = 986;
inline constexpr int pdo_transmit_bad_address_b6 = 987;
inline constexpr int pdo_transmit_bad_address_b7 = 988;
inline constexpr int pdo_transmit_bad_address_b8 = 989;
inline constexpr int pdo_transmit_bad_send_time = 990;
inline constexpr int pdo_delete_question = 991;

// ---- Update device ----
inline constexpr int boot_title = 1002;
inline constexpr int boot_description = 1003;
inline constexpr int boot_ip_address = 1006;
inline constexpr int boot_update_option = 1014;
inline constexpr int boot_firmware_and_configuration = 1015;
inline constexpr int boot_firmware = 1016;
inline constexpr int boot_configuration = 1017;
inline constexpr int boot_read_back = 1018;
inline constexpr int boot_cancel = 1019;
inline constexpr int boot_update = 1020;
inline constexpr int boot_ip_1_hint = 1021;
inline constexpr int boot_ip_2_hint = 1022;
inline constexpr int boot_ip_3_hint = 1023;
inline constexpr int boot_ip_4_hint = 1024;
inline constexpr int boot_update_option_hint = 1032;
inline constexpr int boot_read_back_hint = 1033;
inline constexpr int boot_cancel_hint = 1034;
inline constexpr int boot_update_hint = 1035;

// ---- Names that screen readers announce for edits without a caption of their own ----
inline constexpr int address_part = 1114;        // "%1, part %2 of 4": the address's label, the part 1..4
inline constexpr int pargen_start_delay = 1115;  // the delay edit under "Network Start at Start-up"
inline constexpr int pargen_sync_time = 1116;    // the time edit beside "Enable Sync"
// ---- The SNMP Manager editor's MIB names ----
inline constexpr int mib_choose_oid = 1117;         // context menu item and the chooser's title
inline constexpr int mib_index_of = 1118;           // %1 the column's name
inline constexpr int mib_unknown_name = 1119;       // %1 the text in the OID cell
inline constexpr int mib_file_not_loaded = 1120;    // %1 file, %2 module, %3 net-snmp's reason
inline constexpr int mib_offer_type = 1121;         // %1 object, %2 its syntax, %3 the Type item
// ---- Configuration check: findings across the tables, its window, and the pointers to it ----
inline constexpr int severity_warning = 1130;
inline constexpr int severity_information = 1131;
inline constexpr int finding_cob_id_twice = 1132;          // %1 COB-ID, %2 how many PDOs
inline constexpr int finding_cob_id_predefined = 1133;     // %1 COB-ID, %2 service, %3 node ID
inline constexpr int finding_cob_id_restricted = 1134;     // %1 COB-ID, %2 the reserved range
inline constexpr int finding_cob_id_out_of_range = 1135;   // %1 COB-ID
inline constexpr int finding_byte_written_twice = 1136;    // %1 bytes, %2 how many rows
inline constexpr int finding_snmp_past_data_area = 1137;   // %1 position, %2 byte count
inline constexpr int finding_sdo_object_twice = 1138;      // %1 index, %2 sub-index, %3 how many rows
inline constexpr int finding_sdo_sub_index_255 = 1139;     // %1 index
inline constexpr int finding_sdo_pdo_object = 1140;        // %1 index, %2 "RPDO"/"TPDO", %3 its number
inline constexpr int finding_sdo_profile_area = 1141;      // %1 index
inline constexpr int finding_sdo_record_sub_index_0 = 1142;  // %1 index
inline constexpr int finding_sdo_client_own_node = 1143;   // %1 node ID
inline constexpr int finding_bytes_never_written = 1144;   // %1 bytes
inline constexpr int finding_bytes_never_read = 1145;      // %1 bytes
inline constexpr int finding_tpdo_never_sent = 1146;
inline constexpr int finding_snmp_no_trigger = 1147;
inline constexpr int finding_totals = 1148;                // %1 bytes, %2 PDOs, %3 objects, %4 identifiers
inline constexpr int check_title = 1149;
inline constexpr int check_description = 1150;
inline constexpr int check_findings_tab = 1151;
inline constexpr int check_memory_tab = 1152;
inline constexpr int byte_free = 1153;
inline constexpr int byte_written = 1154;
inline constexpr int byte_read = 1155;
inline constexpr int byte_read_and_written = 1156;
inline constexpr int byte_conflict = 1157;
inline constexpr int byte_number = 1158;                   // %1 the byte
inline constexpr int no_findings = 1159;
inline constexpr int check_hint = 1160;
inline constexpr int access_writes = 1161;
inline constexpr int access_reads = 1162;
inline constexpr int access_uses = 1163;
inline constexpr int check_warning_count = 1164;           // %1 how many warnings
inline constexpr int check_show = 1165;
inline constexpr int row_number = 1166;                    // %1 the row
inline constexpr int check_close = 1167;

// The cell keys and the find bar of the table editors.
inline constexpr int find_label = 1170;
inline constexpr int find_next = 1171;
inline constexpr int find_previous = 1172;
inline constexpr int find_match_case = 1173;
inline constexpr int find_not_found = 1174;
inline constexpr int paste_refused = 1175;                 // %1 the cells, joined by "; "
inline constexpr int paste_refused_cell = 1176;            // %1 row, %2 column header, %3 the pasted text
inline constexpr int paste_refused_more = 1177;            // %1 how many more cells
inline constexpr int find_close = 1178;
inline constexpr int find_text_hint = 1179;
inline constexpr int find_next_hint = 1180;
inline constexpr int find_previous_hint = 1181;
inline constexpr int find_match_case_hint = 1182;
inline constexpr int find_close_hint = 1183;

// ---- Table editors: CSV from the grid's context menu ----
inline constexpr int csv_export = 1185;
inline constexpr int csv_import = 1186;
inline constexpr int csv_file_type = 1187;
inline constexpr int csv_import_fails_check = 1188;

// ---- Open Configuration: managing configurations ----
inline constexpr int project_rename = 1193;
inline constexpr int project_duplicate = 1194;
inline constexpr int project_delete = 1195;
inline constexpr int project_export = 1196;
inline constexpr int project_import = 1197;
inline constexpr int project_delete_question = 1198;
inline constexpr int project_action_failed = 1199;
// ---- SNMP Manager editor: trying rules against their agents ----
inline constexpr int snmp_test_rule = 1122;
inline constexpr int snmp_test_timeout = 1123;             // %1 the time-out in ms
inline constexpr int snmp_test_no_such = 1124;             // %1 noSuchObject, noSuchInstance, ...
inline constexpr int snmp_test_refused = 1125;             // %1 the error status
inline constexpr int snmp_test_type_mismatch = 1126;       // %1 the answer's type, %2 the rule's Type
inline constexpr int snmp_test_too_long = 1127;            // %1 the value's bytes, %2 Num Bytes
inline constexpr int snmp_test_trap_rule = 1128;
inline constexpr int snmp_test_version3 = 1129;
inline constexpr int snmp_test_first_instance = 1168;      // %1 the OID of the first instance
inline constexpr int snmp_test_progress = 1169;            // %1 how many answered, %2 how many in all
// ---- Sharing a configuration: report, comparison, CAN database ----
inline constexpr int export_report = 1184;
inline constexpr int compare_with = 1189;
inline constexpr int export_can_database = 1190;
inline constexpr int no_differences = 1191;
inline constexpr int report_title = 1192;                  // %1 the configuration, %2 its date
// ---- 1038-1099: the program's second range of texts ----
// ---- The table editors: nothing typed is lost ----
inline constexpr int rows_after_end = 1038;                // %1 first row, %2 last row, %3 the empty row
inline constexpr int file_changed_outside = 1039;          // %1 the file's name
inline constexpr int snmp_test_undecodable = 1040;
inline constexpr int no_warnings = 1041;
// ---- The Configuration Check: errors that keep the image from being built, and later warnings ----
inline constexpr int severity_error = 1042;
inline constexpr int finding_image_not_buildable = 1043;      // %1 what is wrong
inline constexpr int finding_rows_past_end = 1044;            // %1 first row, %2 last row, %3 the empty row
inline constexpr int finding_pdo_not_described = 1045;        // %1 first row, %2 last row, %3 how many are described
inline constexpr int finding_sdo_record_wide_sub_index_0 = 1046;  // %1 index, %2 byte count
inline constexpr int more_build_errors = 1047;                // %1 how many more
// ---- Test Rule: the word before a result ----
inline constexpr int snmp_test_passed = 1055;
inline constexpr int snmp_test_failed = 1056;
// ---- A table's CSV import: why a file is refused, what is ignored, why a cell is refused ----
inline constexpr int csv_column_twice = 1060;
inline constexpr int csv_cells_past_header_one = 1061;
inline constexpr int csv_cells_past_header = 1062;
inline constexpr int csv_rows_past_end = 1063;
inline constexpr int csv_no_key_column = 1064;
inline constexpr int csv_no_header = 1065;
inline constexpr int csv_cut_short = 1066;
inline constexpr int csv_too_many_rows = 1067;
inline constexpr int csv_columns_ignored = 1068;
inline constexpr int csv_refused_cell = 1069;
inline constexpr int csv_cell_nul = 1070;
inline constexpr int csv_cell_too_long = 1071;
inline constexpr int csv_cell_not_taken = 1072;
inline constexpr int csv_cell_not_check_box = 1073;
inline constexpr int csv_cell_not_known_name = 1074;
inline constexpr int csv_cell_not_in_long_list = 1075;
inline constexpr int csv_cell_not_in_list = 1076;
// ---- Test Rule: what a failed request may mean ----
inline constexpr int snmp_test_silent = 1078;                 // %1 the time-out in ms
inline constexpr int snmp_test_cannot_send = 1079;            // %1 the agent's address, %2 the system's reason
// Compare With...: the line naming the other configuration, and the words of a row difference.
inline constexpr int compared_with = 1080;  // %1 the other configuration
inline constexpr int difference_added = 1081;
inline constexpr int difference_removed = 1082;
inline constexpr int difference_changed = 1083;
inline constexpr int difference_only_in = 1084;  // %1 the configuration that holds the row
inline constexpr int finding_one_byte_written_twice = 1086;  // %1 the byte, %2 how many rows
inline constexpr int csv_nothing_imported = 1087;  // above the refused cells of a CSV import
// Open Configuration's name prompts.
inline constexpr int configuration_name_rule = 1088;
inline constexpr int rename_name_label = 1089;
// ---- The report: its first page and its sign-off, and the language it is written in ----
inline constexpr int language_code = 1090;                    // "en": what the HTML names as its language
inline constexpr int report_image_checksum = 1091;
inline constexpr int report_image_not_built = 1092;
inline constexpr int report_sign_off = 1093;
inline constexpr int report_prepared_by = 1094;
inline constexpr int report_checked_by = 1095;
inline constexpr int report_sign_name = 1096;
inline constexpr int report_sign_date = 1097;
inline constexpr int report_signature = 1098;
inline constexpr int file_written = 1099;                     // %1 the file's path
// ---- 539-599, outside every block of the windows: the program's third range of texts ----
// ---- Browsing an agent; rules, data-area places and PDOs added from its objects ----
inline constexpr int data_area_full = 580;                // %1 bytes, %2 the last byte of the area
inline constexpr int walk_done = 581;                     // %1 how many objects
inline constexpr int walk_timeout = 582;                  // %1 the time-out in ms
inline constexpr int walk_not_increasing = 583;           // %1 the OID answered, %2 the OID asked for
inline constexpr int walk_limit = 584;                    // %1 the limit
inline constexpr int walk_refused = 585;                  // %1 the error status
inline constexpr int walk_failed = 586;                   // %1 the library's reason
inline constexpr int walk_cancelled = 587;                // %1 how many objects
inline constexpr int snmp_rules_full = 588;               // %1 how many rules, %2 the free rows
inline constexpr int pdo_list_full = 589;                 // %1 the list
inline constexpr int no_free_cob_id = 590;
inline constexpr int sdo_server_full = 591;               // %1 the list
inline constexpr int no_free_sdo_index = 592;
// ---- The Publish on CAN window ----
inline constexpr int publish_on_can = 570;
inline constexpr int publish_title = 571;
inline constexpr int publish_as_pdo = 572;
inline constexpr int publish_as_sdo = 573;
inline constexpr int publish_list = 574;
inline constexpr int publish_identifier = 575;
inline constexpr int publish_bytes = 576;
// ---- The Browse Agent window ----
inline constexpr int browse_agent_name = 577;
inline constexpr int browse_agent_port = 578;
inline constexpr int browse_agent_value = 579;
inline constexpr int browse_agent = 593;
inline constexpr int browse_agent_title = 594;
inline constexpr int browse_agent_address = 595;
inline constexpr int browse_agent_root = 596;
inline constexpr int browse_agent_start = 597;
inline constexpr int browse_agent_add = 598;
inline constexpr int browse_agent_reading = 599;          // %1 how many objects
inline constexpr int browse_agent_filter = 539;
inline constexpr int browse_agent_access = 569;
// ---- The table editors: fill down, fill series, replace ----
inline constexpr int replace_find = 540;
inline constexpr int replace_with = 541;
inline constexpr int replace_whole_cell = 542;
inline constexpr int replace_in_selection = 543;
inline constexpr int replace_all = 544;
inline constexpr int replace_count = 545;                 // %1 how many cells
inline constexpr int replace_close = 546;
inline constexpr int replace_find_hint = 547;
inline constexpr int replace_with_hint = 548;
inline constexpr int replace_whole_cell_hint = 549;
inline constexpr int replace_in_selection_hint = 550;
inline constexpr int replace_all_hint = 551;
inline constexpr int replace_close_hint = 552;
inline constexpr int fill_down = 553;
inline constexpr int fill_series = 554;
inline constexpr int replace_menu = 555;
// ---- The Configuration Check: the wiring page ----
inline constexpr int check_wiring_tab = 556;
inline constexpr int wiring_bytes = 557;                 // %1 first byte, %2 last byte
inline constexpr int wiring_byte = 558;                  // %1 the byte
inline constexpr int wiring_source = 559;                // %1 the row and what it is
inline constexpr int wiring_destination = 560;           // %1 the row and what it is
inline constexpr int wiring_no_source = 561;
inline constexpr int wiring_no_destination = 562;
// ---- The SDO client editor: requests from another node's EDS ----
inline constexpr int add_from_eds = 563;
inline constexpr int eds_file_filter = 564;
inline constexpr int eds_node_id = 565;
inline constexpr int eds_objects_to_add = 566;
inline constexpr int eds_left_out = 567;                 // %1 the objects and why, parted by "; "
inline constexpr int eds_bad_entry = 568;                // %1 what was typed
// ---- 514-538, between the blocks of the windows: the program's fourth range of texts ----
// ---- The Configuration Check: the PDO bytes page ----
inline constexpr int check_pdo_bytes_tab = 514;
inline constexpr int frame_byte = 515;                   // %1 byte of the frame, %2 the PDO, %3 the data-area byte
inline constexpr int frame_byte_unused = 516;            // %1 byte of the frame, %2 the PDO, %3 the bytes it carries
inline constexpr int frame_byte_no_source = 517;
inline constexpr int frame_byte_no_destination = 518;
inline constexpr int no_pdos = 519;
// ---- A configuration archive: why one is refused, and its files' failures ----
inline constexpr int archive_unreadable = 520;
inline constexpr int archive_too_many_entries = 521;     // %1 the limit
inline constexpr int archive_entry_unreadable = 522;
inline constexpr int archive_entry_link = 523;           // %1 the entry's name, as the archive gives it
inline constexpr int archive_entry_not_file = 524;       // %1 the entry's name
inline constexpr int archive_entry_absolute = 525;       // %1 the entry's name
inline constexpr int archive_entry_backslash = 526;      // %1 the entry's name
inline constexpr int archive_entry_leaves_folder = 527;  // %1 the entry's name
inline constexpr int archive_entry_empty_part = 528;     // %1 the entry's name
inline constexpr int archive_too_large = 529;            // %1 the limit in bytes
inline constexpr int archive_file_twice = 530;           // %1 the file's name
inline constexpr int archive_no_files = 531;             // %1 the archive
inline constexpr int archive_no_configuration = 532;     // %1 the name, %2 the projects folder
inline constexpr int archive_system_failure = 533;       // %1 a file or folder, %2 the system's or libzip's reason
inline constexpr int archive_failure_as_worded = 534;    // %1 a failure a lower layer worded (a file not read)
// ---- The report's wiring table: its columns beside "Bytes" (576) ----
inline constexpr int report_wiring_source = 535;
inline constexpr int report_wiring_destination = 536;

}  // namespace msg
