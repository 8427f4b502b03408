#!/bin/sh
# Installs what is missing, builds the game alone (no tests, no benchmarks),
# and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
# Warnings are no errors here, whatever an earlier test build left in build/:
# a newer compiler's new warning must not keep a player from the game.
cmake -S . -B build -DZELVIK_WERROR=OFF
cmake --build build --parallel "$(nproc)" --target zelvik
exec build/zelvik
