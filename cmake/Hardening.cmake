# The hardening Debian builds its own packages with (dpkg-buildflags with
# hardening=+all), for every build of the game with GCC or Clang off
# Windows: the game reads two files that a player, or anything else, can
# change. Stack protector, format strings that cannot be used against it,
# fortified libc calls, a position-independent executable, and relocations
# resolved at start and made read-only (full RELRO, BIND_NOW).
if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

# Position-independent code everywhere, as -fPIE (the Qt targets add
# -fPIC after it, as they did before), so that a precompiled header and the
# targets that use it agree; executables are linked as PIE. macOS links
# every executable so.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -fPIE)
if(NOT APPLE)
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>" LINKER:-z,relro LINKER:-z,now)
endif()

# Fortified calls need the optimiser (glibc warns at -O0), and the
# sanitizers check those calls themselves. -U first: some compilers define
# a level of their own.
set(zelvik_fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
if(ZELVIK_SANITIZE)
  return()
elseif(CMAKE_CONFIGURATION_TYPES)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${zelvik_fortify}>")
else()
  string(TOUPPER "${CMAKE_BUILD_TYPE}" zelvik_type)
  string(REGEX MATCHALL "(^| )-O[^ ]*" zelvik_levels "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${zelvik_type}}")
  list(POP_BACK zelvik_levels zelvik_level)
  string(STRIP "${zelvik_level}" zelvik_level)
  if(zelvik_level AND NOT zelvik_level STREQUAL "-O0")
    add_compile_options(${zelvik_fortify})
  endif()
endif()
