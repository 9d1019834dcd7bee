# What `cmake --install` puts under the prefix and what CPack packs into the .deb: the binary,
# assets/ (found by the binary at ../share/tuftwick), the menu entry, the icon in every size a
# desktop asks for, the AppStream metainfo and the man page rendered from --help.
include(GNUInstallDirs)

set(TUFTWICK_APP_ID org.tuftwick.Tuftwick)
set(dist ${CMAKE_SOURCE_DIR}/dist)
set(gen ${CMAKE_BINARY_DIR}/dist)

install(TARGETS tuftwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tuftwick)
install(FILES ${dist}/${TUFTWICK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${dist}/${TUFTWICK_APP_ID}.metainfo.xml.in ${gen}/${TUFTWICK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${gen}/${TUFTWICK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/tuftwick.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG sizes are rasterised from the one SVG at build time (librsvg2-bin, from scripts/setup).
find_program(RSVG_CONVERT rsvg-convert)
set(icon_pngs)
if(RSVG_CONVERT)
  foreach(size 48 64 128 256 512)
    set(png ${gen}/icons/${size}x${size}/tuftwick.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${dist}/tuftwick.svg -o ${png}
      DEPENDS ${dist}/tuftwick.svg VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (scripts/setup installs librsvg2-bin): only the SVG icon is installed")
endif()

# Debian keeps man pages gzipped (-n: no name or time stamp, so rebuilds are identical).
set(man ${gen}/tuftwick.6)
set(man_steps COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tuftwick> -DOUT=${man} -DVERSION=${PROJECT_VERSION}
  -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake)
find_program(GZIP gzip)
if(GZIP)
  list(APPEND man_steps COMMAND ${GZIP} -9nf ${man})
  set(man ${man}.gz)
endif()
add_custom_command(OUTPUT ${man} ${man_steps}
  DEPENDS tuftwick ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
add_custom_target(tuftwick_dist ALL DEPENDS ${icon_pngs} ${man})
install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The .deb: tuftwick_<version>_amd64.deb. dpkg-shlibdeps finds the libraries the binary links;
# the font, libGL and cairo are named by hand: fontconfig finds the font, libepoxy and SDL open
# libGL, and the balance plots open cairo at run time, so no link shows them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tuftwick)
set(CPACK_PACKAGE_VENDOR "Tuftwick")
set(CPACK_PACKAGE_CONTACT "Tuftwick <tuftwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tuftwick)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libgl1, libcairo2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Tuftwick is a single-player idle-arcade game about running a pet-care shop: carry pets to beds, \
fetch food, water and milk, collect the money their owners leave and spend it on beds, tables, \
tubs, rooms and staff.")
include(CPack)
