# fish completion for partshelf-cli: commands, their options and their values, and file names.
set -l commands list render check convert classic diff textconv merge help
set -l classic_commands list read remove append new

# The command (or, after help, the command it explains) and whether a classic command follows.
function __partshelf_cli_command
    set -l words (commandline -opc)
    set -e words[1]
    string match -rv '^-' -- $words
end

function __partshelf_cli_needs_command
    set -l words (__partshelf_cli_command)
    test (count $words) -eq 0; or test "$words" = help
end

function __partshelf_cli_needs_classic_command
    set -l words (__partshelf_cli_command)
    test "$words" = classic; or test "$words" = "help classic"
end

# $argv: the command words, as in "classic read"
function __partshelf_cli_is
    set -l words (__partshelf_cli_command)
    set -l n (count $argv)
    test (count $words) -ge $n; or return 1
    test "$words[1..$n]" = "$argv"
end

complete -c partshelf-cli -f
complete -c partshelf-cli -n __partshelf_cli_needs_command -s h -l help -d 'print the help'
complete -c partshelf-cli -n __partshelf_cli_needs_command -s V -l version -d "print the program's name and version"
complete -c partshelf-cli -n __partshelf_cli_needs_command -a list -d 'the parts as partshelf reads them'
complete -c partshelf-cli -n __partshelf_cli_needs_command -a render -d "each part's preview as a picture"
complete -c partshelf-cli -n __partshelf_cli_needs_command -a check -d 'what partshelf or partshelf1 would refuse or stop at'
complete -c partshelf-cli -n __partshelf_cli_needs_command -a convert -d 'any library rewritten in the format partshelf reads'
complete -c partshelf-cli -n __partshelf_cli_needs_command -a classic -d "partshelf1's operations on a library"
complete -c partshelf-cli -n __partshelf_cli_needs_command -a diff -d 'the parts added, removed, changed and renamed between two versions'
complete -c partshelf-cli -n __partshelf_cli_needs_command -a textconv -d 'a library as UTF-8 text, for git diff'
complete -c partshelf-cli -n __partshelf_cli_needs_command -a merge -d "a three-way merge part by part, as git's merge driver"
complete -c partshelf-cli -n __partshelf_cli_needs_command -a help -d 'the help of a command'

complete -c partshelf-cli -n __partshelf_cli_needs_classic_command -a list -d 'print the part names in file order'
complete -c partshelf-cli -n __partshelf_cli_needs_classic_command -a read -d 'print the data of a part'
complete -c partshelf-cli -n __partshelf_cli_needs_classic_command -a remove -d 'remove every part of a name'
complete -c partshelf-cli -n __partshelf_cli_needs_classic_command -a append -d 'add a part at the end'
complete -c partshelf-cli -n __partshelf_cli_needs_classic_command -a new -d 'make a new, empty library'

# Files, and the options of each command.
for command in list check convert render diff textconv merge "classic list" "classic read" "classic remove" "classic append" "classic new"
    complete -c partshelf-cli -n "__partshelf_cli_is $command" -F
    complete -c partshelf-cli -n "__partshelf_cli_is $command" -s h -l help -d 'print the help'
end
complete -c partshelf-cli -n '__partshelf_cli_is list; or __partshelf_cli_is check; or __partshelf_cli_is diff; or __partshelf_cli_is classic list' -l json -d 'print one JSON object'
complete -c partshelf-cli -n '__partshelf_cli_is check' -l classic -d "check by partshelf1's line rules"
complete -c partshelf-cli -n '__partshelf_cli_is check' -l format -x -a 'text github junit' -d 'print the findings for CI'
complete -c partshelf-cli -n '__partshelf_cli_is check' -l werror -d 'warnings fail too'
complete -c partshelf-cli -n '__partshelf_cli_is diff' -l stat -d 'print one summary line'
complete -c partshelf-cli -n '__partshelf_cli_is diff' -l order -d 'report parts that moved'
complete -c partshelf-cli -n '__partshelf_cli_is diff' -l html -r -d 'write a page of tiles'
complete -c partshelf-cli -n '__partshelf_cli_is merge' -l output -r -d 'the merged library'
complete -c partshelf-cli -n '__partshelf_cli_is convert; or __partshelf_cli_is classic new' -l force -d 'replace the file'
complete -c partshelf-cli -n '__partshelf_cli_is render' -l ratio -x -a '1 2 3 4 5 6 7 8 9 10' -d 'preview ratio'
complete -c partshelf-cli -n '__partshelf_cli_is render' -l out -x -a '(__fish_complete_directories)' -d 'the folder for the pictures'
complete -c partshelf-cli -n '__partshelf_cli_is render' -l part -x -d 'only the part of this name'
complete -c partshelf-cli -n '__partshelf_cli_is render; or __partshelf_cli_is classic read; or __partshelf_cli_is classic remove' -l name-hex -x -d 'the part whose name is these bytes'
complete -c partshelf-cli -n '__partshelf_cli_is render' -l format -x -a 'png svg' -d 'picture format'
complete -c partshelf-cli -n '__partshelf_cli_is render' -l name-files -d 'name the files after the parts'
