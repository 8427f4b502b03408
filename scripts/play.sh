#!/bin/sh
# Installs what is missing, builds the game alone (no tests, no benchmarks),
# and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake -S . -B build
cmake --build build --parallel "$(nproc)" --target zelvik
exec build/zelvik
