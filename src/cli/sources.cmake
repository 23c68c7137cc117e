# The commands live in the core test binary too, so tests call them with string streams.
add_library(velmarion_cli_commands STATIC
  src/cli/commands.cpp
  src/cli/cmd_language.cpp
  src/cli/cmd_check.cpp
  src/cli/cmd_eds.cpp
  src/cli/cmd_image.cpp
  src/cli/output_stream.cpp
)
target_compile_options(velmarion_cli_commands PRIVATE ${VELMARION_WARNINGS})
target_link_libraries(velmarion_cli_commands PUBLIC velmarion_core)
cli_sources(src/cli/main.cpp)
target_link_libraries(velmarion-cli PRIVATE velmarion_cli_commands)
target_link_libraries(velmarion_core_tests PRIVATE velmarion_cli_commands)
core_tests(
  tests/core/cli/cli_test.cpp
  tests/core/cli/language_template_cli_test.cpp
)
core_tests(tests/core/cli/cli_output_test.cpp)
add_test(NAME velmarion_cli_output_errors
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/core/cli/output_errors.sh $<TARGET_FILE:velmarion-cli>)
