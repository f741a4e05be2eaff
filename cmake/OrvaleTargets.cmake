# One static library per folder under src/. Each library sees only its own headers and
# those of the libraries it links, so an include that goes the wrong way does not compile:
# headers are reached as "folder/Header.h" through a per-folder include root in the build tree.

set(ORVALE_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/include")

function(orvale_expose_headers folder)
  set(root "${ORVALE_INCLUDE_ROOT}/${folder}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
endfunction()

# orvale_add_library(<folder> [DEPS lib...] [PRIVATE_DEPS lib...])
# Creates target orvale_<folder> from every .cpp in src/<folder>.
function(orvale_add_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.h")
  orvale_expose_headers(${folder})
  set(target orvale_${folder})
  if(NOT sources)
    # A folder whose code is still to come: keep the link rules in place.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${ORVALE_INCLUDE_ROOT}/${folder}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC "${ORVALE_INCLUDE_ROOT}/${folder}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# orvale_add_tests(<folder> LIBS lib... [GUI])
# One GoogleTest executable per folder from every .cpp in tests/<folder>.
function(orvale_add_tests folder)
  cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${target} PRIVATE
    ORVALE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ORVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ORVALE_SANITIZE)
    # The sanitized run looks for faults in the program's code, which the libraries hold; the
    # test files themselves are linked with the sanitizers' runtime but not instrumented, which
    # more than halves their compile time.
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
  set(env "")
  if(ARG_GUI)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  # The suites are listed when CTest starts, one CTest test per suite (see AddTestSuites.cmake).
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(TEST_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(TEST_TARGET ${target})
set(TEST_LABEL ${folder})
set(TEST_ENVIRONMENT \"${env}\")
include([==[${CMAKE_SOURCE_DIR}/cmake/AddTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
