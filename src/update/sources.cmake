core_sources(
  src/update/command_line.cpp
  src/update/echo_client.cpp
  src/update/send_ping.cpp
  src/update/start_program.cpp
  src/update/update_command.cpp
  src/update/update_run.cpp
)
core_tests(
  tests/core/update/command_line_test.cpp
  tests/core/update/echo_client_test.cpp
  tests/core/update/send_ping_test.cpp
  tests/core/update/start_program_test.cpp
  tests/core/update/update_command_test.cpp
  tests/core/update/update_run_test.cpp
)

# Stands in for the update program in the tests: records the arguments it was given.
add_executable(velmarion_test_args_recorder tests/core/update/args_recorder.cpp)
target_compile_options(velmarion_test_args_recorder PRIVATE ${VELMARION_WARNINGS})
add_dependencies(velmarion_core_tests velmarion_test_args_recorder)
target_compile_definitions(velmarion_core_tests PRIVATE
  VELMARION_ARGS_RECORDER="$<TARGET_FILE:velmarion_test_args_recorder>")
include(${CMAKE_CURRENT_LIST_DIR}/gui_sources.cmake)
