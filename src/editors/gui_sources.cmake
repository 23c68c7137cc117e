# The editor windows, the grid widget and their tests.
gui_sources(
  src/editors/grid_model.cpp
  src/editors/grid_delegates.cpp
  src/editors/grid_view.cpp
  src/editors/grid_row_buttons.cpp
)
velmarion_gui_test(grid_view_test tests/gui/editors/grid_view_test.cpp tests/support/gui_helpers.h)
velmarion_gui_test(grid_headers_test tests/gui/editors/grid_headers_test.cpp)
gui_sources(
  src/editors/UParGen.cpp
  src/editors/USNMPManagerAccess.cpp
)
velmarion_gui_test(pargen_dialog_test tests/gui/editors/pargen_dialog_test.cpp tests/support/gui_helpers.h)
velmarion_gui_test(snmp_dialog_test tests/gui/editors/snmp_dialog_test.cpp tests/support/gui_helpers.h)
gui_bench_sources(bench/snmp_dialog_bench.cpp)
velmarion_gui_test(format_seams_test tests/gui/editors/format_seams_test.cpp)
