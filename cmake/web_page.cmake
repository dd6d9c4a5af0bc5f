# The browser build's executable: fishgalley.js and .wasm, the content and the font
# packed into fishgalley.data, and the page of web/ beside them.
set(FG_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "the label font packed into the page (Chinese glyphs; package fonts-wqy-microhei)")
if(NOT EXISTS "${FG_WEB_FONT}")
  message(FATAL_ERROR "the font ${FG_WEB_FONT} is missing: apt-get install fonts-wqy-microhei, or set FG_WEB_FONT")
endif()

# The font goes out cut down to the characters of the content and the code (a twentieth
# of its size): scripts/web-font.py, with Debian's python3 and fontTools.
find_program(FG_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${FG_SYSTEM_PYTHON} -c "import fontTools" RESULT_VARIABLE FG_NO_FONTTOOLS OUTPUT_QUIET ERROR_QUIET)
if(NOT FG_SYSTEM_PYTHON OR FG_NO_FONTTOOLS)
  message(FATAL_ERROR "the font cannot be cut down without /usr/bin/python3 and fontTools: apt-get install python3-fonttools")
endif()
file(GLOB_RECURSE FG_WEB_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.xml
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(FG_WEB_UI_FONT ${CMAKE_BINARY_DIR}/font/ui.ttf)
add_custom_command(OUTPUT ${FG_WEB_UI_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${FG_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${FG_WEB_FONT} ${FG_WEB_UI_FONT}
          ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/src
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${FG_WEB_FONT} ${FG_WEB_TEXTS}
  COMMENT "cutting the font down to the game's characters")
add_custom_target(web_font DEPENDS ${FG_WEB_UI_FONT})
add_dependencies(fishgalley web_font)

target_link_options(fishgalley PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${FG_WEB_UI_FONT}@/fonts/ui.ttf")

# The packed content changes with the files: relink when any of them does.
file(GLOB_RECURSE FG_WEB_PACKED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET fishgalley APPEND PROPERTY LINK_DEPENDS ${FG_WEB_PACKED} ${FG_WEB_UI_FONT})

# The page (web/sw.js is a template: scripts/web-offline.mjs writes the build's own).
file(GLOB FG_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.png ${CMAKE_SOURCE_DIR}/web/*.webmanifest)
list(REMOVE_ITEM FG_WEB_PAGE ${CMAKE_SOURCE_DIR}/web/sw.js)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FG_WEB_PAGE} ${CMAKE_BINARY_DIR}
  DEPENDS ${FG_WEB_PAGE}
  COMMENT "copying the page")

# Last: the service worker that keeps this build, and each file packed as .br and .gz.
find_program(FG_NODE node REQUIRED)
add_custom_target(web_offline ALL
  COMMAND ${FG_NODE} ${CMAKE_SOURCE_DIR}/scripts/web-offline.mjs ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/web/sw.js
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-offline.mjs ${CMAKE_SOURCE_DIR}/web/sw.js
  COMMENT "the offline copy's service worker and the packed files")
add_dependencies(web_offline fishgalley web_page)
