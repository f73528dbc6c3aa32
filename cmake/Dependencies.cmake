# Every library the project uses, as imported targets. All come from Debian's packages
# (scripts/install-deps.sh installs them).

find_package(PkgConfig REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets)
if(MIROVANE_BUILD_TOOLS)
    # The asset generator draws the icons from their SVG glyphs.
    find_package(Qt5 5.15 REQUIRED COMPONENTS Svg)
endif()
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(glfw3 3.3 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Poco REQUIRED COMPONENTS Foundation XML)
# Header-only: the trace logs' fixed-size record rings.
find_package(Boost 1.74 REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
# libzip through pkg-config: Debian's CMake package of libzip also imports its command-line
# tools (zipcmp, zipmerge, ziptool), which live in packages of their own that we do not need.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
add_library(libzip::zip ALIAS PkgConfig::LIBZIP)

find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library(FREEIMAGE_LIBRARY NAMES freeimage REQUIRED)
add_library(FreeImage::FreeImage UNKNOWN IMPORTED)
set_target_properties(FreeImage::FreeImage PROPERTIES
    IMPORTED_LOCATION "${FREEIMAGE_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${FREEIMAGE_INCLUDE_DIR}")

find_path(QUAZIP_INCLUDE_DIR quazip.h PATH_SUFFIXES quazip5 REQUIRED)
find_library(QUAZIP_LIBRARY NAMES quazip5 REQUIRED)
add_library(QuaZip::QuaZip UNKNOWN IMPORTED)
set_target_properties(QuaZip::QuaZip PROPERTIES
    IMPORTED_LOCATION "${QUAZIP_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QUAZIP_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "Qt5::Core;ZLIB::ZLIB")
