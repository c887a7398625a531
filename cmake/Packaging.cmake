# Installing the game (GNUInstallDirs) and packaging it as a .deb (CPack). The program finds
# its data at the same place relative to itself as it is installed here.
include(GNUInstallDirs)

set(MM_APP_ID org.mechamorph.Mechamorph)
set(MM_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The icon, drawn at build time in every size (packaging/make_icon.cpp).
add_executable(mm_make_icon packaging/make_icon.cpp)
target_link_libraries(mm_make_icon PRIVATE mm_window_deps)
set(MM_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(MM_ICON_FILES)
foreach(size ${MM_ICON_SIZES})
    list(APPEND MM_ICON_FILES ${MM_ICON_DIR}/${size}x${size}/apps/${MM_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${MM_ICON_FILES}
                   COMMAND mm_make_icon ${MM_ICON_DIR} ${MM_ICON_SIZES}
                   DEPENDS mm_make_icon
                   COMMENT "Drawing the icons")

# The manual page, from the program's own --help.
set(MM_MANPAGE ${CMAKE_BINARY_DIR}/mechamorph.6)
add_custom_command(OUTPUT ${MM_MANPAGE}.gz
                   COMMAND ${CMAKE_SOURCE_DIR}/packaging/make-manpage $<TARGET_FILE:mechamorph>
                           ${MM_MANPAGE}
                   COMMAND gzip -9nf ${MM_MANPAGE}
                   DEPENDS mechamorph ${CMAKE_SOURCE_DIR}/packaging/make-manpage
                   COMMENT "Writing the manual page")

configure_file(packaging/${MM_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${MM_APP_ID}.metainfo.xml
               @ONLY)
add_custom_target(mm_desktop_files ALL DEPENDS ${MM_ICON_FILES} ${MM_MANPAGE}.gz)

install(TARGETS mechamorph RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mechamorph)
install(FILES packaging/${MM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${MM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${MM_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${MM_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mechamorph)
set(CPACK_PACKAGE_VENDOR "The Mechamorph developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action game of a transforming robot")
set(CPACK_PACKAGE_DESCRIPTION "A transforming robot fights robot soldiers and enemy cars in \
numbered levels, switching between robot, car, flyer and beast forms.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(MM_PACKAGE_MAINTAINER "The Mechamorph developers <mechamorph@localhost>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries it links decide most dependencies; the UI font and the GL library
# (SDL opens it at run time) are not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
