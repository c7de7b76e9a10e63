# emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()
# sdl2_ttf's configure-time check results for the web build, written by scripts/web-libs --probe.
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
