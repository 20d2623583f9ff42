# Builds for 64-bit ARM with Debian's cross compiler, against the arm64 packages of packages-arm64.txt, and runs
# what it built under the user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# The arm64 packages that cannot be installed beside their amd64 versions, unpacked into the build folder.
set(unpacked ${CMAKE_BINARY_DIR}/unpacked/usr/lib)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${unpacked} -Wl,-rpath,${unpacked}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-L${unpacked} -Wl,-rpath,${unpacked}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
