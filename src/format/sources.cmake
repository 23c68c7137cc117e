# The five project files: names, roots, sections, attributes, rows, and the tables they hold.
core_sources(
  src/format/project_format.cpp
  src/format/project_xml.cpp
  src/format/grid.cpp
  src/format/grid_columns.cpp
)
core_tests(
  tests/core/format/grid_test.cpp
)
