#!/bin/sh
# run-ctest.sh BUILD-FOLDER [CTEST-OPTIONS...]: runs every test of a build
# side by side. The shards of the end-to-end tests (e2e_0, e2e_1, ...)
# mostly wait for the game on virtual displays of their own, so they run
# beside as many other tests as the machine has cores.
set -eu
build=$1
shift
cd "$build"
shards=$(ctest -N -R '^e2e_[0-9]+$' | grep -c 'Test *#' || true)
exec ctest --output-on-failure --parallel "$(($(nproc) + shards))" "$@"
