# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): the programs run as root on files that callers can write.
# Stack protector, read-only relocations bound at start, position-independent
# executables everywhere; the fortified C library calls where the optimizer
# runs, as _FORTIFY_SOURCE needs it, and not under the sanitizers, whose own
# checks replace those calls.
# Every object as position-independent code for an executable (-fPIE, as
# Debian's compiler does by default), the static libraries too: they are only
# linked into the programs.
add_compile_options(-fPIE -fstack-protector-strong)
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie> -Wl,-z,relro,-z,now)
if(NOT QX_SANITIZE)
  # Undefined first: a compiler that sets its own level must not warn of a
  # redefinition.
  set(optimized $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimized}:-U_FORTIFY_SOURCE> $<${optimized}:-D_FORTIFY_SOURCE=2>)
endif()
