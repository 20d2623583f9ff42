# The system libraries, grouped by purpose. Their packages are listed in packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)

pkg_check_modules(Lua REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(Protobuf REQUIRED IMPORTED_TARGET protobuf)
pkg_check_modules(Window REQUIRED IMPORTED_TARGET sdl2 glesv2)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 fontconfig)
pkg_check_modules(Media REQUIRED IMPORTED_TARGET libpng libjpeg openal vorbisfile)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Crypto REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(Archives REQUIRED IMPORTED_TARGET zlib libzip)
pkg_check_modules(Xml REQUIRED IMPORTED_TARGET pugixml)
