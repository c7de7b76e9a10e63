# The page build (emscripten): libraries from the prefix scripts/web-libs made (CMAKE_PREFIX_PATH),
# the targets the desktop build gets from find_package, and the page's compile options.
# Configure with scripts/web, which passes the prefix and the page's asset folder.

set(NUDGE_WEB_ASSETS "" CACHE PATH "Folder of the page's packaged files (content, fonts), made by scripts/web")

find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(PNG REQUIRED) # FreeType draws the colour emoji through libpng
if(NOT TARGET JPEG::JPEG)
  # SDL2_image decodes JPEG with its bundled stb_image, yet its exported configuration asks for libjpeg.
  add_library(JPEG::JPEG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)

# The desktop's target names over the static libraries.
foreach(pair "SDL2::SDL2=SDL2::SDL2-static" "SDL2_image::SDL2_image=SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static" "SDL2_mixer::SDL2_mixer=SDL2_mixer::SDL2_mixer-static")
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 real)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${real})
  endif()
endforeach()
set_property(TARGET SDL2_ttf::SDL2_ttf APPEND PROPERTY INTERFACE_LINK_LIBRARIES PNG::PNG)
foreach(name nlohmann_json::nlohmann_json CLI11::CLI11)
  # Header-only: scripts/web-libs copies Debian's headers into the prefix.
  add_library(${name} INTERFACE IMPORTED)
endforeach()
find_path(NUDGE_WEB_HEADERS nlohmann/json.hpp REQUIRED)
set_target_properties(nlohmann_json::nlohmann_json CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${NUDGE_WEB_HEADERS})

# Exceptions are off by default in emscripten; the JSON reader and our error paths need them: the
# WebAssembly ones (the JavaScript kind routes every call that may unwind through JavaScript). The
# library's experimental coroutine header is the one there is (engine/core/coroutine.h).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The page's sources spend most of their compile time reading the same standard, JSON and SDL
# headers: they are parsed once, into a precompiled header every target of ours uses
# (nudge_target_options). Sources still include what they use: the desktop build has no such header.
option(NUDGE_WEB_PRECOMPILED "Precompile the headers most of the page's sources include" ON)
if(NUDGE_WEB_PRECOMPILED)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web_precompiled.cpp CONTENT "")
  add_library(nudge_web_precompiled OBJECT ${CMAKE_BINARY_DIR}/web_precompiled.cpp)
  target_link_libraries(nudge_web_precompiled PRIVATE SDL2::SDL2 nlohmann_json::nlohmann_json)
  target_precompile_headers(nudge_web_precompiled PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web_precompiled.h)
  nudge_target_options(nudge_web_precompiled)
  # Without its build time inside, ccache can cache the sources that use it (scripts/web).
  target_compile_options(nudge_web_precompiled PRIVATE -Xclang -fno-pch-timestamp)
endif()
