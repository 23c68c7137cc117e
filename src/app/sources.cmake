gui_sources(
  src/app/UVelmarioneFirmWare.cpp
  src/app/UAbout.cpp
  src/app/app_windows.cpp
  src/app/app_resources.cpp
  src/app/close_on_signal.cpp
  src/app/editor_steps.cpp
  src/app/canopen_steps.cpp
  src/app/icons/app_icons.qrc
)
velmarion_gui_test(main_window_test tests/gui/app/main_window_test.cpp tests/gui/app/program_fixture.h
                   tests/support/gui_helpers.h)
velmarion_gui_test(editor_steps_test tests/gui/app/editor_steps_test.cpp tests/support/gui_helpers.h)
velmarion_gui_test(canopen_steps_test tests/gui/app/canopen_steps_test.cpp tests/support/gui_helpers.h)
velmarion_gui_test(about_test tests/gui/app/about_test.cpp tests/support/gui_helpers.h)
velmarion_gui_test(eds_step_test tests/gui/app/eds_step_test.cpp tests/gui/app/program_fixture.h
                   tests/support/gui_helpers.h)
if(VELMARION_GUI)
  # tools/screenshot runs it under xvfb-run to picture the main window for the documentation.
  add_executable(velmarion_screenshot tools/screenshot_main_window.cpp)
  target_compile_options(velmarion_screenshot PRIVATE ${VELMARION_WARNINGS})
  target_link_libraries(velmarion_screenshot PRIVATE velmarion_gui)
endif()
