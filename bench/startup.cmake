# Start-up benchmark: the X-side probe and the two reference windows it compares our program
# with, a bare one and one with the same controls.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB_DAMAGE REQUIRED IMPORTED_TARGET xcb xcb-damage)

add_executable(bench_bare_window startup_bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE Qt6::Widgets)
add_executable(bench_same_controls startup_same_controls.cpp)
target_link_libraries(bench_same_controls PRIVATE Qt6::Widgets)

add_executable(bench_startup startup_main.cpp startup_watch.h startup_watch.cpp)
target_include_directories(bench_startup PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_startup PRIVATE PkgConfig::XCB_DAMAGE)
set_target_properties(bench_startup PROPERTIES AUTOMOC OFF)
