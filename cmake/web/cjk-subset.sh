#!/usr/bin/env bash
# Cuts Debian's Noto Sans CJK SC down to the characters of every text the game can show: the
# content's files (scenes, the language tables, the online base's own texts) and the sources
# (the menus' tables are written there). The page then loads some 150 KB of CJK glyphs in place
# of the 19 MB collection. Run by the web build; fonttools' pyftsubset does the cutting.
#   cmake/web/cjk-subset.sh SOURCE_DIR OUT.otf
set -euo pipefail
root=$1
out=$2
subset=/usr/bin/pyftsubset
[ -x "$subset" ] || { echo "cjk-subset: $subset is missing (Debian's fonttools)" >&2; exit 1; }
# The face the desktop finds through fontconfig, by family: the file and its index in the collection.
face=$(fc-list -f '%{file}|%{index}\n' ':family=Noto Sans CJK SC:style=Regular' | sort | head -1)
[ -n "$face" ] || { echo "cjk-subset: no Noto Sans CJK SC Regular installed (Debian's fonts-noto-cjk)" >&2; exit 1; }
texts=$out.texts
find "$root/content" "$root/src" -type f \( -name '*.yaml' -o -name '*.txt' -o -name '*.html' -o -name '*.cpp' -o -name '*.h' \) \
  -print0 | sort -z | xargs -0 cat >"$texts"
"$subset" "${face%|*}" --font-number="${face#*|}" --text-file="$texts" --output-file="$out.part"
mv "$out.part" "$out"
rm -f "$texts"
