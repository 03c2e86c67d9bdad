# bash completion for partshelf-cli: commands, their options and their values, and file names.
_partshelf_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}

  # An option's value: "--format svg", or "--format=svg", which bash may have split at "=".
  local option="" prefix=""
  if [[ $cur == --*=* ]]; then
    option=${cur%%=*}
    prefix=$option=
    cur=${cur#*=}
  elif [[ $cur == = ]]; then
    option=$prev
    cur=""
  elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $prev == --* ]]; then
    option=$prev
  fi

  # The command (and the classic command) typed so far, and whether "--" ended the options.
  # "help" is followed by the command it explains.
  local command="" sub="" ended=0 i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -- ]]; then
      ended=1
    elif [[ $word == -* || $word == = || ${COMP_WORDS[i - 1]} == = ]]; then
      continue
    elif [[ -z $command || $command == help ]]; then
      command=$word
    elif [[ $command == classic && -z $sub ]]; then
      sub=$word
    fi
  done

  local commands="list render check convert classic diff textconv merge help"
  local classic_commands="list read remove append new"
  local options="" values=""
  case $command in
    "")
      values="$commands --version --help -V -h"
      ;;
    help)
      values=$commands
      ;;
    list) options="--json --help -h" ;;
    check)
      options="--json --classic --format --werror --help -h"
      [[ $option == --format ]] && values="text github junit"
      ;;
    diff) options="--stat --json --order --html --help -h" ;;
    merge) options="--output --help -h" ;;
    convert) options="--force --help -h" ;;
    textconv) options="--help -h" ;;
    render)
      options="--ratio --out --part --name-hex --format --name-files --help -h"
      case $option in
        --out)
          compopt -o filenames 2>/dev/null
          mapfile -t COMPREPLY < <(compgen -d -P "$prefix" -- "$cur")
          return
          ;;
        --format) values="png svg" ;;
        --ratio) values="1 2 3 4 5 6 7 8 9 10" ;;
        --part | --name-hex) return ;;
      esac
      ;;
    classic)
      case $sub in
        "") values="$classic_commands --help -h" ;;
        list) options="--json --help -h" ;;
        new) options="--force --help -h" ;;
        read | remove)
          options="--name-hex --help -h"
          [[ $option == --name-hex ]] && return
          ;;
        *) options="--help -h" ;;
      esac
      ;;
  esac
  if [[ -n $values ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$values" -P "$prefix" -- "$cur")
  elif [[ $ended == 0 && $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    # One reply a file, whatever blanks its name holds; bash quotes them as it puts them in.
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}
complete -F _partshelf_cli partshelf-cli
