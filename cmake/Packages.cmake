# The libraries of Debian's archive that the build and the tests link (scripts/setup.sh installs
# them), each probed once here: the imported targets PkgConfig::NAME, seen by every directory.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET GLOBAL fontconfig)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET GLOBAL zlib)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET GLOBAL libcrypto)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET GLOBAL uuid)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET GLOBAL libxml-2.0)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
# GL contexts: EGL off-screen (headless), GLX on X11 windows.
pkg_check_modules(GL REQUIRED IMPORTED_TARGET GLOBAL egl gl glu)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11)
# The tests press and type through the X server.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET GLOBAL xtst)
