# The source tree is laid out by the repository's .clang-format: run as
# `cmake -DROOT=<tree> -DCLANG_FORMAT=<program> -P`. Lists every file that clang-format would change.
set(folders base catalogue search session viewer reference info collection app widgets tools tests benchmarks)
set(sources)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND sources ${found})
endforeach()
list(FILTER sources EXCLUDE REGEX "/data/")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
    RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${complaints}")
    list(REMOVE_DUPLICATES lines)
    list(JOIN lines "\n" listing)
    message(FATAL_ERROR "not laid out by .clang-format (run clang-format -i on them):\n${listing}")
endif()
message(STATUS "every source file is laid out by .clang-format")
