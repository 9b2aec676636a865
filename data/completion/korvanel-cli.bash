# bash completion for korvanel-cli, installed by cmake --install into
# share/bash-completion/completions, where bash-completion loads it on demand.
# The option names are read from the program's own --help, so they cannot fall
# behind it; the values of each option are completed here.

_korvanel_cli() {
    local cur prev words cword
    _init_completion -n = || return

    case $prev in
    -e | --eval)
        return
        ;;
    -f | --file)
        _filedir
        [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)
        return
        ;;
    --import | --export)
        # L=PATH: the register first, then a file after the "=".
        if [[ $cur == ?=* ]]; then
            local letter=${cur%%=*}
            cur=${cur#*=}
            _filedir
            COMPREPLY=("${COMPREPLY[@]/#/$letter=}")
        else
            local letters=(A B C D E F G H I J K L M N P Q R S T U V W X Y Z)
            COMPREPLY=($(compgen -W "${letters[*]/%/=}" -- "${cur^^}"))
            compopt -o nospace
        fi
        return
        ;;
    --digits)
        COMPREPLY=($(compgen -W "$(seq 1 17)" -- "$cur"))
        return
        ;;
    --registers)
        COMPREPLY=($(compgen -W "all UVWXYZR" -- "$cur"))
        return
        ;;
    --answer)
        COMPREPLY=($(compgen -W "yes no" -- "$cur"))
        return
        ;;
    --header)
        COMPREPLY=($(compgen -W "auto yes no" -- "$cur"))
        return
        ;;
    --complex-format)
        COMPREPLY=($(compgen -W "i j pair" -- "$cur"))
        return
        ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_parse_help "$1")" -- "$cur"))
        return
    fi
    # FILE: the matrix file to open.
    _filedir '@(mtx|MTX|mm)'
}
complete -F _korvanel_cli korvanel-cli
