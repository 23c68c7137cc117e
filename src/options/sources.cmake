core_sources(
  src/options/version_check.cpp
  src/options/http_get.cpp
)
core_tests(
  tests/core/options/version_check_test.cpp
  tests/core/options/http_get_test.cpp
)
