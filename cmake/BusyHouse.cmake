# Helpers shared by the CMake files of the tree.

# Most of a file's compile time goes to the headers it shares with its
# neighbours (the JSON library's templates above all, instantiated and
# optimised again in every file that reads scene values). A unity build
# compiles a batch of a folder's files as one unit, so that work is done once
# a batch: the first build takes about half the time. File-local names must
# then differ between the files of a library (a name of its own rather than
# `State` or `Parse` in an anonymous namespace). BH_UNITY=OFF compiles every
# file alone, which also shows a file that leans on an include of another.
option(BH_UNITY "Compile each library's files in batches" ON)
set(BH_UNITY_BATCH 8 CACHE STRING "Files compiled together in one unity batch")

# bh_unity(TARGET): TARGET's own files compile in batches when BH_UNITY is on.
function(bh_unity target)
  if(BH_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BH_UNITY_BATCH})
    # GCC takes the files of a batch for headers and warns of a test fixture
    # in a file's anonymous namespace as if a header defined it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# bh_folder_library(NAME DIR...): a static library of every .cpp in the folders.
function(bh_folder_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// nothing in this library yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${BH_WARNINGS})
  bh_unity(${name})
endfunction()

# Standard library and GLM headers that most files include, precompiled once
# for the runtime and shared by the game, app/ and the test programs (REUSE_FROM,
# as their compile flags match). The JSON library stays out: only the files
# that read or write scene values parse it. BH_PCH=OFF builds without.
option(BH_PCH "Precompile the common headers" ON)
# Through a precompiled header GCC 12 no longer hides its optimiser's
# -Wstringop-overflow, -Wstringop-overread and -Warray-bounds false positives
# inside <bits/char_traits.h> (the family of GCC bug 105329, as -Wrestrict in
# CMakeLists.txt); that compiler's optimised build leaves those checks out
# then. Other compilers and builds keep them.
if(BH_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND BH_WARNINGS $<$<CONFIG:Release>:-Wno-stringop-overflow> $<$<CONFIG:Release>:-Wno-stringop-overread>
       $<$<CONFIG:Release>:-Wno-array-bounds>)
endif()
set(BH_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <stdexcept>
  <string> <type_traits> <typeindex> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# bh_precompiled(TARGET): the target builds the shared header; REUSE TARGET2:
# TARGET uses the one TARGET2 builds.
function(bh_precompiled target)
  cmake_parse_arguments(P "" "REUSE" "" ${ARGN})
  if(NOT BH_PCH)
    return()
  endif()
  if(P_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${P_REUSE})
  else()
    target_precompile_headers(${target} PRIVATE ${BH_PCH_HEADERS})
  endif()
endfunction()
