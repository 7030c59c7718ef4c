# The manual pages, the metainfo and the changelog name the version by hand; this check keeps them in step with
# the project's version. Run as: cmake -DVERSION=x.y -DPACKAGING=<folder> -P CheckVersion.cmake
set(expected
    "verdalis.1|\"Verdalis ${VERSION}\""
    "verdalis-tool.1|\"Verdalis ${VERSION}\""
    "id.verdalis.Verdalis.metainfo.xml|<release version=\"${VERSION}\""
    "changelog|verdalis (${VERSION})")
set(failed FALSE)
foreach(entry IN LISTS expected)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} file)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 text)
    file(READ "${PACKAGING}/${file}" content)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${file} does not name version ${VERSION} (looked for: ${text})")
        set(failed TRUE)
    endif()
endforeach()
if(NOT failed)
    message(STATUS "every packaging file names version ${VERSION}")
endif()
