#!/usr/bin/env zsh
# zsh completion as a player meets it: zsh_completion.zsh FOLDER LINE SHOWN [LINE SHOWN]...
# Types each line into an interactive zsh with the completion loaded, two tabs after it, and waits
# (ten seconds at most) for what the completion should show.
zmodload zsh/zpty
zpty shell zsh -f -i
zpty -w shell "fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D; PS1='> '"
shift
shows() {
  local seen="" chunk
  local -F end=$(( SECONDS + 10 ))
  while (( SECONDS < end )); do
    if zpty -r -t shell chunk; then
      seen+=$chunk
      [[ $seen == *$1* ]] && return 0
    else
      sleep 0.1
    fi
  done
  return 1
}
while (( $# >= 2 )); do
  zpty -w -n shell "$1"$'\t\t'
  shows "$2" || { print -r -- "completing '$1' shows no '$2'"; exit 1 }
  zpty -w -n shell $'\C-u'
  shift 2
done
