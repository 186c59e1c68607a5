# GCC's switches that keep rare conditions as branches; other compilers (the fuzzing build's
# clang) go without.
set(VANTOR_NO_IF_CONVERSION
  "$<$<CXX_COMPILER_ID:GNU>:-fno-if-conversion>" "$<$<CXX_COMPILER_ID:GNU>:-fno-if-conversion2>")

# vantor_layer_files(NAME EXTENSION OUT)
# The files of the layer map's library NAME with the extension: those of its folders (not their
# sub-folders) that no other library names as a file, and the files it names itself.
function(vantor_layer_files name extension out)
  set(claimed)
  foreach(other ${VANTOR_LAYERS})
    foreach(path ${VANTOR_LAYER_${other}_PATHS})
      if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${path})
        list(APPEND claimed ${PROJECT_SOURCE_DIR}/${path}${extension})
      endif()
    endforeach()
  endforeach()
  set(files)
  foreach(path ${VANTOR_LAYER_${name}_PATHS})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${path})
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${path}/*${extension})
      list(REMOVE_ITEM found ${claimed})
      list(APPEND files ${found})
    elseif(EXISTS ${PROJECT_SOURCE_DIR}/${path}${extension})
      list(APPEND files ${PROJECT_SOURCE_DIR}/${path}${extension})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# vantor_layer_uses(NAME OUT)
# The targets (vantor::...) of what the layer map's library NAME uses.
function(vantor_layer_uses name out)
  set(uses)
  foreach(used ${VANTOR_LAYER_${name}_USES})
    list(APPEND uses vantor::${used})
  endforeach()
  set(${out} ${uses} PARENT_SCOPE)
endfunction()

# Off: every library exports the whole include/ folder (the product's also the project root), as
# before the exports: a build that shares its compiler cache with trees of that kind.
option(VANTOR_INCLUDE_EXPORTS "Each library exports its own headers only" ON)

# vantor_library(NAME [EXCLUDE_FROM_ALL])
# The layer map's library NAME (cmake/Layers.cmake), alias vantor::NAME: a static library of the
# sources it owns (an interface library when it owns headers only), linking what it uses. Its
# users see its headers and no others: each is linked into exports/NAME of the build folder under
# the name they are included by.
function(vantor_library name)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "" ${ARGN})
  if(NOT name IN_LIST VANTOR_LAYERS)
    message(FATAL_ERROR "Library ${name} is not in the layer map (cmake/Layers.cmake)")
  endif()
  vantor_layer_files(${name} .cpp sources)
  vantor_layer_files(${name} .c c_sources)
  vantor_layer_files(${name} .h headers)
  list(APPEND sources ${c_sources})
  set(exports ${PROJECT_BINARY_DIR}/exports/${name})
  file(REMOVE_RECURSE ${exports})
  if(NOT VANTOR_INCLUDE_EXPORTS)
    set(exports ${PROJECT_SOURCE_DIR}/include)
    if(VANTOR_LAYER_${name}_PATHS MATCHES "^product")
      set(exports ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
    endif()
    set(headers)
  endif()
  foreach(header ${headers})
    file(RELATIVE_PATH included ${PROJECT_SOURCE_DIR} ${header})
    string(REGEX REPLACE "^include/" "" included ${included})
    get_filename_component(folder ${exports}/${included} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${exports}/${included} SYMBOLIC)
  endforeach()
  vantor_layer_uses(${name} uses)
  if(sources)
    set(exclude)
    if(ARG_EXCLUDE_FROM_ALL)
      set(exclude EXCLUDE_FROM_ALL)
    endif()
    add_library(${name} STATIC ${exclude} ${sources})
    target_include_directories(${name} PUBLIC ${exports})
    target_link_libraries(${name} PUBLIC ${uses})
  else()
    add_library(${name} INTERFACE)
    if(headers OR NOT VANTOR_INCLUDE_EXPORTS)
      target_include_directories(${name} INTERFACE ${exports})
    endif()
    target_link_libraries(${name} INTERFACE ${uses})
  endif()
  add_library(vantor::${name} ALIAS ${name})
endfunction()

# The programs of the tests labelled "release" (scripts/test.sh builds them at the Release level).
add_custom_target(release_tests)
# The programs of the tests labelled "threads" (scripts/test.sh builds only them under
# ThreadSanitizer).
add_custom_target(threads_tests)

# vantor_test(NAME SOURCES file... [LIBS target...] [LABELS label...])
# A GoogleTest program whose tests are registered with ctest one by one. Label "threads"
# for tests of code shared between threads: they also run under ThreadSanitizer. Label
# "release" for tests of the vector routines and the meters: they also run on the code as it
# ships, built with the Release flags (where the compiler may fuse multiply-adds).
function(vantor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  # The ThreadSanitizer build holds only the tests of code shared between threads.
  if(CMAKE_BUILD_TYPE STREQUAL "Tsan" AND NOT "threads" IN_LIST ARG_LABELS)
    return()
  endif()
  # GoogleTest's and GoogleMock's headers, parsed once per configuration: a precompiled header
  # that every test program reuses (built with the same settings as theirs).
  if(NOT TARGET vantor_test_pch)
    set(pch_source ${PROJECT_BINARY_DIR}/vantor_test_pch.cpp)
    file(CONFIGURE OUTPUT ${pch_source} CONTENT "// The program that builds the tests' precompiled header.\n")
    add_executable(vantor_test_pch EXCLUDE_FROM_ALL ${pch_source})
    vantor_test_settings(vantor_test_pch)
    target_precompile_headers(vantor_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  vantor_test_settings(${name})
  target_precompile_headers(${name} REUSE_FROM vantor_test_pch)
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(threads_tests ${name})
  endif()
  # The sanitizers' defaults of the test programs (tests/SanitizerDefaults.cpp).
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/SanitizerDefaults.cpp)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${ARG_LABELS}")
  if("release" IN_LIST ARG_LABELS)
    add_dependencies(release_tests ${name})
  endif()
endfunction()

# What every test program's own sources are built with.
function(vantor_test_settings target)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    VANTOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VANTOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The tests' shared helpers at the top of tests/ ("GlDriver.h").
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # In the sanitized builds the test programs' own sources go without optimisation, and with the
  # debug information a report's lines need (-g1: no types or variables): they compile in about a
  # third of the time, while the libraries under test keep the build's level. Under AddressSanitizer
  # and UndefinedBehaviorSanitizer they also go without instrumentation (half the compile time
  # again; the code under test keeps it, and the program links the runtimes):
  # VANTOR_ADDRESS_SANITIZER tells them the runtime is there. ThreadSanitizer needs every access
  # and every atomic instrumented, the tests' own too. The Release tests stay at the Release level.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0 -g1 -fno-sanitize=all)
    target_compile_definitions(${target} PRIVATE VANTOR_ADDRESS_SANITIZER=1)
  elseif(CMAKE_BUILD_TYPE STREQUAL "Tsan")
    target_compile_options(${target} PRIVATE -O0 -g1)
  endif()
endfunction()
