cmake_minimum_required(VERSION 3.25)
# Every C++ file of ours laid out as .clang-format says. Run with -DSOURCE_DIR=<the project's
# folder> -DCLANG_FORMAT=<the program>.
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Files not laid out as .clang-format says (clang-format -i fixes them):\n${said}")
endif()
