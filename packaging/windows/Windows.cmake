# The Windows installation: one folder that runs from anywhere, with the program, its console twin,
# the plan window's library and what they need of Qt and of the compiler's runtime, and nothing
# more. packaging/windows/package.sh packs it as a zip and as an installer (NSIS). Included by
# packaging/CMakeLists.txt, whose copyright file goes in as LICENSE.txt.

# Qt's own libraries and plugins, from the Qt the program was built with.
get_target_property(vorek_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT vorek_qt_core_dll)
    get_target_property(vorek_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(vorek_qt_bin ${vorek_qt_core_dll} DIRECTORY)
get_filename_component(vorek_qt_prefix ${vorek_qt_bin} DIRECTORY)

# The programs, the plan window's library, and the libraries they load (InstallRuntime.cmake):
# Qt's and the compiler's runtime, as their import tables name them, found in Qt's folder and
# MinGW's; the system's own libraries stay out.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE vorek_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(vorek_gcc_dir ${vorek_libgcc} DIRECTORY)
install(TARGETS vorek vorek-cli vorek_core vorek_plan_window RUNTIME DESTINATION . LIBRARY DESTINATION .)
# The Windows platform and its native look. No image format plugin: the program reads only the
# PNG pictures of its guide, which Qt reads itself.
install(FILES ${vorek_qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${vorek_qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
find_program(VOREK_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
install(CODE "
    set(VOREK_OBJDUMP [[${VOREK_OBJDUMP}]])
    set(VOREK_RUNTIME_DIRS [[${vorek_qt_bin};${vorek_gcc_dir};/usr/x86_64-w64-mingw32/lib]])
    set(VOREK_RUNTIME_ROOTS vorek.exe vorek-cli.exe $<TARGET_FILE_NAME:vorek_plan_window>
                            platforms/qwindows.dll styles/qwindowsvistastyle.dll)")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallRuntime.cmake)

# Qt's own texts in Russian (standard buttons, context menus, the print dialog), from Debian's
# qt6-translations-l10n, which serve on every platform. Qt finds them in translations/ beside the
# program.
set(VOREK_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "The folder of qtbase_ru.qm (Debian: qt6-translations-l10n)")
if(EXISTS ${VOREK_QT_TRANSLATIONS}/qtbase_ru.qm)
    install(FILES ${VOREK_QT_TRANSLATIONS}/qtbase_ru.qm DESTINATION translations)
else()
    message(WARNING "No qtbase_ru.qm in ${VOREK_QT_TRANSLATIONS} (Debian: qt6-translations-l10n): "
            "Qt's own dialogs will speak English")
endif()

# The licenses of what travels with the program: those that packaging/windows/build-qt.sh gathered
# beside Qt (Qt's, the libraries inside it, libxlsxwriter's, zlib's), and the compiler's runtime's.
install(DIRECTORY ${vorek_qt_prefix}/licenses/ DESTINATION licenses)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY.txt DESTINATION licenses)
foreach(package gcc-mingw-w64-base mingw-w64-common)
    if(EXISTS /usr/share/doc/${package}/copyright)
        install(FILES /usr/share/doc/${package}/copyright DESTINATION licenses
                RENAME ${package}.txt)
    endif()
endforeach()

# Stripped, the libraries lose nine tenths of their size; the compiler's runtime and Qt come
# unstripped from their builds.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE vorek_binaries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
                                         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\")
        foreach(binary \${vorek_binaries})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")
