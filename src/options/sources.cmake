core_sources(
  src/options/version_check.cpp
  src/options/http_get.cpp
  src/options/language_list.cpp
)
core_tests(
  tests/core/options/version_check_test.cpp
  tests/core/options/language_list_test.cpp
)
gui_sources(
  src/options/USoftOptions.cpp
)
velmarion_gui_test(soft_options_test tests/gui/options/soft_options_test.cpp tests/support/gui_helpers.h)
