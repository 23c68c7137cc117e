# The SDO server, SDO client and PDO editors, their tests and their benchmark.
gui_sources(
  src/editors/two_table_dialog.cpp
  src/editors/USet_SDO_Server_Access.cpp
  src/editors/USet_SDO_Client_Access.cpp
  src/editors/USet_PDO_Access.cpp
)
velmarion_gui_test(sdo_server_dialog_test tests/gui/editors/sdo_server_dialog_test.cpp
                   tests/gui/editors/two_table_fixture.h tests/support/gui_helpers.h)
velmarion_gui_test(sdo_client_dialog_test tests/gui/editors/sdo_client_dialog_test.cpp
                   tests/gui/editors/two_table_fixture.h tests/support/gui_helpers.h)
velmarion_gui_test(pdo_dialog_test tests/gui/editors/pdo_dialog_test.cpp
                   tests/gui/editors/two_table_fixture.h tests/support/gui_helpers.h)
gui_bench_sources(bench/canopen_dialogs_bench.cpp)
