# Shared build helpers: dependencies, warnings, sanitizers, libraries and tests.

macro(nudge_find_dependencies)
  find_package(Threads REQUIRED)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_image REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(SDL2_mixer REQUIRED)
  find_package(box2d REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(CLI11 REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(CURL REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
  if(NUDGE_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(NUDGE_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endmacro()

# Adds every immediate child folder of DIR that has a CMakeLists.txt, in name order.
function(nudge_add_subdirectories dir)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
    list(SORT children)
    foreach(child ${children})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
        add_subdirectory(${dir}/${child})
      endif()
    endforeach()
  else()
    add_subdirectory(${dir})
  endif()
endfunction()

# Warnings and sanitizers for one of our own targets.
function(nudge_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(NUDGE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TARGET nudge_web_precompiled AND NOT target STREQUAL nudge_web_precompiled)
    target_precompile_headers(${target} REUSE_FROM nudge_web_precompiled) # cmake/NudgeWeb.cmake
  endif()
endfunction()

# nudge_library(NAME SOURCES ... LIBS ...): a static library rooted at the project folder for includes.
function(nudge_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  nudge_target_options(${name})
  if(NUDGE_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
  # Its sources, for the check that every include is of a library it links
  # (nudge_write_library_links).
  set(files)
  foreach(src ${ARG_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    list(APPEND files ${rel})
  endforeach()
  string(REPLACE ";" "," files "${files}")
  set_property(GLOBAL APPEND PROPERTY NUDGE_LIBRARIES "${name}|${files}")
endfunction()

# Writes FILE with one line per library: NAME SOURCE,SOURCE... LINKED,LINKED... (its sources relative
# to the project, and what it links directly as the build resolves it). Called once every library
# exists.
function(nudge_write_library_links file)
  get_property(libraries GLOBAL PROPERTY NUDGE_LIBRARIES)
  set(content "")
  foreach(entry ${libraries})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 files)
    string(APPEND content "${name} ${files} $<JOIN:$<TARGET_PROPERTY:${name},LINK_LIBRARIES>,,>\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()

# nudge_test(NAME SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(nudge_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # Several people work in one tree: a test whose sources are still being written is skipped
  # with a warning locally, and is an error in CI.
  foreach(src ${ARG_SOURCES})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      if(DEFINED ENV{CI})
        message(FATAL_ERROR "${name}: missing source ${src}")
      endif()
      message(WARNING "${name}: skipped, missing source ${src}")
      return()
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  nudge_target_options(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE NUDGE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" NUDGE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# Every module that registers content types; nudge-tool links them whole
# (nudge_link_content_modules), and tests/game/core/registration_test.cpp holds the game's
# RegisterAllContentTypes to the types the tool knows.
set(NUDGE_CONTENT_MODULES nudge_physics nudge_render nudge_ui nudge_audio nudge_tween nudge_pool nudge_tools
    nudge_global_prefs nudge_game nudge_monetization)

function(nudge_link_content_modules target)
  set(modules)
  foreach(lib ${NUDGE_CONTENT_MODULES})
    if(TARGET ${lib})
      list(APPEND modules ${lib})
    endif()
  endforeach()
  nudge_link_whole_archive(${target} ${modules})
endfunction()
