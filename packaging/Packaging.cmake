# The installed tree and the .deb made from it.
#
# The install prefix is the root of the tree: with the default prefix "/" (and in the .deb) the program lives in
# its installation folder /opt/verdalis/ beside its settings file, catalogue and documents, and /usr/bin,
# /usr/share/applications, /usr/share/icons/hicolor and /usr/share/metainfo make it a desktop program.
# `cmake --install build --prefix /tmp/root` lays out the same tree under /tmp/root (/tmp/root/usr/bin,
# /tmp/root/opt/verdalis), whose links and settings file point inside /tmp/root.
#
# A new installation folder gets the sample installation that `verdalis-tool sample` writes (invented regulations
# and dictionaries), so that the program starts on something; data keepers replace it with their own data.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Root of the installed tree (/usr/bin, /opt/verdalis)" FORCE)
endif()

set(VERDALIS_INSTALL_FOLDER opt/verdalis)
set(VERDALIS_SAMPLE_FOLDER usr/share/verdalis/sample)
set(VERDALIS_APP_ID id.verdalis.Verdalis)
set(VERDALIS_ICON_SIZES 16 22 24 32 48 64 128 256)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

# The sample installation is part of the tree as /usr/share/verdalis/sample/, its settings file naming the
# databases in the installation folder. It is copied into the installation folder only when that folder has no
# settings file yet: by the .deb's postinst on the first installation, and by `cmake --install` itself. An
# upgrade or a second install never replaces a catalogue or a settings file the data keepers have put there.
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    string(REGEX REPLACE \"/+\" \"/\" sample \"\${root}/${VERDALIS_SAMPLE_FOLDER}\")
    string(REGEX REPLACE \"/+\" \"/\" folder \"\${root}/${VERDALIS_INSTALL_FOLDER}\")
    string(REGEX REPLACE \"/+\" \"/\" installed \"\${CMAKE_INSTALL_PREFIX}/${VERDALIS_INSTALL_FOLDER}/\")
    message(STATUS \"Sample installation: \${sample}\")
    execute_process(COMMAND \"$<TARGET_FILE:verdalis-tool>\" sample \"\${sample}\" --force
                    RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR \"verdalis-tool sample \${sample} failed: \${result}\")
    endif()
    file(READ \"\${sample}/pengaturan.mil\" settings)
    string(REGEX MATCH \"^[^\\r\\n]*/Database/\" written \"\${settings}\")
    string(REPLACE \"/Database/\" \"/\" written \"\${written}\")
    string(REPLACE \"\${written}\" \"\${installed}\" settings \"\${settings}\")
    # CMake reads lines without their CR; the settings file keeps its CR LF.
    file(CONFIGURE OUTPUT \"\${sample}/pengaturan.mil\" CONTENT \"\${settings}\" @ONLY NEWLINE_STYLE CRLF)
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\" AND NOT EXISTS \"\${folder}/pengaturan.mil\")
        message(STATUS \"Copying the sample installation into \${folder}\")
        file(MAKE_DIRECTORY \"\${folder}\")
        file(COPY \"\${sample}/\" DESTINATION \"\${folder}\")
    elseif(\"\$ENV{DESTDIR}\" STREQUAL \"\")
        message(STATUS \"Kept the installation in \${folder}: it has a settings file\")
    endif()
")

install(TARGETS verdalis verdalis-tool RUNTIME DESTINATION ${VERDALIS_INSTALL_FOLDER})

# verdalis and verdalis-tool on the PATH: links into the installation folder, where each finds its settings file
# (the program reads it from beside its own executable, links resolved).
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${root}/usr/bin\")
    foreach(program verdalis verdalis-tool)
        string(REGEX REPLACE \"/+\" \"/\" target \"\${CMAKE_INSTALL_PREFIX}/${VERDALIS_INSTALL_FOLDER}/\${program}\")
        string(REGEX REPLACE \"/+\" \"/\" link \"\${root}/usr/bin/\${program}\")
        file(REMOVE \"\${link}\")
        file(CREATE_LINK \"\${target}\" \"\${link}\" SYMBOLIC)
    endforeach()
")

install(FILES ${packaging}/${VERDALIS_APP_ID}.desktop DESTINATION usr/share/applications)
install(FILES ${packaging}/${VERDALIS_APP_ID}.metainfo.xml DESTINATION usr/share/metainfo)
install(FILES ${packaging}/icons/${VERDALIS_APP_ID}.svg DESTINATION usr/share/icons/hicolor/scalable/apps)
foreach(size IN LISTS VERDALIS_ICON_SIZES)
    install(FILES ${packaging}/icons/${size}x${size}/${VERDALIS_APP_ID}.png
            DESTINATION usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()

# What Debian asks of every package: copyright, a compressed changelog and manual pages; the one lintian override
# is the installation folder in /opt.
install(FILES ${packaging}/copyright DESTINATION usr/share/doc/verdalis)
install(FILES ${packaging}/lintian-overrides DESTINATION usr/share/lintian/overrides RENAME verdalis)
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${root}/usr/share/doc/verdalis\" \"\${root}/usr/share/man/man1\")
    foreach(pair \"changelog;usr/share/doc/verdalis/changelog.gz\" \"verdalis.1;usr/share/man/man1/verdalis.1.gz\"
                 \"verdalis-tool.1;usr/share/man/man1/verdalis-tool.1.gz\")
        list(GET pair 0 source)
        list(GET pair 1 target)
        execute_process(COMMAND gzip -9nc \"${packaging}/\${source}\" OUTPUT_FILE \"\${root}/\${target}\"
                        RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR \"gzip \${source} failed\")
        endif()
    endforeach()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verdalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tim Verdalis")
set(CPACK_PACKAGE_CONTACT "Tim Verdalis <tim@verdalis.id>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search and read the regulations of the Indonesian forestry field")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tim Verdalis <tim@verdalis.id>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary first, as the synopsis; this is the extended description after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Verdalis finds a word or a sentence in the whole collection of
Indonesian forestry regulations, shows the regulation with every hit
highlighted, exports or prints it, and looks terms up in the forester and
government dictionaries. The program and a sample installation live in
/opt/verdalis; verdalis-tool prepares the data and carries Access databases
of earlier installations over.")
# The libraries come from the executables; the SQLite driver, the window system plugins and the fonts the
# windows name are loaded at run time and so are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/postinst)
include(CPack)

# The desktop entry and the metainfo pass the validators desktop programs are held to (scripts/setup.sh installs
# them); the .deb builds and passes lintian (scripts/package.sh, run here as a test).
add_test(NAME packaging_desktop_entry COMMAND desktop-file-validate ${packaging}/${VERDALIS_APP_ID}.desktop)
add_test(NAME packaging_metainfo COMMAND appstreamcli validate --no-net ${packaging}/${VERDALIS_APP_ID}.metainfo.xml)
add_test(NAME packaging_version COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DPACKAGING=${packaging}
                                          -P ${packaging}/CheckVersion.cmake)
add_test(NAME packaging_deb COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(packaging_deb PROPERTIES TIMEOUT 900)
