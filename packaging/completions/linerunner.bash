# bash completion for linerunner: its commands, their options, the scene names of the project in
# use and the kinds of value --watch takes.

# The installed content of the tree this file is installed in (share/bash-completion/completions/).
_linerunner_installed=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../linerunner

# The scene names of the project named on the line (--project), else of LINERUNNER_DATA, else of
# the content the binary plays: installed beside it in share/linerunner, or linked beside it in a
# build tree; else of the content installed with this file (games/ is not on every PATH).
_linerunner_scenes() {
    local project="" i bin dir
    for ((i = 1; i < ${#words[@]} - 1; i++)); do
        [[ ${words[i]} == --project ]] && project=${words[i + 1]}
    done
    [[ -z $project && -n ${LINERUNNER_DATA-} ]] && project=$LINERUNNER_DATA
    if [[ -z $project ]]; then
        project=$_linerunner_installed
        if bin=$(type -P "${words[0]}"); then
            dir=$(dirname "$(readlink -f "$bin")")
            for project in "$dir/content" "$dir/../share/linerunner" "$_linerunner_installed"; do
                [[ -r $project/project.yaml ]] && break
            done
        fi
    fi
    [[ -r $project/project.yaml ]] || return
    sed -n 's/^[[:space:]]*-[[:space:]]*{[[:space:]]*name:[[:space:]]*\([^,}[:space:]]*\).*/\1/p' "$project/project.yaml"
}

_linerunner() {
    local cur prev words cword
    _init_completion -n : || return

    local play_options="--project --scene --input --frames --screenshot --prefs --online-base --log
                        --record --stats --quality --watch-files --from-beat --from-crown --verbose --no-cache --help --version"
    local run_options="--project --scene --frames --dt --display-fps --display-jitter --input --watch
                       --every --prefs --seed --log --online-base --no-cache --help --version"
    local watches="time timescale scene opened requests quality vsync targetframerate resolution
                   fullscreen loading loadprogress quit static: prefs: tag: /"

    local command="" action="" i
    for ((i = 1; i < cword; i++)); do
        if [[ -z $command ]]; then
            case ${words[i]} in
                play | run | prefs | types | check | course | new-level | from-song) command=${words[i]} ;;
            esac
        elif [[ $command == prefs && -z $action ]]; then
            case ${words[i]} in list | get | set | remove) action=${words[i]} ;; esac
        fi
    done

    case $prev in
        --scene)
            COMPREPLY=($(compgen -W "$(_linerunner_scenes)" -- "$cur"))
            return
            ;;
        --watch)
            COMPREPLY=($(compgen -W "$watches" -- "$cur"))
            [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *[:/] ]] && compopt -o nospace
            __ltrim_colon_completions "$cur"
            return
            ;;
        --project)
            _filedir -d
            return
            ;;
        --input | --prefs | --log | --record | --stats | --song)
            _filedir
            return
            ;;
        --out)
            _filedir -d
            return
            ;;
        --difficulty)
            COMPREPLY=($(compgen -W "easy normal hard" -- "$cur"))
            return
            ;;
        --screenshot)
            _filedir png
            return
            ;;
        --frames | --dt | --display-fps | --display-jitter | --every | --seed | --online-base | --from-beat | \
            --from-crown | --bpm | --offset | --quality)
            return
            ;;
    esac

    case $command in
        "")
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "play run prefs types check course new-level from-song" -- "$cur"))
            fi
            ;;
        play | run)
            local options=$play_options
            [[ $command == run ]] && options=$run_options
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$options" -- "$cur"))
            else
                _filedir yaml
            fi
            ;;
        prefs)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--prefs --help --version" -- "$cur"))
            elif [[ -z $action ]]; then
                COMPREPLY=($(compgen -W "list get set remove" -- "$cur"))
            elif [[ $action == set && ${words[cword - 2]} == set ]]; then
                COMPREPLY=($(compgen -W "int float" -- "$cur"))
            fi
            ;;
        types)
            COMPREPLY=($(compgen -W "--json-schema --help --version" -- "$cur"))
            ;;
        check)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--project --json --help --version" -- "$cur"))
            else
                _filedir yaml
            fi
            ;;
        course)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--out --dry-run --help --version" -- "$cur"))
            else
                _filedir yaml
            fi
            ;;
        new-level)
            COMPREPLY=($(compgen -W "--song --bpm --offset --project --help --version" -- "$cur"))
            ;;
        from-song)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--difficulty --out --reference --progress --level-select --help --version" -- "$cur"))
            else
                _filedir '@(ogg|flac|wav|mp3)'
            fi
            ;;
    esac
}
complete -F _linerunner linerunner
