gui_sources(
  src/gui/prompts.cpp
)
