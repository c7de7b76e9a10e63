# emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()
# libpng's configure-time check results for the web build, written by scripts/web-libs --probe.
set(HAVE_LD_VERSION_SCRIPT "1" CACHE INTERNAL "")
