orvale_add_fuzz_target(card SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/CardImportFuzz.cpp LIBS orvale_root MUTATIONS 5000)
