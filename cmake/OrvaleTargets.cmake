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
  orvale_unity_batches(${target} "${CMAKE_SOURCE_DIR}/src/${folder}" ${ORVALE_UNITY_SKIP_${target}})
endfunction()

# Build cost. Most of a window or test file's compile time goes into the Qt and GoogleTest headers
# it includes, the same few hundred thousand lines for every file: those targets precompile the
# headers once per target.
#
# A plain configure compiles every file on its own: the developer's build, where an edit rebuilds
# one file, a missing include shows, and the compile database holds every file with its own flags.
# The test command (scripts/test.sh, and so CI) and the main job configure with
# -DORVALE_UNITY_BUILD=ON, which compiles the files of each library and test program in batches
# (a unity build): the project's own headers are read and the standard library's templates
# instantiated once per batch instead of once per file. A file that shares a file-local name with
# another file of its target stays out of the batches (UnityExclusions.cmake says which name).
option(ORVALE_PRECOMPILED_HEADERS "Precompile the Qt and GoogleTest headers of window and test targets" ON)
option(ORVALE_UNITY_BUILD "Compile the files of each target in batches (faster clean builds)" OFF)
set(ORVALE_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build")
include(UnityExclusions)

# orvale_unity_batches(<target> <folder> [file...]): batches for the target's files; the files named
# (within folder) compile on their own. Called from the directory that made the target, as the
# property belongs to the source file there.
function(orvale_unity_batches target folder)
  if(NOT ORVALE_UNITY_BUILD OR target IN_LIST ORVALE_UNITY_UNBATCHED)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVALE_UNITY_BATCH_SIZE})
  if(target IN_LIST ORVALE_UNITY_QUIET_SUBOBJECT_LINKAGE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set(alone ${ARGN})
  if(alone)
    list(TRANSFORM alone PREPEND "${folder}/")
    set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

set(ORVALE_PCH_STD <algorithm> <functional> <map> <memory> <string> <vector>)
set(ORVALE_PCH_QT <QAbstractButton> <QApplication> <QColor> <QComboBox> <QDialog> <QFont>
    <QFontMetrics> <QImage> <QKeyEvent> <QLineEdit> <QListWidget> <QMouseEvent> <QPainter>
    <QPixmap> <QString> <QWidget>)
set(ORVALE_PCH_GTEST <gmock/gmock.h> <gtest/gtest.h>)

# A compiler cache can keep files built with a precompiled header only when told to overlook
# what such a header cannot tell it (the macros and time stamps inside it).
function(orvale_cache_with_pch target)
  if(ORVALE_CCACHE AND CMAKE_CXX_COMPILER_LAUNCHER STREQUAL ORVALE_CCACHE)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND}" -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "${ORVALE_CCACHE}")
  endif()
endfunction()

# orvale_build_cheaply(<target> [QT] [GTEST] [UNITY])
function(orvale_build_cheaply target)
  cmake_parse_arguments(ARG "QT;GTEST;UNITY" "" "" ${ARGN})
  if(ORVALE_PRECOMPILED_HEADERS AND (ARG_QT OR ARG_GTEST))
    set(headers ${ORVALE_PCH_STD})
    if(ARG_QT)
      list(APPEND headers ${ORVALE_PCH_QT})
    endif()
    if(ARG_GTEST)
      list(APPEND headers ${ORVALE_PCH_GTEST})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    orvale_cache_with_pch(${target})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # Through a precompiled header GCC no longer treats the standard library's inlined string
      # copies as system code and reports them as out of bounds, overflowing or over-reading, in
      # files that compile without a word otherwise; the engine's libraries keep these warnings.
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
  endif()
  if(ARG_UNITY)
    orvale_unity_batches(${target} "")
  endif()
endfunction()

# orvale_add_tests(<folder> LIBS lib... [GUI] [UNITY] [NAME name] [ONLY file...] [EXCEPT file...])
# One GoogleTest executable per folder from every .cpp in tests/<folder>, test_<folder>. A folder
# whose tests reach above its layer splits them off: NAME names the second program, ONLY lists
# its files (names within the folder), EXCEPT keeps them out of the first. Both carry the folder's
# label.
function(orvale_add_tests folder)
  cmake_parse_arguments(ARG "GUI;UNITY" "NAME" "LIBS;ONLY;EXCEPT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(ARG_ONLY)
    list(TRANSFORM ARG_ONLY PREPEND "${CMAKE_SOURCE_DIR}/tests/${folder}/" OUTPUT_VARIABLE sources)
  endif()
  if(ARG_EXCEPT)
    list(TRANSFORM ARG_EXCEPT PREPEND "${CMAKE_SOURCE_DIR}/tests/${folder}/")
    list(REMOVE_ITEM sources ${ARG_EXCEPT})
  endif()
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  if(ARG_NAME)
    set(target ${ARG_NAME})
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${target} PRIVATE
    ORVALE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ORVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(cheaply GTEST)
  if(ARG_GUI)
    list(APPEND cheaply QT)
  endif()
  orvale_build_cheaply(${target} ${cheaply})
  orvale_unity_batches(${target} "${CMAKE_SOURCE_DIR}/tests/${folder}" ${ORVALE_UNITY_SKIP_tests_${folder}})
  get_target_property(batched ${target} UNITY_BUILD)
  if(batched AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A test fixture in a file's anonymous namespace is the base of that file's test classes,
    # which GCC lets pass in the file it compiles but reports once the file is part of a batch.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  # The shared fixtures the folders' CMake list adds later build on their own in every program.
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
  if(support)
    set_source_files_properties(${support} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(NOT ORVALE_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    # The code under test is in the libraries, which keep -O2; the test files themselves run in no
    # time at -O1 and compile in about two thirds of the time. The IEEE arithmetic is the same at
    # every level (no contraction, no fast-math), so the expected values do not move.
    target_compile_options(${target} PRIVATE -O1)
  endif()
  if(ORVALE_SANITIZE)
    # The sanitized run looks for faults in the program's code, which the libraries hold; the
    # test files themselves are linked with the sanitizers' runtime but not instrumented, which
    # more than halves their compile time.
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
    # So uninstrumented, a test file cannot see the sanitizers' own macros: this one tells it that
    # the code under test runs with them (a test of address-space limits or of an allocation the
    # sanitizer refuses itself steps aside).
    target_compile_definitions(${target} PRIVATE ORVALE_SANITIZED=1)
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
