orvale_add_fuzz_target(document SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/DocumentReaderFuzz.cpp LIBS orvale_core)
