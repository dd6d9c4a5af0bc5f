# The browser build's libraries, as scripts/web-deps.sh leaves them in FG_WEB_PREFIX, under
# the same target names the desktop build gets from its find modules, so the game's own
# targets link them unchanged.
set(FG_WEB_PREFIX "" CACHE PATH "install prefix of the web libraries (scripts/web-deps.sh)")
if(NOT EXISTS "${FG_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "FG_WEB_PREFIX (${FG_WEB_PREFIX}) holds no finished web libraries: run scripts/web.sh")
endif()

function(fg_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    set(file "${FG_WEB_PREFIX}/lib/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${target}: ${file} is missing; rebuild the web libraries (scripts/web.sh)")
    endif()
    list(APPEND libs "${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${FG_WEB_PREFIX}/include;${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
    INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

fg_web_library(nlohmann_json::nlohmann_json)
fg_web_library(glm::glm)
fg_web_library(fmt::fmt LIBS fmt)
fg_web_library(SQLite::SQLite3 LIBS sqlite3)
fg_web_library(pugixml::pugixml LIBS pugixml)
fg_web_library(box2d::box2d LIBS box2d)
fg_web_library(PCRE2 LIBS pcre2-8)
add_library(PkgConfig::PCRE2 ALIAS PCRE2)
# emscripten's own OpenAL on Web Audio.
fg_web_library(OpenAL::OpenAL OPTIONS -lopenal)
# The add-ons before SDL2 itself, freetype after SDL2_ttf: static libraries link in order.
fg_web_library(SDL2 INCLUDES "${FG_WEB_PREFIX}/include/SDL2" LIBS SDL2_ttf freetype SDL2_image SDL2)
add_library(PkgConfig::SDL2 ALIAS SDL2)
# stb_vorbis decodes the sounds (src/engine/audio_vorbis.cpp compiles it): the header alone,
# from Debian's libstb-dev as for the desktop, in a folder of its own.
if(NOT EXISTS /usr/include/stb/stb_vorbis.h)
  message(FATAL_ERROR "/usr/include/stb/stb_vorbis.h is missing: apt-get install libstb-dev")
endif()
file(COPY /usr/include/stb/stb_vorbis.h DESTINATION ${CMAKE_BINARY_DIR}/web-include/stb)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/web-include)
# No fontconfig in the browser: the page gives the preloaded font with --font.
fg_web_library(FONTCONFIG DEFINES FG_NO_FONTCONFIG)
add_library(PkgConfig::FONTCONFIG ALIAS FONTCONFIG)

# The game throws and catches (content errors, the store), and its routines resume each
# other through tail calls, which clang for wasm only makes with the tail-call feature.
# That rules out ASYNCIFY: the browser steps the frame loop instead (src/app/window_runner.cpp).
add_compile_options(-fexceptions -mtail-call)
# libc++ 13 keeps coroutines in std::experimental: web/compat/coroutine brings them in
# under <coroutine>, and clang 14 warns of that spelling in every coroutine.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
