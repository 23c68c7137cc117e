core_sources(
  src/project/project_store.cpp
)
core_tests(
  tests/core/project/project_store_test.cpp
)
gui_sources(
  src/project/UNew_Project.cpp
  src/project/UOpenConf.cpp
)
velmarion_gui_test(new_project_test tests/gui/project/new_project_test.cpp tests/support/gui_helpers.h)
velmarion_gui_test(open_conf_test tests/gui/project/open_conf_test.cpp tests/support/gui_helpers.h)
