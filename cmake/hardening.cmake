# Hardening of the optimised builds, as Debian builds its packages (dpkg-buildflags with
# hardening=+all): fortified C library calls, stack protector, format-string checks, position-
# independent executables, and a relocation table made read-only after loading (relro, bindnow).
#
# Included before any target is made, so that every target gets the flags. The sanitizer and fuzzing
# builds are left alone: _FORTIFY_SOURCE wraps the same calls as AddressSanitizer, and those builds
# are for finding faults, not for shipping.

option(VELMARION_HARDEN "Harden the optimised builds (Release, RelWithDebInfo, MinSizeRel)" ON)

if(VELMARION_HARDEN AND NOT VELMARION_SANITIZE AND NOT VELMARION_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(velmarion_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  # _FORTIFY_SOURCE needs the optimiser; a Debug build would only get a warning for it.
  add_compile_options(
    $<${velmarion_optimised}:-U_FORTIFY_SOURCE>
    $<${velmarion_optimised}:-D_FORTIFY_SOURCE=2>
    $<${velmarion_optimised}:-fstack-protector-strong>
    $<${velmarion_optimised}:-Wformat>
    $<${velmarion_optimised}:-Werror=format-security>)
  add_link_options($<${velmarion_optimised}:LINKER:-z,relro> $<${velmarion_optimised}:LINKER:-z,now>)
endif()
