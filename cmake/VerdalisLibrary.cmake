# One static library per subsystem folder, defined by that folder's CMakeLists.txt with its sources listed and
# with the libraries of the layers it stands on:
#   verdalis_library(<target> SOURCES <files...> LINKS <public links...> [PRIVATE_LINKS <private links...>])
# Every library sees the tree's root as its include folder ("search/WordIndex.h"). Each one is recorded, so that
# `verdalis_instrumented_copy` can build the same libraries again with other compile options.
function(verdalis_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS;PRIVATE_LINKS")
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
    set_property(GLOBAL APPEND PROPERTY VERDALIS_LIBRARIES ${target})
endfunction()

# Builds <target><suffix>: the same sources, definitions and links as the library <target>, each of its own
# libraries replaced by its copy with the same suffix, compiled with `options` (the fuzz targets' coverage and
# sanitizers). Returns nothing; a library copied once is not copied again.
function(verdalis_instrumented_copy target suffix options)
    if(TARGET ${target}${suffix})
        return()
    endif()
    get_property(ours GLOBAL PROPERTY VERDALIS_LIBRARIES)
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
    add_library(${target}${suffix} STATIC ${sources})
    target_include_directories(${target}${suffix} PUBLIC ${PROJECT_SOURCE_DIR})
    get_target_property(definitions ${target} INTERFACE_COMPILE_DEFINITIONS)
    if(definitions)
        target_compile_definitions(${target}${suffix} PUBLIC ${definitions})
    endif()
    target_compile_options(${target}${suffix} PRIVATE ${options})
    set_target_properties(${target}${suffix} PROPERTIES AUTOMOC ON AUTORCC ON)
    # Its private links too are passed on: the copy is linked only into the fuzz targets.
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
        if(link IN_LIST ours)
            verdalis_instrumented_copy(${link} ${suffix} "${options}")
            set(link ${link}${suffix})
        endif()
        target_link_libraries(${target}${suffix} PUBLIC ${link})
    endforeach()
endfunction()
