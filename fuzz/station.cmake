orvale_add_fuzz_target(station SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/StationFuzz.cpp LIBS orvale_units orvale_core)
