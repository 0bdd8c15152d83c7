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

# export and print of a results file with one row per route; print draws
# without a display even when the environment asks for X11.
file(MAKE_DIRECTORY "${WORK}/pr")
string(REPEAT "\t" 25 empty_row)
string(REPEAT "\t" 24 rest_of_row)
file(WRITE "${WORK}/pr/run.rad"
     "NEW\r\n 1 \r\n${empty_row}\r\nVZO\t${rest_of_row}\r\n${empty_row}\r\nPOZ\t${rest_of_row}\r\n")
expect_run(0 "pr/run_1.csv\n.*pr/run_2.csv\n$" 0 --home "${WORK}/pr" export run.rad --program morvik -o run.csv)
# the message of the unreadable file, then radtool's own line
expect_run(2 "^$" 2 --home "${WORK}/pr" export missing.rad --program zelvan -o x.xlsx)
set(ENV{QT_QPA_PLATFORM} xcb)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
expect_run(0 "pr/run.pdf\n$" 0 --home "${WORK}/pr" print run.rad --program zelvan -o run.pdf)
expect_run(2 "^$" 2 --home "${WORK}/pr" print missing.rad --program zelvan -o x.pdf)
expect_run(2 "^$" 1 --home "${WORK}/pr" print run.rad --program zelvan)

# --help lists every command with a line of description; a command's --help
# gives its synopsis and options.
execute_process(COMMAND "${RADTOOL}" --help RESULT_VARIABLE code OUTPUT_VARIABLE help)
foreach(command dump link read evaluate iso11929 control measure export print plateau
                plateau-scan set-password journal register customer sample person)
  if(NOT help MATCHES "\n  ${command} +[A-Z][^\n]+\n")
    message(SEND_ERROR "radtool --help does not list ${command}:\n${help}")
  endif()
  expect_run(0 "^usage: radtool [^\n]* ${command}" 0 ${command} --help)
endforeach()
expect_run(0 "--program P +zelvan or morvik.*-o OUT.rad" 0 evaluate --help)

