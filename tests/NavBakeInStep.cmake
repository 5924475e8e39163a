# The navigation bake (content/nav/meshes.json) is what the unattended player
# builds from today's house: a run through every level, building each mesh
# afresh, writes the same file.
#   cmake -DBIN=busyhouse -DCONTENT=content -DWORK=dir -P NavBakeInStep.cmake
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env BUSYHOUSE_CONTENT=${CONTENT}
                        ${BIN} --headless --autoplay --bake-nav ${WORK}/meshes.json
                RESULT_VARIABLE played OUTPUT_VARIABLE lines)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the unattended player did not complete every level (exit ${played}):\n${lines}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/meshes.json ${CONTENT}/nav/meshes.json
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "content/nav/meshes.json is not what today's house and levels make: run scripts/bake-nav")
endif()
message(STATUS "the navigation bake is in step with the content")
