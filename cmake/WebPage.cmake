# The web build's two programs from the one set of game libraries:
#   node/busyhouse.js  the command line under node (tests, scenario scripts,
#                      the content check, the unattended demo), real files;
#   busyhouse.html     the page (web/busyhouse.html): it loads busyhouse.js,
#                      .wasm and .data (the content and the UI font) with one
#                      progress bar, keeps progress in the browser's storage,
#                      and with its service worker, manifest and icons can be
#                      installed and played offline. Every file has .gz and .br
#                      copies beside it for `make serve-web`.
target_link_options(busyhouse PRIVATE ${BH_WEB_NODE_LINK})
set_target_properties(busyhouse PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node)

# The UI font cut down to the characters the game shows (about a tenth of it).
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(page_font ${PROJECT_BINARY_DIR}/page-font/DejaVuSans.ttf)
find_program(BH_PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${page_font}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/font-characters.py ${PROJECT_SOURCE_DIR}/content
          > ${PROJECT_BINARY_DIR}/page-font/characters.txt
  COMMAND ${BH_PYFTSUBSET} ${font} --text-file=${PROJECT_BINARY_DIR}/page-font/characters.txt
          --output-file=${page_font} --layout-features=kern --no-hinting --desubroutinize
  DEPENDS ${font} ${PROJECT_SOURCE_DIR}/web/font-characters.py ${web_content}
  COMMENT "Cutting the UI font down to the game's characters")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/page-font)
add_custom_target(busyhouse_page_font DEPENDS ${page_font})

add_executable(busyhouse_page ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
add_dependencies(busyhouse_page busyhouse_page_font)
target_compile_options(busyhouse_page PRIVATE ${BH_WARNINGS})
target_link_libraries(busyhouse_page PRIVATE bh_app)
# Only what the game reads goes into .data: the scene files, not the notes
# for its developers (content/LEVELS.md and the like).
target_link_options(busyhouse_page PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall
  # The game draws with WebGL 2 itself and asks for no extension: switching
  # them all on costs the start a long moment.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # The page's hooks (src/app/window/PageHooks.cpp): nothing in the game
  # calls them, so only naming them keeps them in the link.
  -sEXPORTED_FUNCTIONS=_main,_busyhouse_scene,_busyhouse_pref,_busyhouse_ui_rect,_busyhouse_ui_width,_busyhouse_ui_buttons,_busyhouse_ui_texts,_busyhouse_touch_controls,_busyhouse_clock,_busyhouse_position,_busyhouse_ad_close
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page-storage.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/page-library.js"
  "SHELL:--exclude-file *.md"
  # The unattended player's navigation meshes: the page has no navigation.
  "SHELL:--exclude-file */content/nav/*"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${page_font}@${font}")
set_target_properties(busyhouse_page PROPERTIES OUTPUT_NAME busyhouse SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                      LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/page-storage.js;${PROJECT_SOURCE_DIR}/web/page-library.js;${page_font}")
# The packaged content is read at link time: a changed scene file makes a new page.
set_property(TARGET busyhouse_page APPEND PROPERTY LINK_DEPENDS ${web_content})

# The page around the game, its worker, manifest, icons and compressed copies.
set(page_sources busyhouse.html service-worker.js busyhouse.webmanifest icon.svg finish-page.mjs)
list(TRANSFORM page_sources PREPEND ${PROJECT_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/busyhouse.html ${PROJECT_BINARY_DIR}/service-worker.js
  COMMAND ${BH_NODE} ${PROJECT_SOURCE_DIR}/web/finish-page.mjs ${PROJECT_SOURCE_DIR}/web ${PROJECT_BINARY_DIR}
  DEPENDS busyhouse_page ${page_sources}
  COMMENT "Finishing the page: sizes, service worker, icons, compressed copies")
add_custom_target(busyhouse_page_files ALL DEPENDS ${PROJECT_BINARY_DIR}/busyhouse.html)
