# The browser build's executable: fishgalley.js and .wasm, the content and the font
# packed into fishgalley.data, and the page of web/ beside them.
set(FG_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "the label font packed into the page (Chinese glyphs; package fonts-wqy-microhei)")
if(NOT EXISTS "${FG_WEB_FONT}")
  message(FATAL_ERROR "the font ${FG_WEB_FONT} is missing: apt-get install fonts-wqy-microhei, or set FG_WEB_FONT")
endif()

target_link_options(fishgalley PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${FG_WEB_FONT}@/fonts/ui.ttc")

# The packed content changes with the files: relink when any of them does.
file(GLOB_RECURSE FG_WEB_PACKED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET fishgalley APPEND PROPERTY LINK_DEPENDS ${FG_WEB_PACKED} ${FG_WEB_FONT})

file(GLOB FG_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FG_WEB_PAGE} ${CMAKE_BINARY_DIR}
  DEPENDS ${FG_WEB_PAGE}
  COMMENT "copying the page")
