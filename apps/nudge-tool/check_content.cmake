# Runs nudge-tool check over every JSON file below CONTENT (found when the test runs; passes
# when there is none yet). Called by CTest: cmake -DTOOL=... -DCONTENT=... -P check_content.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CONTENT}/*.json")
# Level solutions (levels/LEVEL.solution.json and LEVEL.solution.WAY.json) are checked as scripted
# input naming the place of their level in the game scene's list.
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(STATUS "no content files yet under ${CONTENT}")
  return()
endif()
execute_process(COMMAND "${TOOL}" --content "${CONTENT}" check ${files} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nudge-tool check found errors in the content files")
endif()
