# bash completion for partshelf-cli: commands, their options and file names.
_partshelf_cli() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}

  # The command (and the classic command) typed so far, and whether "--" ended the options.
  local command="" sub="" ended=0 i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -- ]]; then
      ended=1
    elif [[ -z $command && $word != -* ]]; then
      command=$word
    elif [[ $command == classic && -z $sub && $word != -* ]]; then
      sub=$word
    fi
  done

  local commands="list render check convert classic diff textconv merge help"
  local options=""
  case $command in
    "")
      COMPREPLY=($(compgen -W "$commands --version --help" -- "$cur"))
      return
      ;;
    help)
      COMPREPLY=($(compgen -W "list render check convert classic diff textconv merge" -- "$cur"))
      return
      ;;
    list) options="--json --help" ;;
    check)
      if [[ $prev == --format ]]; then
        COMPREPLY=($(compgen -W "text github junit" -- "$cur"))
        return
      fi
      options="--json --classic --format --werror --help"
      ;;
    diff) options="--stat --json --order --html --help" ;;
    merge) options="--output --help" ;;
    convert) options="--force --help" ;;
    textconv) options="--help" ;;
    render)
      case $prev in
        --out)
          COMPREPLY=($(compgen -d -- "$cur"))
          return
          ;;
        --format)
          COMPREPLY=($(compgen -W "png svg" -- "$cur"))
          return
          ;;
        --ratio)
          COMPREPLY=($(compgen -W "1 2 3 4 5 6 7 8 9 10" -- "$cur"))
          return
          ;;
        --part) return ;;
      esac
      options="--ratio --out --part --format --name-files --help"
      ;;
    classic)
      case $sub in
        "")
          COMPREPLY=($(compgen -W "list read remove append new --help" -- "$cur"))
          return
          ;;
        list) options="--json --help" ;;
        new) options="--force --help" ;;
        *) options="--help" ;;
      esac
      ;;
  esac
  if [[ $ended == 0 && $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  else
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}
complete -F _partshelf_cli partshelf-cli
