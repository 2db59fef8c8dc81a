# Registers ketrel-page-host with the browsers, run when the install runs
# (install(CODE) in browser/extension/), because only then is the prefix
# known: `cmake --install --prefix` chooses it after configuring, and a
# manifest filled in earlier named a program that was not there.
#
# Inputs: ZQ_NATIVE_HOST (the host's name), ZQ_HOST_BINDIR (the bin folder,
# relative to the prefix or absolute), ZQ_EXTENSION_ID_CHROMIUM,
# ZQ_EXTENSION_ID_FIREFOX and ZQ_NATIVE_HOSTS (auto, user, system or none;
# the environment's KETREL_NATIVE_HOSTS, when set, wins).
#
# auto: a prefix inside the home folder is one user's install, so the host
# goes into that user's own browser folders; any other prefix is the
# system's, and so are the folders. Nothing else outside the prefix is
# written.
set(mode "${ZQ_NATIVE_HOSTS}")
if(DEFINED ENV{KETREL_NATIVE_HOSTS})
  set(mode "$ENV{KETREL_NATIVE_HOSTS}")
endif()
string(TOLOWER "${mode}" mode)
if(mode STREQUAL "" OR mode STREQUAL "auto")
  set(mode system)
  set(home "$ENV{HOME}")
  string(REGEX REPLACE "/+$" "" home "${home}")
  if(NOT home STREQUAL "")
    string(FIND "${CMAKE_INSTALL_PREFIX}/" "${home}/" at)
    if(at EQUAL 0)
      set(mode user)
    endif()
  endif()
endif()

if(mode STREQUAL "none")
  message(STATUS "ketrel-page-host: not registered with any browser (KETREL_NATIVE_HOSTS=none)")
  return()
elseif(mode STREQUAL "user")
  if("$ENV{HOME}" STREQUAL "")
    message(FATAL_ERROR "ketrel-page-host: HOME is not set, so the user's browser folders are unknown")
  endif()
  set(chromium_dirs "$ENV{HOME}/.config/chromium/NativeMessagingHosts" "$ENV{HOME}/.config/google-chrome/NativeMessagingHosts")
  set(firefox_dirs "$ENV{HOME}/.mozilla/native-messaging-hosts")
elseif(mode STREQUAL "system")
  set(chromium_dirs "/etc/chromium/native-messaging-hosts" "/etc/opt/chrome/native-messaging-hosts")
  set(firefox_dirs "/usr/lib/mozilla/native-messaging-hosts")
else()
  message(FATAL_ERROR "ketrel-page-host: KETREL_NATIVE_HOSTS is '${mode}'; it takes auto, user, system or none")
endif()

set(host_path "${ZQ_HOST_BINDIR}")
if(NOT IS_ABSOLUTE "${host_path}")
  set(host_path "${CMAKE_INSTALL_PREFIX}/${host_path}")
endif()
set(host_path "${host_path}/ketrel-page-host")

set(common "  \"name\": \"${ZQ_NATIVE_HOST}\",\n  \"description\": \"Ketrel page translator\",\n  \"path\": \"${host_path}\",\n  \"type\": \"stdio\",\n")
set(chromium "{\n${common}  \"allowed_origins\": [\"chrome-extension://${ZQ_EXTENSION_ID_CHROMIUM}/\"]\n}\n")
set(firefox "{\n${common}  \"allowed_extensions\": [\"${ZQ_EXTENSION_ID_FIREFOX}\"]\n}\n")
# Written straight into place (the build folder may be another user's), under
# DESTDIR as the install's own rules are, and listed in the install manifest.
foreach(kind chromium firefox)
  foreach(dir IN LISTS ${kind}_dirs)
    set(file "$ENV{DESTDIR}${dir}/${ZQ_NATIVE_HOST}.json")
    message(STATUS "Installing: ${file}")
    file(WRITE "${file}" "${${kind}}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
  endforeach()
endforeach()
