# Number text benchmark: our conversions against the C library's on the same inputs, and the
# extended type against the x87 unit.
add_executable(bench_number_text number_text_bench.cpp extended_bench.cpp)
target_link_libraries(bench_number_text PRIVATE calc benchmark::benchmark)
