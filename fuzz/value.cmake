orvale_add_fuzz_target(value SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/ValueParserFuzz.cpp LIBS orvale_units orvale_core)
