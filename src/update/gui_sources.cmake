gui_sources(
  src/update/UBoot.cpp
  src/update/update_busy.cpp
)
velmarion_gui_test(update_dialog_test tests/gui/update/update_dialog_test.cpp)
if(TARGET update_dialog_test)
  add_dependencies(update_dialog_test velmarion_test_args_recorder)
  target_compile_definitions(update_dialog_test PRIVATE
    VELMARION_ARGS_RECORDER="$<TARGET_FILE:velmarion_test_args_recorder>"
    VELMARION_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
endif()

gui_sources(
  src/app/update_steps.cpp
)
velmarion_gui_test(update_steps_test tests/gui/update/update_steps_test.cpp tests/support/gui_helpers.h)
if(TARGET update_steps_test)
  target_compile_definitions(update_steps_test PRIVATE VELMARION_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
endif()
