#!/bin/sh
# Runs a program compiled for the web under the machine's node, for CMake's try-run checks.
# emscripten's own emulator line passes node an option that node 20 refuses.
exec node --no-experimental-fetch "$@"
