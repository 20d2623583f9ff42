# Compiler and linker settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Relative paths let checkouts in different folders share one cache.
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ccache)
if(CMAKE_CROSSCOMPILING)
  # A cross compiler looks for the linker under its target's prefix; mold's folder holds it as plain "ld".
  add_link_options(-B/usr/libexec/mold -Wl,--as-needed)
else()
  add_link_options(-fuse-ld=mold -Wl,--as-needed)
endif()

# Scripts see single-precision results, so a multiply and an add must never be fused.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-range-loop-construct -ffp-contract=off)
# GCC 12 reports these inside the standard library's own inlined string and container code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
else()
  # Debian's libfmt is built by GCC, whose name for one of its formatting functions clang spells differently.
  add_compile_definitions(FMT_HEADER_ONLY)
endif()
add_compile_definitions(GLM_FORCE_CTOR_INIT)

set(LANTERN_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=, if anything")
if(LANTERN_SANITIZERS)
  add_compile_options(-fsanitize=${LANTERN_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${LANTERN_SANITIZERS})
endif()

# The fuzz targets link libFuzzer's main; everything else is only instrumented for its coverage.
option(LANTERN_FUZZ "Instrument for libFuzzer and build the targets of tests/fuzz" OFF)
if(LANTERN_FUZZ)
  # clang 14 cannot emit the function-type check of UBSan inside coroutines that carry coverage counters.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
