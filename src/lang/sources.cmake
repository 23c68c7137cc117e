core_sources(
  src/lang/language.cpp
  src/lang/builtin_texts.cpp
)
core_tests(
  tests/core/lang/language_test.cpp
)
