# libFuzzer targets, built only with -DVELMARION_FUZZ=ON and clang:
#   CC=clang CXX=clang++ cmake -S . -B fuzz-build -DVELMARION_FUZZ=ON -DVELMARION_GUI=OFF
# velmarion_fuzz_target(NAME source) adds one target; sources.cmake files of the subsystems add theirs.
function(velmarion_fuzz_target name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE velmarion_core velmarion_cli_commands)
endfunction()

velmarion_fuzz_target(fuzz_text_rules fuzz/fuzz_text_rules.cpp)
velmarion_fuzz_target(fuzz_settings fuzz/fuzz_settings.cpp)
velmarion_fuzz_target(fuzz_language fuzz/fuzz_language.cpp)
include(fuzz/more_targets.cmake OPTIONAL)
