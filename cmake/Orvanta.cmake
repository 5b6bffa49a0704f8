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
  orv_folder(${name} ${target})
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

# orv_folder(NAME TARGET): the sources of the current folder are TARGET's, and the include
# check knows them as folder NAME. orv_module registers its library this way.
function(orv_folder name target)
  set_property(GLOBAL APPEND PROPERTY ORV_FOLDERS ${name})
  set_property(GLOBAL PROPERTY ORV_FOLDER_${name} ${target} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES ORV_FOLDER ${name})
endfunction()

# The folders' intended order for the include check's report, lowest first: the game's
# folders, with the service and what is built on it above the records it serves.
set(ORV_LAYERS "platform_*" rules strategy playerdata server "server_*" telemetry gameui lobby "table,online" rewards
  store debug app)

# The folder names of the registered targets that TARGET links directly.
function(_orv_linked_folders out target)
  get_target_property(type ${target} TYPE)
  set(items)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(items ${target} LINK_LIBRARIES)
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  set(names)
  foreach(item IN LISTS items interface)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET "${item}")
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    get_target_property(folder ${item} ORV_FOLDER)
    if(folder)
      list(APPEND names ${folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# After every folder: folders.txt in the build folder, what orvanta-includes checks (each
# registered folder with what its library and its tests link, the include roots, the trees
# whose every source must belong to a folder).
function(orv_folders_finish)
  get_property(names GLOBAL PROPERTY ORV_FOLDERS)
  set(text "base\t${PROJECT_SOURCE_DIR}\n")
  foreach(tree src server tools)
    string(APPEND text "scan\t${PROJECT_SOURCE_DIR}/${tree}\n")
  endforeach()
  set(roots)
  foreach(name IN LISTS names)
    get_property(entry GLOBAL PROPERTY ORV_FOLDER_${name})
    list(GET entry 0 target)
    list(GET entry 1 dir)
    _orv_linked_folders(deps ${target})
    set(test_deps testing)
    foreach(t IN ITEMS ${target} ${target}_tests)
      if(TARGET ${t})
        get_target_property(type ${t} TYPE)
        foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
          if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "INCLUDE_DIRECTORIES")
            continue()
          endif()
          get_target_property(dirs ${t} ${property})
          if(dirs)
            list(APPEND roots ${dirs})
          endif()
        endforeach()
      endif()
    endforeach()
    if(TARGET ${target}_tests)
      _orv_linked_folders(linked ${target}_tests)
      list(APPEND test_deps ${linked})
      list(REMOVE_DUPLICATES test_deps)
    endif()
    string(APPEND text "folder\t${name}\t${dir}\t${deps}\t${test_deps}\n")
  endforeach()
  list(REMOVE_DUPLICATES roots)
  foreach(root IN LISTS roots)
    string(GENEX_STRIP "${root}" root)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${root}" in_source)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${root}" in_build)
    if(root AND (in_source OR in_build))
      string(APPEND text "root\t${root}\n")
    endif()
  endforeach()
  list(JOIN ORV_LAYERS "\t" layers)
  string(APPEND text "layers\t${layers}\n")
  file(WRITE ${PROJECT_BINARY_DIR}/folders.txt "${text}")
endfunction()

# orv_include_prefix(TARGET PREFIX): TARGET and what links it include the headers of the
# current folder as "PREFIX/Name.h", through a link to the folder in the build folder.
function(orv_include_prefix target prefix)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  cmake_path(GET prefix PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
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
