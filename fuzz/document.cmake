orvale_add_fuzz_target(document SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/DocumentReaderFuzz.cpp LIBS orvale_core)

if(ORVALE_BUILD_TESTS)
  # The attacks among the document seeds are refused, whatever the reader's limits become.
  set(hostile_documents
      deep-nesting.orv entity-bomb.orv external-entity.orv huge-size.orv huge-size-overflow.orv
      many-oversized-containers.orv reference-loop.orv reference-unknown.orv
      reference-wrong-class.orv plain-huge-string.txt non-finite-real.orv legacy-non-finite-real.orv
      overflowing-real.orv duplicate-identifier.orv
      duplicate-identifier-model.orv)
  list(TRANSFORM hostile_documents PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/corpus/document/")
  add_executable(fuzz_document_refusals ${CMAKE_CURRENT_SOURCE_DIR}/DocumentReaderFuzz.cpp
                 ${CMAKE_CURRENT_SOURCE_DIR}/RefusalRunner.cpp)
  target_link_libraries(fuzz_document_refusals PRIVATE orvale_core)
  target_include_directories(fuzz_document_refusals PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  add_test(NAME fuzz_document_refusals COMMAND fuzz_document_refusals ${hostile_documents})
  set_tests_properties(fuzz_document_refusals PROPERTIES LABELS fuzz)
  add_dependencies(fuzz_seed_runners fuzz_document_refusals)
endif()
