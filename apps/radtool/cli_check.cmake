# Runs the radtool executable as a script would and checks its exit codes and
# its streams: one JSON object on stdout for a known file, one line on stderr
# and exit code 2 for everything it refuses.
#
#   cmake -DRADTOOL=<path of radtool> -DWORK=<scratch folder> -P cli_check.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/zelvan.cfg" "")
# "AB" is a count of 0x4241 = 16961 chambers with none of them in the file.
file(WRITE "${WORK}/KOMORY.CFG" "AB")
file(WRITE "${WORK}/notes.txt" "text")

function(expect_run expected_code stdout_regex stderr_lines)
  execute_process(COMMAND "${RADTOOL}" ${ARGN}
                  WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "\n" err_breaks "${err}")
  list(LENGTH err_breaks err_count)
  string(JOIN " " command_line ${ARGN})
  if(NOT code STREQUAL "${expected_code}" OR NOT out MATCHES "${stdout_regex}"
     OR NOT err_count EQUAL ${stderr_lines})
    message(SEND_ERROR "radtool ${command_line}: exit ${code} (expected ${expected_code}), "
                       "${err_count} error line(s) (expected ${stderr_lines})\n"
                       "stdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

expect_run(0 "^{\n.*\"Missing\": \\[\"ComPort\", .*\n}\n$" 0 dump zelvan.cfg)
expect_run(0 "\"ChamberCount\": 16961,\n  \"Chambers\": \\[\\]" 0 --home "${WORK}" dump KOMORY.CFG)
expect_run(0 "\"Missing\"" 0 --home "${WORK}" --yes dump "${WORK}/zelvan.cfg")
expect_run(2 "^$" 1 dump morvik.cfg)
expect_run(2 "^$" 1 dump notes.txt)
expect_run(2 "^$" 1 --home "${WORK}/nowhere" dump zelvan.cfg)
expect_run(2 "^$" 1)
expect_run(2 "^$" 1 dump)
expect_run(2 "^$" 1 dump zelvan.cfg komory.cfg)
expect_run(2 "^$" 1 frob zelvan.cfg)
expect_run(2 "^$" 1 --bogus dump zelvan.cfg)
expect_run(0 "^usage: radtool" 0 --help)
expect_run(0 "^radtool [0-9]+\\.[0-9]+\\.[0-9]+\n$" 0 --version)
