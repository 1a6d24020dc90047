cmake_minimum_required(VERSION 3.25)
# Every C++ file of ours laid out as .clang-format says. Run with -DSOURCE_DIR=<the project's
# folder> -DCLANG_FORMAT=<the program>. Our files are the ones git keeps (or will: new ones
# not yet added count too); without git, every one under the folder but in build trees.
find_package(Git QUIET)
set(files "")
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" ls-files --cached --others --exclude-standard -- "*.cpp" "*.h"
    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(status EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
    list(FILTER files EXCLUDE REGEX "^$")
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
  file(GLOB_RECURSE caches RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/CMakeCache.txt")
  foreach(cache ${caches})
    get_filename_component(tree "${cache}" DIRECTORY)
    list(FILTER files EXCLUDE REGEX "^${tree}/")
  endforeach()
endif()
# Files of ours that git lists but a checkout does not have (deleted, not yet committed).
set(present "")
foreach(file ${files})
  if(EXISTS "${SOURCE_DIR}/${file}")
    list(APPEND present "${file}")
  endif()
endforeach()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${present}
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Files not laid out as .clang-format says (clang-format -i mends them):\n${said}")
endif()
