#!/bin/sh
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# leak detection into build-asan/ and runs every test there: unit, widget
# and end-to-end (whose games are sanitized too). Each test program runs
# whole, as one ctest test, rather than a process per test case. Any report fails the run;
# the reports are printed at the end and kept in build-asan/sanitizer-reports.
#   test-sanitize.sh          builds, then tests
#   test-sanitize.sh build    only builds
#   test-sanitize.sh test     only tests (after a build)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
step=${1:-all}
case "$step" in
    all|build|test) ;;
    *) echo "usage: test-sanitize.sh [build | test]" >&2; exit 2 ;;
esac

if [ "$step" != test ]; then
    launcher=""
    if command -v ccache >/dev/null 2>&1; then
        launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    fi
    # shellcheck disable=SC2086  # an empty launcher is no argument
    # No optimisation and line tables only: the quickest build whose reports
    # still name the file and line (at -O1 it took about 470 s here, at -O0
    # about 280 s); a unity build, as the plain one in test.sh.
    cmake -S . -B build-asan -DZELVIK_SANITIZE=ON -DZELVIK_WERROR=ON -DZELVIK_BUILD_TESTS=ON -DZELVIK_BUILD_BENCHMARKS=OFF $launcher \
        -DCMAKE_UNITY_BUILD=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG"
    cmake --build build-asan --parallel "$(nproc)"
fi
[ "$step" != build ] || exit 0

reports=$root/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# Reports go to files, so that one from a game that an end-to-end test
# started (and perhaps killed) is not lost in its output.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:exitcode=23:log_path=$reports/asan:log_exe_name=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"

status=0
sh scripts/run-ctest.sh build-asan --timeout 600 || status=1
for report in "$reports"/*; do
    [ -e "$report" ] || continue
    echo "== sanitizer report $report" >&2
    cat "$report" >&2
    status=1
done
[ "$status" -eq 0 ] && echo "sanitizers: every test passed without a report"
exit "$status"
