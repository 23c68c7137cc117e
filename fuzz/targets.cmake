# libFuzzer targets, built only with -DVELMARION_FUZZ=ON and clang:
#   CC=clang CXX=clang++ cmake -S . -B fuzz-build -DVELMARION_FUZZ=ON -DVELMARION_GUI=OFF
# velmarion_fuzz_target(NAME source) adds one target; sources.cmake files of the subsystems add theirs.
function(velmarion_fuzz_target name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${VELMARION_WARNINGS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE velmarion_core velmarion_cli_commands)
endfunction()

velmarion_fuzz_target(fuzz_text_rules fuzz/fuzz_text_rules.cpp)
velmarion_fuzz_target(fuzz_settings fuzz/fuzz_settings.cpp)
velmarion_fuzz_target(fuzz_language fuzz/fuzz_language.cpp)
# The five project files, each through its editor's loader, check and save.
velmarion_fuzz_target(fuzz_pargen_file fuzz/fuzz_pargen_file.cpp)
velmarion_fuzz_target(fuzz_snmp_file fuzz/fuzz_snmp_file.cpp)
velmarion_fuzz_target(fuzz_sdo_server_file fuzz/fuzz_sdo_server_file.cpp)
velmarion_fuzz_target(fuzz_sdo_client_file fuzz/fuzz_sdo_client_file.cpp)
velmarion_fuzz_target(fuzz_pdo_file fuzz/fuzz_pdo_file.cpp)
# A whole configuration through the image builder, the EDS text and the image dump.
velmarion_fuzz_target(fuzz_build_image fuzz/fuzz_build_image.cpp)
velmarion_fuzz_target(fuzz_eds fuzz/fuzz_eds.cpp)
velmarion_fuzz_target(fuzz_dump_image fuzz/fuzz_dump_image.cpp)
