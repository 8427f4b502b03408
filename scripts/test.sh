#!/bin/sh
# Installs what is missing, builds, and runs every test (unit, widget,
# end-to-end and soak), then checks the installation and the Debian package,
# fuzzes the file readers and writers, and runs every test once more built
# with the sanitizers.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/build.sh
cd build
ctest --output-on-failure --timeout 300
../scripts/test-package.sh
../scripts/test-fuzz.sh
../scripts/test-sanitize.sh
