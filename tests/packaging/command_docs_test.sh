#!/usr/bin/env bash
# The manual page and both shell completions know every command and every option the game's help
# lists, at every depth: a command or option added to the command line without them fails here.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "command docs test: $*" >&2; exit 1; }
docs=("$source_dir/docs/linerunner.6" "$source_dir/packaging/completions/linerunner.bash"
      "$source_dir/packaging/completions/_linerunner")

subcommands() { "$@" --help | sed -n '/^Subcommands:/,$ s/^  \([a-z][a-z-]*\) .*/\1/p'; }
long_options() { "$@" --help | sed -n '/^Options:/,/^$/ s/^  \(-[a-z],\)\?\(--[a-z][a-z-]*\).*/\2/p'; }
# The man page writes a minus as \-.
known() { grep -qF -- "$1" "$2" || grep -qF -- "${1//-/\\-}" "$2"; }

check() { # the command line of a command
  local word sub
  for word in $(long_options "$@"); do
    [ "$word" = --help ] && continue
    for doc in "${docs[@]}"; do known "$word" "$doc" || fail "${*:2}: $word is not in ${doc#"$source_dir"/}"; done
  done
  for sub in $(subcommands "$@"); do
    for doc in "${docs[@]}"; do known "$sub" "$doc" || fail "${*:2}: the command $sub is not in ${doc#"$source_dir"/}"; done
    check "$@" "$sub"
  done
}
check "$build/linerunner"
echo "command docs test: the manual page and the bash and zsh completions know every command and option"
