# What the install places besides the programs and libraries, and the way
# back out of it.
#
# zq_install_configured(<template> <destination>) installs the template
# (name.in) as <destination>/name with the installed folders filled in:
# @KETREL_PREFIX@, @KETREL_BINDIR@, @KETREL_LIBDIR@, @KETREL_LIBEXECDIR@,
# @KETREL_INCLUDEDIR@, @KETREL_DATADIR@ (absolute) and @KETREL_VERSION@.
# They are worked out when the install runs, because `cmake --install
# --prefix` chooses the prefix only then: a file filled in at configure time
# would name /usr/local whatever the prefix (a .service file that names a
# program that is not there fails every activation).
function(zq_install_configured template destination)
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  set(code "set(KETREL_VERSION \"${PROJECT_VERSION}\")\nset(KETREL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")\n")
  foreach(dir BINDIR LIBDIR LIBEXECDIR INCLUDEDIR DATADIR)
    string(APPEND code "set(KETREL_${dir} \"${CMAKE_INSTALL_${dir}}\")\n"
                       "if(NOT IS_ABSOLUTE \"\${KETREL_${dir}}\")\n"
                       "  set(KETREL_${dir} \"\${CMAKE_INSTALL_PREFIX}/\${KETREL_${dir}}\")\n"
                       "endif()\n")
  endforeach()
  # Filled in straight into place (under DESTDIR, and listed in the install
  # manifest as the install's own rules do): the build folder may be another
  # user's, who cannot write there.
  string(APPEND code "set(zq_destination \"${destination}\")\n"
                     "if(NOT IS_ABSOLUTE \"\${zq_destination}\")\n"
                     "  set(zq_destination \"\${CMAKE_INSTALL_PREFIX}/\${zq_destination}\")\n"
                     "endif()\n"
                     "set(zq_file \"\$ENV{DESTDIR}\${zq_destination}/${name}\")\n"
                     "message(STATUS \"Installing: \${zq_file}\")\n"
                     "configure_file(\"${template}\" \"\${zq_file}\" @ONLY)\n"
                     "list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${zq_file}\")\n")
  install(CODE "${code}")
endfunction()

# webket98 on the desktop: its manual, its menu entry and icon. The entry
# starts it in a terminal, which shows the address it serves and whose
# closing stops it (the program serves until it is stopped).
zq_install_configured(${CMAKE_SOURCE_DIR}/browser/webket98.desktop.in ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/browser/webket98.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# `cmake --build <build> --target uninstall` removes what the last install
# from this build folder placed (its install_manifest.txt), and the
# system's own folders it leaves empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)
