orvale_add_fuzz_target(model SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/ModelDocumentFuzz.cpp LIBS orvale_root)
