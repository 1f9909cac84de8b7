# Warnings, sanitizers and the compiler cache shared by every target of the project.

# A second build of the same sources (another preset, another checkout) comes from the cache.
find_program(PANEL_CCACHE ccache)
if(PANEL_CCACHE)
  # Paths below the source folder are hashed relative to it, so that checkouts share entries.
  # With precompiled headers: their builds differ in __DATE__ and in the time stamps of the headers, which do not
  # change what the users of a precompiled header compile to.
  # A build that finds the cache empty costs little more than one without: depend mode takes the headers from the
  # compiler's dependency file instead of preprocessing every file a second time, and the inode cache hashes each
  # header once for the whole build, not once for every file that includes it.
  set(PANEL_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${PANEL_CCACHE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Where ccache has to preprocess after all, the text names the precompiled header used, so that it is hashed.
    add_compile_options(-fpch-preprocess)
  else()
    # Without the headers' time stamps in a precompiled header, what was compiled with it can be reused.
    add_compile_options(-Xclang -fno-pch-timestamp)
  endif()
  set(CMAKE_C_COMPILER_LAUNCHER ${PANEL_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PANEL_LAUNCHER})
endif()

add_library(panel_warnings INTERFACE)
target_compile_options(panel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# GCC 12 reports "literal" + std::string as an overlapping memcpy in optimised builds, a
# false positive of its own string inlining (fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(panel_warnings INTERFACE -Wno-restrict)
endif()

option(PANEL_STRICT "Warnings are errors and the standard library checks its bounds (test builds)" OFF)
if(PANEL_STRICT)
  target_compile_options(panel_warnings INTERFACE -Werror)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(PANEL_SANITIZE)
  # The sanitizers find the same faults at -O1 and line tables name file and line in their reports; -O2 -g
  # takes twice the compile time.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PANEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (use the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
