# The application state, the settings file, the data folder and the product's identity.
core_sources(
  src/state/app_state.cpp
  src/state/data_folder.cpp
)
core_tests(
  tests/core/state/settings_test.cpp
  tests/core/state/data_folder_test.cpp
)
