# Writes the manual page of partshelf-cli from its own help texts, so the two never disagree.
#   cmake -DCLI=<partshelf-cli> -DVERSION=<x.y.z> -DOUT=<partshelf-cli.1> -P make_man_page.cmake

# The help printed by `partshelf-cli ARGS --help`, as man page text kept as it is laid out.
function(help_section args out_var)
  execute_process(COMMAND "${CLI}" ${args} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "partshelf-cli ${args} --help failed")
  endif()
  # Backslashes print as \e, dashes as \- (a plain one may turn into a hyphen that cannot be
  # typed); a line starting with . or ' would be a request.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out_var} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

help_section("" main)
set(page ".TH PARTSHELF-CLI 1 \"\" \"partshelf-cli ${VERSION}\" \"User Commands\"
.SH NAME
partshelf-cli \\- list, render, check, convert, compare and merge Orvane parts libraries
.SH DESCRIPTION
${main}.SH COMMANDS
")
foreach(command "list" "render" "check" "convert" "classic" "classic list" "classic read"
                "classic remove" "classic append" "classic new" "diff" "textconv" "merge")
  separate_arguments(args UNIX_COMMAND "${command}")
  help_section("${args}" section)
  string(APPEND page ".SS ${command}\n${section}")
endforeach()
string(APPEND page ".SH SEE ALSO
.BR partshelf (1),
.BR partshelf1 (1)
")
file(WRITE "${OUT}" "${page}")
