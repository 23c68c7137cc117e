# What makes a first build faster without changing what is built: lld links in a quarter of the time
# of the default linker (tools/deps installs it; without it the default one links), and targets of many
# units share precompiled headers of the heavy libraries they all include (velmarion_precompile).

option(VELMARION_LLD "Link with lld when it is installed" ON)
if(VELMARION_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" VELMARION_HAVE_LLD)
  if(VELMARION_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

option(VELMARION_PCH "Precompile the headers of Qt, CLI11 and GoogleTest for the targets of many units" ON)

# velmarion_precompile(TARGET header...): the headers every unit of TARGET then starts with.
function(velmarion_precompile target)
  if(VELMARION_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Test programs need neither the program's optimisation nor its full debug information: -O1 with line
# tables (backtraces keep their files and lines) compiles in about half the time of -O2 -g.
option(VELMARION_LIGHT_TESTS "Build the test programs with -O1 and line tables only" ON)

# velmarion_light_build(TARGET): TARGET is a test program (or what one reuses a precompiled header from).
function(velmarion_light_build target)
  if(VELMARION_LIGHT_TESTS AND CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${target} PRIVATE -O1 -g1)
  endif()
endfunction()
