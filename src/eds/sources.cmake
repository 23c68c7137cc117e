core_sources(
  src/eds/eds_sources.cpp
  src/eds/eds_text.cpp
)
