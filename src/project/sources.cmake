core_sources(
  src/project/project_store.cpp
)
core_tests(
  tests/core/project/project_store_test.cpp
)
