# The web build's two programs from the one set of game libraries:
#   node/busyhouse.js  the command line under node (tests, scenario scripts,
#                      the content check, the unattended demo), real files;
#   busyhouse.html     the page: .js, .wasm and .data with the content and
#                      the UI font, progress kept in the browser's storage.
target_link_options(busyhouse PRIVATE ${BH_WEB_NODE_LINK})
set_target_properties(busyhouse PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node)

set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_executable(busyhouse_page ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_compile_options(busyhouse_page PRIVATE ${BH_WARNINGS})
target_link_libraries(busyhouse_page PRIVATE bh_app)
target_link_options(busyhouse_page PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -lidbfs.js -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page-storage.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
set_target_properties(busyhouse_page PROPERTIES OUTPUT_NAME busyhouse SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                      LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/shell.html;${PROJECT_SOURCE_DIR}/web/page-storage.js")
# The packaged content is read at link time: a changed scene file makes a new page.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET busyhouse_page APPEND PROPERTY LINK_DEPENDS ${web_content})
