#!/bin/sh
# Installs what is missing, builds, and runs every test (unit, widget and
# end-to-end), then checks the installation and the Debian package.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/build.sh
cd build
ctest --output-on-failure --timeout 300
../scripts/test-package.sh
