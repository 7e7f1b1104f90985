# Number text benchmark: our conversions against the C library's on the same inputs.
add_executable(bench_number_text number_text_bench.cpp)
target_link_libraries(bench_number_text PRIVATE calc benchmark::benchmark)
