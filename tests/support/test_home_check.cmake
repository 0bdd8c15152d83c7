# The home CTest gives every test (tests/CMakeLists.txt).
#   MODE=reset: empties it before the tests run;
#   MODE=check: fails, naming them, when the tests left anything in it.
# The empty runtime folder belongs to it.
if(MODE STREQUAL "reset")
  file(REMOVE_RECURSE ${HOME_DIR})
  file(MAKE_DIRECTORY ${HOME_DIR}/runtime)
  file(CHMOD ${HOME_DIR}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  return()
endif()
file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE ${HOME_DIR} ${HOME_DIR}/*)
list(REMOVE_ITEM written runtime)
if(written)
  list(JOIN written "\n  " listed)
  message(FATAL_ERROR "The tests wrote into the home they were given (${HOME_DIR}):\n  ${listed}")
endif()
message(STATUS "Nothing was written into ${HOME_DIR}")
