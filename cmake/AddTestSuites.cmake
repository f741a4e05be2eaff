# Runs when CTest reads the test list (not at build time): asks one GoogleTest executable for its
# tests and adds one CTest test per test suite, which runs that suite's tests in one process.
# A test per suite instead of per test case: starting a process (and, for the window tests, the
# window system) costs far more than most tests, so the suites run many times faster this way,
# while a failure still names its suite and the suites still run in parallel.
#
# Expects TEST_EXECUTABLE, TEST_TARGET, TEST_LABEL and TEST_ENVIRONMENT.
if(NOT EXISTS "${TEST_EXECUTABLE}")
  # Labelled like the suites it stands for, so that a run by label cannot pass over it.
  add_test("${TEST_TARGET}_NOT_BUILT" "${TEST_EXECUTABLE}")
  set_tests_properties("${TEST_TARGET}_NOT_BUILT" PROPERTIES LABELS "${TEST_LABEL}")
  return()
endif()
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listing_status)
if(NOT listing_status EQUAL 0)
  # A test that fails with the reason, rather than a suite that silently vanishes.
  add_test("${TEST_TARGET}_LISTING_FAILED" "${TEST_EXECUTABLE}" --gtest_list_tests)
  return()
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line starts at the first column and ends its name with a dot; a typed or
  # parameterized suite adds a comment after it. Test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    # Two folders may hold suites of one name: the folder keeps the test names apart.
    set(name "${TEST_LABEL}.${suite}")
    add_test("${name}" "${TEST_EXECUTABLE}" "--gtest_filter=${suite}.*" --gtest_brief=1)
    set_tests_properties("${name}" PROPERTIES LABELS "${TEST_LABEL}")
    if(TEST_ENVIRONMENT)
      set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}")
    endif()
  endif()
endforeach()
