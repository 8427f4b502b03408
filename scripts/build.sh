#!/bin/sh
# Configures and builds everything into build/ (the game is build/zelvik):
# the tests and benchmarks too when GoogleTest and Google Benchmark are
# installed (scripts/install-deps.sh --test). Extra arguments go to the
# CMake configure step.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build "$@"
cmake --build build --parallel "$(nproc)"
