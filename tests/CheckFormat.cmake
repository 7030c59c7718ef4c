# The source tree is laid out by the repository's .clang-format, and every if, else, for and while has braces
# (clang-format 14 cannot add them): run as `cmake -DROOT=<tree> -DCLANG_FORMAT=<program> -P`. Lists every file
# that clang-format would change and every statement without braces.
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

# With the body never on the condition's line (.clang-format) and the opening brace on it, a statement without
# braces shows as a control line whose parentheses close at its end, or as an "else" alone on its line.
set(braceless)
foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ }]*(else|(else +)?(if|for|while) *\\(.*\\))[ ]*$")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "[^(]" "" opening "${line}")
        string(REGEX REPLACE "[^)]" "" closing "${line}")
        string(LENGTH "${opening}" opened)
        string(LENGTH "${closing}" closed)
        if(opened EQUAL closed AND NOT line MATCHES "^ *} *while") # not the end of a do-while
            file(RELATIVE_PATH name "${ROOT}" "${source}")
            string(STRIP "${line}" line)
            string(REPLACE ";" "," line "${line}") # a list separator in CMake
            list(APPEND braceless "${name}: ${line}")
        endif()
    endforeach()
endforeach()
if(braceless)
    list(JOIN braceless "\n" listing)
    message(FATAL_ERROR "statements without braces:\n${listing}")
endif()
message(STATUS "every source file is laid out by .clang-format, every statement has its braces")
