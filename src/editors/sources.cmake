core_sources(
  src/editors/ip_oid_text.cpp
)
core_tests(
  tests/core/editors/ip_oid_text_test.cpp
)
