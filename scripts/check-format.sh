#!/usr/bin/env bash
# Fails when a C++ file in the tree differs from what clang-format makes of it with the
# project's .clang-format. Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if ! echo "$files" | xargs clang-format --dry-run --Werror 2>/tmp/linerunner-format.$$; then
  grep -E '^[^ ].*: (warning|error):' /tmp/linerunner-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/linerunner-format.$$
  exit 1
fi
rm -f /tmp/linerunner-format.$$
echo "format: every C++ file matches .clang-format"
