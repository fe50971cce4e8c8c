# Shared build rules: every library is `libs/brevane-<name>` with public headers
# under include/, sources in src/ and GoogleTest files in tests/. Sources are
# globbed so a new module only needs its files.

set(BREVANE_FIXTURES_DIR "${CMAKE_SOURCE_DIR}/tests/fixtures/shared")
# The real-file corpus beside the checkout; a work tree elsewhere names it
# with -DBREVANE_CORPUS_DIR=.
set(BREVANE_CORPUS_DIR "${CMAKE_SOURCE_DIR}/../shared/corpus" CACHE PATH "Real screenplay files for tests")

function(brevane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wconversion -Wno-sign-conversion)
  # GCC 12's -Wrestrict reports a false overlap inside libstdc++'s std::string
  # whenever `"literal" + std::string` is inlined (-O2 and -O3), in tests and
  # library code alike; GCC 13 no longer does. Only GCC 12 drops the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(BREVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# brevane_library(<name> [RECURSE] [DEPS <targets>...] [PKG <pkg-config targets>...]):
# RECURSE also takes the sources in src/'s subfolders, for a library whose
# sources are grouped by stage.
function(brevane_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  set(target brevane-${name})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  endif()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    brevane_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(brevane::${name} ALIAS ${target})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests AND BUILD_TESTING)
    brevane_test(${target}-tests ${tests} DEPS ${target})
  endif()
endfunction()

# brevane_test(<name> <sources>... DEPS <targets>...): one GoogleTest binary,
# each test case registered with ctest.
function(brevane_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} brevane-test-support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BREVANE_FIXTURES_DIR="${BREVANE_FIXTURES_DIR}"
    BREVANE_CORPUS_DIR="${BREVANE_CORPUS_DIR}")
  brevane_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

# brevane_window_test(<name> SCRIPT <file.mjs> [SCREEN <width>x<height>] [TIMEOUT <seconds>]
#                     [ENVIRONMENT <VAR=value>...] [ARGS <arguments>...]):
# a test of the real window: the Node script (relative to the calling folder) run with
# <arguments> under a virtual X server of its own, labelled `window`. xvfb-run -a picks a free
# display, so window tests run side by side; the screen (1920x1200 unless SCREEN says) is larger
# than the window so that the window's size is its own. TIMEOUT (180 s unless given) is a hang
# guard only: the scripts wait on the window's state, never on the clock.
function(brevane_window_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;SCREEN;TIMEOUT" "ENVIRONMENT;ARGS" ${ARGN})
  if(NOT ARG_SCRIPT)
    message(FATAL_ERROR "brevane_window_test(${name}): SCRIPT is required")
  endif()
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1920x1200)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 180)
  endif()
  find_program(NODE node REQUIRED)
  get_filename_component(script ${ARG_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${name}
    COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN}x24" ${NODE} ${script} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS window TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# brevane_label_tests(): gives each test of the current folder that has no label yet its one
# label by its name, so that `ctest -L` picks a loop: release_* (a package made and checked)
# `package`, every other `unit` (window tests are labelled by brevane_window_test). Called at
# the end of every CMakeLists.txt that adds tests with add_test.
function(brevane_label_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(labels)
      continue()
    elseif(test MATCHES "^release_")
      set(label package)
    else()
      set(label unit)
    endif()
    set_tests_properties(${test} PROPERTIES LABELS ${label})
  endforeach()
endfunction()

# brevane_fuzz_target(<name> <source> DEPS <targets>... SEEDS <folders>...
#                     [INCLUDES <folders>...]):
# a libFuzzer entry point built as a replay program that ctest runs over its
# seeds and the saved crashes in the source folder's crashes/. With
# BREVANE_FUZZ it is also built as a real libFuzzer program
# `brevane-fuzz-<name>`, and the target `fuzz-run` runs every such program for
# BREVANE_FUZZ_SECONDS at once, growing a corpus in the build folder and
# writing what crashes into crashes/, where the replay picks it up.
function(brevane_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "DEPS;SEEDS;INCLUDES" ${ARGN})
  set(target brevane-fuzz-${name}-replay)
  add_executable(${target} ${source} ${CMAKE_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${ARG_INCLUDES})
  brevane_warnings(${target})
  set(crashes)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/crashes)
    set(crashes ${CMAKE_CURRENT_SOURCE_DIR}/crashes)
  endif()
  add_test(NAME fuzz_replay_${name} COMMAND ${target} ${ARG_SEEDS} ${crashes})
  set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS unit)

  if(BREVANE_FUZZ)
    set(fuzzer brevane-fuzz-${name})
    add_executable(${fuzzer} ${source})
    target_link_libraries(${fuzzer} PRIVATE ${ARG_DEPS})
    target_include_directories(${fuzzer} PRIVATE ${ARG_INCLUDES})
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    brevane_warnings(${fuzzer})
    set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    set(found ${CMAKE_CURRENT_SOURCE_DIR}/crashes)
    # -timeout: an input that runs a minute is a hang, reported like a crash.
    add_custom_target(fuzz-run-${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus} ${found}
      COMMAND ${fuzzer} -max_total_time=${BREVANE_FUZZ_SECONDS} -timeout=60
              -print_final_stats=1 -artifact_prefix=${found}/ ${corpus} ${ARG_SEEDS}
      DEPENDS ${fuzzer}
      COMMENT "Fuzzing ${name} for ${BREVANE_FUZZ_SECONDS} s"
      VERBATIM)
    add_dependencies(fuzz-run fuzz-run-${name})
  endif()
endfunction()
