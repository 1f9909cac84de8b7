# Writes a program's gzipped manual page from its --help and --version with help2man. The program runs
# from a staged installation with a home folder of its own, so the page describes the installed program.
# Usage: cmake -D PROGRAM=... -D NAME=... -D HOME_FOLDER=... -D OUTPUT=x.1.gz [-D SUBCOMMANDS=ON] -P man_page.cmake
set(ENV{HOME} ${HOME_FOLDER})
unset(ENV{XDG_DATA_HOME})
set(ENV{ASAN_OPTIONS} detect_leaks=0)
get_filename_component(program_name ${PROGRAM} NAME)
string(REGEX REPLACE "\\.gz$" "" page ${OUTPUT})
set(include_file ${page}.include)

# Roff reads a backslash as an escape and a leading '.' or "'" as a request: keep the text as printed.
function(append_verbatim text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "\n" "\n\\&" text "${text}")
  file(APPEND ${include_file} ".nf\n\\&${text}\n.fi\n")
endfunction()

set(include_option)
if(SUBCOMMANDS)
  set(include_option --include=${include_file})
  file(WRITE ${include_file} "")
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE overview COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\n  ${program_name} [a-z-]+" usages "${overview}")
  # The overview as printed, one command to a line: help2man would fill its lists into running text.
  file(APPEND ${include_file} "[=DESCRIPTION]\n")
  string(STRIP "${overview}" overview)
  append_verbatim("${overview}")
  file(APPEND ${include_file} "[COMMANDS]\n")
  foreach(usage ${usages})
    string(REGEX REPLACE "\n  ${program_name} " "" command "${usage}")
    execute_process(COMMAND ${PROGRAM} ${command} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
    string(STRIP "${help}" help)
    file(APPEND ${include_file} ".SS ${command}\n")
    append_verbatim("${help}")
  endforeach()
endif()

execute_process(COMMAND help2man --no-info --name=${NAME} ${include_option} --output=${page} ${PROGRAM}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${include_file})