# A refusal names what was wrong and what was expected, on one line.
function(expect_refusal expected_code stderr_regex)
  execute_process(COMMAND "${RADTOOL}" ${ARGN}
                  WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(JOIN " " command_line ${ARGN})
  if(NOT code STREQUAL "${expected_code}" OR NOT err MATCHES "^radtool: ${stderr_regex}\n$"
     OR NOT out STREQUAL "")
    message(SEND_ERROR "radtool ${command_line}: exit ${code} (expected ${expected_code})\n"
                       "stdout: ${out}\nstderr: ${err}")
  endif()
endfunction()
expect_refusal(2 "--program takes zelvan or morvik" evaluate pr/run.rad --program zelvaan)
expect_refusal(2 "--yes and --no exclude each other" --yes --no dump zelvan.cfg)
expect_refusal(1 "no chamber K9: [^\n]+" --home "${WORK}" control K9 --kind efficiency)

# radtool speaks English: the programs' messages it passes on, its own lines
# and its JSON texts carry no Slovak or Czech letters (all of them lie in
# U+00C0..U+017F, whose UTF-8 lead bytes are C3, C4 and C5). A file that
# cannot be read, a row that lacks its inputs, a chamber nobody knows, an
# analyser that does not answer.
string(ASCII 195 lead_c3)
string(ASCII 196 lead_c4)
string(ASCII 197 lead_c5)
file(MAKE_DIRECTORY "${WORK}/en")
# A sample row with nothing filled in: every check of the row speaks.
file(WRITE "${WORK}/en/run.rad"
     "NEW\r\n 1 \r\n${empty_row}\r\nVZO\t${rest_of_row}\r\n${empty_row}\r\nPOZ\t${rest_of_row}\r\n")
foreach(invocation
        "link;--device;${WORK}/en/no-such-device"
        "export;missing.rad;--program;zelvan;-o;x.csv"
        "measure;run.rad;--program;zelvan;--simulate;--rows;1,0"
        "iso11929;missing.rad;--program;zelvan"
        "control;K9;--kind;background"
        "plateau;missing.plt;--route;1"
        "evaluate;run.rad;--program;x")
  execute_process(COMMAND "${RADTOOL}" --home "${WORK}/en" ${invocation}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0 OR err STREQUAL "")
    message(SEND_ERROR "radtool ${invocation}: expected a failure with a message, "
                       "got exit ${code}\nstderr: ${err}")
  endif()
  foreach(lead "${lead_c3}" "${lead_c4}" "${lead_c5}")
    string(FIND "${err}${out}" "${lead}" at)
    if(NOT at EQUAL -1)
      message(SEND_ERROR "radtool ${invocation} does not speak English:\n${err}${out}")
      break()
    endif()
  endforeach()
endforeach()

# Customers, samples and personnel: JSON on stdout, a refusal of the records
# on one English line with exit 1, a bad command line with exit 2.
set(lab "${WORK}/lab")
file(MAKE_DIRECTORY "${lab}")
expect_run(0 "^{\"Id\":1}\n$" 0 --home "${lab}" customer add --name "Water Works" --phone 123)
expect_run(0 "^{\"Customers\":\\[{[^\n]*\"Name\":\"Water Works\"" 0 --home "${lab}" customer list)
expect_run(0 "\"Id\":\"2024-0001\".*\"State\":\"received\".*\"Volume\":1.5" 0
           --home "${lab}" sample add --customer 1 --point "Well 2" --sampled "01.01.2024 08:00"
           --received "01.01.2024 10:00" --determination 222Rn --volume 1.5)
expect_run(0 "\"Id\":\"2024-0002\"" 0 --home "${lab}" sample add --customer 1 --point Tap
           --sampled "02.01.2024 08:00" --received "02.01.2024 09:00" --determination 226Ra)
expect_run(0 "^{\"Samples\":\\[{[^\n]*\"Id\":\"2024-0002\"[^\n]*}\\]}\n$" 0
           --home "${lab}" sample list --text tap)
expect_run(0 "\"State\":\"rejected\"" 0 --home "${lab}" sample reject 2024-0002 --reason broken)
expect_run(0 "\"Reason\":\"broken\"" 0 --home "${lab}" sample show 2024-0002)
expect_refusal(1 "Sampling time: [^\n]+ is later than the receipt time [^\n]+" --home "${lab}"
               sample add --customer 1 --point P --sampled "01.01.2024 11:00"
               --received "01.01.2024 10:00" --determination 222Rn)
expect_refusal(1 "Customer: there is no customer 9\\." --home "${lab}" sample add --customer 9
               --point P --sampled "01.01.2024 08:00" --determination 222Rn)
expect_refusal(1 "Sample ID: sample 2024-0002 cannot be cancelled, it is rejected\\." --home "${lab}"
               sample cancel 2024-0002 --reason again)
expect_refusal(1 "no sample 2024-0999" --home "${lab}" sample show 2024-0999)
expect_refusal(2 "--determination takes 222Rn or 226Ra" --home "${lab}" sample add --customer 1
               --point P --sampled "01.01.2024 08:00" --determination radon)
expect_run(2 "^$" 1 --home "${lab}" sample add --customer 1 --sampled "01.01.2024 08:00")
expect_run(2 "^$" 1 --home "${lab}" sample reject 2024-0001)
expect_run(2 "^$" 1 --home "${lab}" customer add)
expect_run(0 "^{\"Rows\":\\[\\]}\n$" 0 --home "${lab}" register search --sample 2024-0001)
# A sample's label, drawn without a display (the environment still asks for X11).
expect_run(0 "^{\"File\":\"[^\n]*/lab/2024-0001\\.png\",\"Id\":\"2024-0001\"}\n$" 0
           --home "${lab}" sample label 2024-0001 -o 2024-0001.png)
if(NOT EXISTS "${lab}/2024-0001.png")
  message(SEND_ERROR "radtool sample label wrote no ${lab}/2024-0001.png")
endif()
expect_refusal(1 "no sample 2024-0999" --home "${lab}" sample label 2024-0999 -o x.png)
expect_refusal(1 "A label is written to a \\.pdf or \\.png file, not to [^\n]*x\\.gif\\."
               --home "${lab}" sample label 2024-0001 -o x.gif)
expect_run(2 "^$" 1 --home "${lab}" sample label 2024-0001)
# The personnel list changes with service password 1 only.
file(WRITE "${lab}/new-password" "lab42\n")
execute_process(COMMAND "${RADTOOL}" --home "${lab}" set-password 1
                INPUT_FILE "${lab}/new-password" RESULT_VARIABLE code)
file(WRITE "${lab}/wrong" "nope\n")
expect_refusal(1 "the service password is not right; nothing was changed" --home "${lab}"
               person add --name "Eva Mala" --user emala --role analyst --password-file wrong)
expect_run(0 "\"Authorisations\":\\[{\"From\":\"2024-01-01\",\"Role\":\"analyst\",\"To\":\"\"},"
           0 --home "${lab}" person add --name "Eva Mala" --user emala --role analyst
           --role approver --from 2024-01-01 --password-file new-password)
expect_refusal(1 "Certificate: the file [^\n]*missing.pem cannot be read [^\n]*" --home "${lab}" person add --name Ivan
               --user ivan --role analyst --password-file new-password --certificate missing.pem)
expect_run(0 "^{\"Personnel\":\\[{[^\n]*\"Users\":\\[\"emala\"\\]" 0 --home "${lab}" person list)
expect_run(0 "\"Whole\":true" 0 --home "${lab}" journal verify)
