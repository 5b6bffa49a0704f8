# Module helpers: one folder is one library target.
#
#   orv_module(NAME [DEPS dep...] [TEST_DEPS dep...])
#
# builds library `orv_NAME` (alias orv::NAME) from the folder's *.cpp files except
# *_test.cpp, and, when the folder has *_test.cpp files, the test program
# `orv_NAME_tests` registered with CTest. A folder without sources becomes an
# INTERFACE library. Sources are globbed, so adding a file needs no edit here.

set(ORV_SOURCE_ROOT ${PROJECT_SOURCE_DIR})

function(orv_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(_srcs ${_all})
  foreach(f IN LISTS _tests ARG_EXCLUDE)
    list(REMOVE_ITEM _srcs ${f} ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  set(target orv_${name})
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_include_directories(${target} PUBLIC ${ORV_SOURCE_ROOT}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ORV_SOURCE_ROOT}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(orv::${name} ALIAS ${target})
  if(ORV_TESTS AND _tests)
    add_executable(${target}_tests ${_tests})
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPS} orv_testing GTest::gmock GTest::gtest_main)
    orv_test_definitions(${target}_tests)
    gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT 300)
  endif()
  if(ORV_FUZZ AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/CMakeLists.txt)
    add_subdirectory(fuzz)
  endif()
endfunction()

# orv_tool(EXECUTABLE [DEPS dep...]): a command-line program. Its logic is the library
# `orv_<folder>_tool` (every *.cpp but main.cpp, so tests can call it); main.cpp is the program.
function(orv_tool exe)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  orv_module(${folder}_tool DEPS ${ARG_DEPS} EXCLUDE main.cpp)
  target_include_directories(orv_${folder}_tool PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${exe} main.cpp)
  target_link_libraries(${exe} PRIVATE orv_${folder}_tool)
endfunction()

# orv_add_subfolders(): adds every subfolder of the current folder that has a CMakeLists.txt.
macro(orv_add_subfolders)
  file(GLOB _orv_subfolders CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_orv_dir IN LISTS _orv_subfolders)
    if(IS_DIRECTORY ${_orv_dir} AND EXISTS ${_orv_dir}/CMakeLists.txt)
      add_subdirectory(${_orv_dir})
    endif()
  endforeach()
endmacro()

# Paths a test or tool may read: the project's assets and the shared fixtures
# folder that sits beside the checkout.
function(orv_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    ORV_SOURCE_DIR="${ORV_SOURCE_ROOT}"
    ORV_ASSETS_DIR="${ORV_SOURCE_ROOT}/assets")
endfunction()

# orv_benchmark(NAME source... DEPS dep...): a Google Benchmark program `bench_NAME`.
function(orv_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  orv_test_definitions(bench_${name})
  set_property(GLOBAL APPEND PROPERTY ORV_BENCHMARKS bench_${name})
endfunction()

# orv_fuzz(NAME source... [SEEDER source] DEPS dep...): a libFuzzer program `NAME_fuzz`
# (ORV_FUZZ only, built by scripts/fuzz.sh with clang and the sanitizers), seeded from the
# folder seeds/NAME beside it and, with SEEDER, by the program `NAME_seeds FOLDER` that writes
# more seeds. Every target is listed in fuzz-targets.txt of the build folder ("NAME PROGRAM SEEDS").
function(orv_fuzz name)
  cmake_parse_arguments(ARG "" "SEEDER" "DEPS" ${ARGN})
  add_executable(${name}_fuzz ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name}_fuzz PRIVATE ${ARG_DEPS})
  target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  orv_test_definitions(${name}_fuzz)
  set_property(GLOBAL APPEND PROPERTY ORV_FUZZ_TARGETS ${name}_fuzz)
  if(ARG_SEEDER)
    add_executable(${name}_seeds ${ARG_SEEDER})
    target_link_libraries(${name}_seeds PRIVATE ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY ORV_FUZZ_TARGETS ${name}_seeds)
  endif()
  set_property(GLOBAL APPEND PROPERTY ORV_FUZZ_LIST
    "${name} $<TARGET_FILE:${name}_fuzz> ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name}\n")
endfunction()

# After every folder: the `fuzz_targets` target and the list scripts/fuzz.sh runs.
function(orv_fuzz_finish)
  get_property(targets GLOBAL PROPERTY ORV_FUZZ_TARGETS)
  get_property(list GLOBAL PROPERTY ORV_FUZZ_LIST)
  string(REPLACE ";" "" list "${list}")
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz-targets.txt CONTENT "${list}")
  add_custom_target(fuzz_targets DEPENDS ${targets})
endfunction()
