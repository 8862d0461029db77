# What `cmake --install` puts where, and the Debian package scripts/package makes of it
# (included from the top CMakeLists.txt, after the program's target).

include(GNUInstallDirs)
set(SIPSHOP_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/sipshop)
set(SIPSHOP_CONTACT "Sip Shop developers <sipshop@example.org>")
# The game's home page: the listing's link, and where its screenshot is served from.
set(SIPSHOP_HOMEPAGE "https://sipshop.example.org" CACHE STRING "The game's home page (https)")
# The identity the game already has on phones (its package identifier, in store links).
set(SIPSHOP_APPSTREAM_ID com.sipshop.game)
set(SIPSHOP_SUMMARY "Copy each customer's drink before the clock runs out")
# The listing's picture, from docs/screenshots, under a path that names the release so it
# never changes under a published listing.
set(SIPSHOP_SCREENSHOT DemoScene-served.png)
set(SIPSHOP_SCREENSHOT_URL "${SIPSHOP_HOMEPAGE}/screenshots/${PROJECT_VERSION}/${SIPSHOP_SCREENSHOT}")
set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(made ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# The program is installed without its debug information, unless the install script is
# run with it off: cmake -DCMAKE_INSTALL_DO_STRIP=0 -P build/release/cmake_install.cmake
install(CODE [[if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)
  set(CMAKE_INSTALL_DO_STRIP 1)
endif()]])
install(TARGETS sipshop RUNTIME DESTINATION ${SIPSHOP_BINDIR})
install(DIRECTORY assets/ DESTINATION ${SIPSHOP_DATADIR}/assets)
# The desktop entry names the program by where it is installed (/usr/games is not on
# every PATH), so it is written at install time, when the prefix is known.
install(CODE "set(SIPSHOP_DESKTOP_IN \"${packaging}/sipshop.desktop.in\")
  set(SIPSHOP_DESKTOP_OUT \"${made}/sipshop.desktop\")
  set(SIPSHOP_BINDIR \"${SIPSHOP_BINDIR}\")
  set(SIPSHOP_SUMMARY \"${SIPSHOP_SUMMARY}\")")
install(CODE [[set(PROGRAM "${CMAKE_INSTALL_PREFIX}/${SIPSHOP_BINDIR}/sipshop")
  configure_file("${SIPSHOP_DESKTOP_IN}" "${SIPSHOP_DESKTOP_OUT}" @ONLY)]])
install(FILES ${made}/sipshop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon: the SVG, and PNG sizes drawn from it for menus that take no SVG.
set(icon ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites/UI/icon.svg)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME sipshop.svg)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icons)
foreach(size 48 64 128 256)
  set(png ${made}/icons/${size}/sipshop.png)
  add_custom_command(OUTPUT ${png} DEPENDS ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${made}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon}
    COMMENT "Drawing the ${size} px icon")
  list(APPEND icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the changelog, compressed as Debian keeps them (-n: no time stamp,
# so the same source makes the same package).
find_program(GZIP gzip REQUIRED)
foreach(file sipshop.6 changelog)
  add_custom_command(OUTPUT ${made}/${file}.gz DEPENDS ${packaging}/${file}
    COMMAND ${GZIP} -9nc ${packaging}/${file} > ${made}/${file}.gz
    COMMENT "Compressing ${file}")
endforeach()
add_custom_target(sipshop_package_files ALL DEPENDS ${icons} ${made}/sipshop.6.gz ${made}/changelog.gz)
install(FILES ${made}/sipshop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${made}/changelog.gz DESTINATION ${SIPSHOP_DOCDIR})

# The changelog's newest entry is this version; its date is the release's.
file(STRINGS ${packaging}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^sipshop \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its newest entry is not version ${PROJECT_VERSION}: ${newest}")
endif()
file(STRINGS ${packaging}/changelog signed REGEX "^ -- ")
list(GET signed 0 signed)
if(NOT signed MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: its newest entry has no date: ${signed}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${day}" long)
if(long EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(SIPSHOP_RELEASE_DATE ${year}-${month}-${day})

# The package's description and the listing's, from one text: paragraphs of lines.
file(READ ${packaging}/description.txt SIPSHOP_DESCRIPTION)
string(STRIP "${SIPSHOP_DESCRIPTION}" SIPSHOP_DESCRIPTION)
string(REPLACE "&" "&amp;" xml "${SIPSHOP_DESCRIPTION}")
string(REPLACE "<" "&lt;" xml "${xml}")
string(REPLACE "\n\n" "</p>\n    <p>" xml "${xml}")
string(REPLACE "\n" " " xml "${xml}")
string(REPLACE "</p>     <p>" "</p>\n    <p>" xml "${xml}")
set(SIPSHOP_DESCRIPTION_XML "    <p>${xml}</p>")
configure_file(${packaging}/sipshop.metainfo.xml.in ${made}/${SIPSHOP_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${made}/${SIPSHOP_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright file in Debian's machine-readable form, its licence text the LICENSE's.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "(Permission is hereby granted.*IN THE\nSOFTWARE\\.)")
  message(FATAL_ERROR "LICENSE: no MIT licence text found")
endif()
string(REPLACE "\n\n" "\n.\n" expat "${CMAKE_MATCH_1}")
string(REPLACE "\n" "\n " SIPSHOP_EXPAT " ${expat}")
set(CPACK_PACKAGE_CONTACT ${SIPSHOP_CONTACT})
configure_file(${packaging}/copyright.in ${made}/copyright @ONLY)
install(FILES ${made}/copyright DESTINATION ${SIPSHOP_DOCDIR})

# scripts/package: a Debian package under build/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sipshop)
set(CPACK_PACKAGE_VENDOR "Sip Shop")
string(SUBSTRING "${SIPSHOP_SUMMARY}" 0 1 first)
string(TOLOWER "${first}" first)
string(SUBSTRING "${SIPSHOP_SUMMARY}" 1 -1 rest)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drinks-counter game: ${first}${rest}")
set(CPACK_PACKAGE_DESCRIPTION "${SIPSHOP_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SIPSHOP_HOMEPAGE})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# What dpkg-shlibdeps finds the program linked against, then the libraries it opens
# when first needed (src/sdl/shared_library.h), which it cannot see: each at the version
# that first has every function the program looks up in it (scripts/check-package
# checks these against the libraries' symbols files), and the font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "librsvg2-2 (>= 2.52.5), libcairo2 (>= 1.2.4), \
libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.20.0), libfontconfig1 (>= 2.12.6), \
libasound2 (>= 1.0.16), fonts-comfortaa")
include(CPack)
