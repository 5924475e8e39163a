# The web build's libraries, under the names the native build finds them by,
# so src/ and tests/ describe their targets once for both. Everything comes
# from the folder that scripts/install-web-deps fills (BH_WEB_DEPS): Debian's
# sources of SDL2, Bullet, Dear ImGui and Recast/Detour built with emscripten,
# and an include folder with only the header libraries (nlohmann-json, GLM,
# stb, GoogleTest), so the system's /usr/include is never searched.

if(NOT BH_WEB_DEPS)
  if(DEFINED ENV{BUSYHOUSE_WEB_DEPS})
    set(BH_WEB_DEPS "$ENV{BUSYHOUSE_WEB_DEPS}")
  else()
    set(BH_WEB_DEPS "$ENV{HOME}/.cache/busyhouse-web")
  endif()
endif()
set(BH_WEB_DEPS "${BH_WEB_DEPS}" CACHE PATH "Folder of the web build's libraries (scripts/install-web-deps)")
set(web_prefix ${BH_WEB_DEPS}/prefix)
set(web_include ${BH_WEB_DEPS}/include)
if(NOT EXISTS ${web_prefix}/lib/libSDL2.a OR NOT EXISTS ${web_include}/nlohmann)
  message(FATAL_ERROR "The web libraries are missing from ${BH_WEB_DEPS}: run scripts/install-web-deps")
endif()

# The game uses exceptions (content errors are caught per step); the browser's
# C++ library needs them switched on at compile and at link time. The web
# toolchain's coroutine header comes from web/include (see the header there).
# USE_SDL=0: the toolchain's own old SDL headers stay out of the way of SDL2's.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
list(APPEND BH_WARNINGS -Wno-deprecated-experimental-coroutine)

function(bh_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(L_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${L_INCLUDES}")
  endif()
  set(libs)
  foreach(l IN LISTS L_LIBS)
    list(APPEND libs ${web_prefix}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${L_LINK}"
                                           INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

bh_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
bh_web_library(PkgConfig::SDL2 INCLUDES ${web_prefix}/include/SDL2 LIBS SDL2)
bh_web_library(PkgConfig::BULLET INCLUDES ${web_prefix}/include/bullet
               LIBS BulletDynamics BulletCollision LinearMath)
bh_web_library(PkgConfig::OPENAL LINK -lopenal)
bh_web_library(PkgConfig::IMGUI INCLUDES ${web_prefix}/include/imgui LIBS imgui DEFINES IMGUI_IMPL_OPENGL_ES3)
bh_web_library(OpenGL::GL LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# Recast and Detour: Debian's source files of them cannot be fetched here, so
# the web build goes without the navigation mesh (platform/nav/NavMeshAbsent.cpp).
add_compile_definitions(BH_NO_NAVIGATION=1)
set(RECAST_LIBRARY "")
set(DETOUR_LIBRARY "")
include_directories(SYSTEM ${web_include})

# GoogleTest from Debian's sources (googletest), compiled here for the web.
set(gtest_src /usr/src/googletest)
add_library(bh_web_gtest STATIC ${gtest_src}/googletest/src/gtest-all.cc ${gtest_src}/googlemock/src/gmock-all.cc)
target_include_directories(bh_web_gtest SYSTEM PUBLIC ${gtest_src}/googletest/include ${gtest_src}/googlemock/include)
target_include_directories(bh_web_gtest PRIVATE ${gtest_src}/googletest ${gtest_src}/googlemock)
add_library(bh_web_gtest_main STATIC ${gtest_src}/googletest/src/gtest_main.cc)
target_link_libraries(bh_web_gtest_main PUBLIC bh_web_gtest)
add_library(GTest::gtest ALIAS bh_web_gtest)
add_library(GTest::gmock ALIAS bh_web_gtest)
add_library(GTest::gtest_main ALIAS bh_web_gtest_main)

# Programs run by node (the tests, the scenario scripts, the content check)
# see the real file system and the process's environment; the page gets its
# files packaged and keeps progress in the browser's storage.
# They link at -O1: the code is already optimised when compiled, and the
# whole-module passes of a higher level cost about 40 s a link for little.
set(BH_WEB_NODE_LINK -O1 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
    --pre-js=${PROJECT_SOURCE_DIR}/web/node-env.js)
# node's own fetch cannot read the .wasm beside the script: the loader reads the file.
find_program(BH_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BH_NODE} --no-experimental-fetch)
