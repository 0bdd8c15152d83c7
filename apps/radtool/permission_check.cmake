# A serial device the user may not open: radtool link says to join the group
# that owns it, naming the device and the group. The reduced user comes from
# setpriv, so this runs as root (CI) and is skipped otherwise.
#
#   cmake -DRADTOOL=<path of radtool> -P permission_check.cmake
#
# The scratch folder is in /tmp, and radtool is copied there: the reduced user
# may not pass through the folders of the build tree.

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETPRIV setpriv)
if(NOT uid STREQUAL "0" OR NOT SETPRIV)
  message("SKIP: needs root and setpriv")
  return()
endif()

string(RANDOM LENGTH 8 tag)
set(WORK "/tmp/radtool-permission-${tag}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${RADTOOL}" DESTINATION "${WORK}")
get_filename_component(radtool_name "${RADTOOL}" NAME)
set(RADTOOL "${WORK}/${radtool_name}")
file(CHMOD "${WORK}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE
           GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
# A device file as Debian makes them: root:dialout, 0660.
set(device "${WORK}/ttyLAB0")
file(WRITE "${device}" "")
execute_process(COMMAND chown root:dialout "${device}" RESULT_VARIABLE chown_code)
file(CHMOD "${device}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ GROUP_WRITE)
if(NOT chown_code EQUAL 0)
  message(FATAL_ERROR "chown root:dialout failed")
endif()

execute_process(COMMAND "${SETPRIV}" --reuid=65534 --regid=65534 --clear-groups
                        "${RADTOOL}" --home "${WORK}" link --device "${device}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(SEND_ERROR "radtool link as nobody: exit ${code} (expected 1)\nstdout: ${out}\nstderr: ${err}")
endif()
string(FIND "${err}" "permission denied on ${device}: add your user to the group dialout" at)
if(at LESS 0)
  message(SEND_ERROR "no advice on stderr:\n${err}")
endif()
# The message box of the link check carries the same advice (radtool writes
# the programs' messages on standard error, in English).
string(FIND "${err}" "Add your user to the group dialout" at)
if(at LESS 0)
  message(SEND_ERROR "no advice in the link check's message:\n${err}")
endif()

file(REMOVE_RECURSE "${WORK}")
