# Target helpers: every project target gets the same warnings, include root and sanitizers.

add_library(nimbo_options INTERFACE)
target_compile_options(nimbo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wformat=2 -Wold-style-cast -Woverloaded-virtual)
# GCC 12 reports a false -Wrestrict inside inlined std::string concatenation at -O2/-O3 (GCC bug 105329),
# and false -Wmaybe-uninitialized reads of an engaged std::optional once inlined (GCC bug 80635), in
# optimised builds only; the same code is clean in debug and with clang.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(nimbo_options INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo>:-Wno-restrict -Wno-maybe-uninitialized>)
endif()
# The engine's pools free with the sized operator delete, which clang before 19 leaves off unless asked.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(nimbo_options INTERFACE -fsized-deallocation)
endif()
if(NIMBO_SANITIZE)
  string(REPLACE ";" "," _nimbo_san "${NIMBO_SANITIZE}")
  target_compile_options(nimbo_options INTERFACE
    -fsanitize=${_nimbo_san} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(nimbo_options INTERFACE -fsanitize=${_nimbo_san})
endif()
if(NIMBO_BUILD_FUZZ)
  # Coverage feedback from every project library, not only from the fuzz executables themselves.
  target_compile_options(nimbo_options INTERFACE -fsanitize=fuzzer-no-link)
  # Clang 14 cannot emit the function-type check's data of a coroutine beside the coverage sections
  # ("Cannot represent a difference across sections"); every other check of UBSan stays on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND "undefined" IN_LIST NIMBO_SANITIZE)
    target_compile_options(nimbo_options INTERFACE -fno-sanitize=function)
  endif()
endif()

# nimbo_library(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# Headers are included by their path from the repository root: "runtime/Decimal.h".
function(nimbo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC nimbo_options ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# nimbo_executable(<name> SOURCES ... [DEPS ...])
function(nimbo_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE nimbo_options ${ARG_DEPS})
endfunction()

# nimbo_test_suite(<name> SOURCES ... DEPS ... [TIMEOUT seconds] [LABELS ...])
# One GoogleTest executable per layer or subsystem, registered with CTest as one test. Suites labelled
# "threads" also join the target nimbo_threaded_tests, so the tsan preset builds only what it runs.
function(nimbo_test_suite name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE nimbo_options ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(nimbo_threaded_tests ${name})
  endif()
endfunction()

# nimbo_sample(<name> SOURCES ... DEPS ... [ARGS ...])
# A tiny headless program showing one feature; CTest runs it and expects exit code 0.
function(nimbo_sample name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE nimbo_options ${ARG_DEPS})
  if(NIMBO_BUILD_TESTS)
    add_test(NAME ${name} COMMAND ${name} ${ARG_ARGS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS "sample")
  endif()
endfunction()
