gui_sources(
  src/gui/prompts.cpp
  src/gui/dialog_frame.cpp
  src/gui/title_band.cpp
  src/gui/clickable_label.cpp
  src/gui/links.cpp
  src/gui/background_job.h
)
