# Sourced by the Windows CI steps: configures the Windows build tree with the mingw-w64 toolchain
# (again, where it already is: cheap), with GoogleTest built from Debian's sources.
#   configure_windows_tree DIR
configure_windows_tree() {
    cmake -S . -B "$1" -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
        -DMOTVELA_GTEST_SOURCE_DIR=/usr/src/googletest
}
