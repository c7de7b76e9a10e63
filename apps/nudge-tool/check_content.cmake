# Runs nudge-tool check over every JSON file below CONTENT (found when the test runs; passes
# when there is none yet). Called by CTest: cmake -DTOOL=... -DCONTENT=... -P check_content.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CONTENT}/*.json")
# Level solutions (levels/*.solution.json) are checked as scripted input naming a listed level.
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
