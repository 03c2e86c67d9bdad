# Writes the manual page of partshelf-cli from its own help texts, so the two never disagree.
#   cmake -DCLI=<partshelf-cli> -DVERSION=<x.y.z> -DOUT=<partshelf-cli.1> -P make_man_page.cmake

# The help printed by `partshelf-cli ARGS --help`.
function(help_text args out_var)
  execute_process(COMMAND "${CLI}" ${args} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "partshelf-cli ${args} --help failed")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Text as man page text: backslashes print as \e, dashes as \- (a plain one may turn into a hyphen
# that cannot be typed); a line starting with . or ' would be a request.
function(escaped text out_var)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The same, kept as it is laid out.
function(help_section args out_var)
  help_text("${args}" text)
  escaped("${text}" text)
  set(${out_var} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

set(commands "list" "render" "check" "convert" "classic list" "classic read" "classic remove"
             "classic append" "classic new" "diff" "textconv" "merge")

# SYNOPSIS: the usage line of every command.
set(synopsis "")
foreach(command ${commands})
  separate_arguments(args UNIX_COMMAND "${command}")
  help_text("${args}" text)
  string(REGEX MATCH "Usage: ([^\n]*)" usage "${text}")
  escaped("${CMAKE_MATCH_1}" usage)
  string(APPEND synopsis "${usage}\n")
endforeach()
string(APPEND synopsis "partshelf\\-cli help [COMMAND]\npartshelf\\-cli \\-\\-version\n")

# The main help without its closing paragraph on the exit status, which is a section of its own.
help_text("" main)
string(FIND "${main}" "\nExit status:" exit_at)
string(SUBSTRING "${main}" 0 ${exit_at} description)
string(SUBSTRING "${main}" ${exit_at} -1 exit_status)
string(REGEX REPLACE "^\nExit status: *" "" exit_status "${exit_status}")
escaped("${description}\n" description)
escaped("${exit_status}" exit_status)

set(page ".TH PARTSHELF-CLI 1 \"\" \"partshelf-cli ${VERSION}\" \"User Commands\"
.SH NAME
partshelf-cli \\- list, render, check, convert, compare and merge Orvane parts libraries
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
.nf
${description}.fi
.SH COMMANDS
")
foreach(command "list" "render" "check" "convert" "classic" "classic list" "classic read"
                "classic remove" "classic append" "classic new" "diff" "textconv" "merge")
  separate_arguments(args UNIX_COMMAND "${command}")
  help_section("${args}" section)
  string(APPEND page ".SS ${command}\n${section}")
endforeach()
string(APPEND page ".SH EXIT STATUS
.nf
${exit_status}.fi
")
file(WRITE "${OUT}" "${page}")
