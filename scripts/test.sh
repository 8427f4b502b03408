#!/bin/sh
# Installs what is missing, checks that the game configures without the test
# packages, builds everything and runs every test (unit, widget, end-to-end
# and soak), then checks the installation and the Debian package, and runs
# every test once more built with the sanitizers; beside those it checks
# every source against the style tools and fuzzes the file readers and
# writers. Prints how long each phase took.
#
# Needs root or sudo: it installs packages, and the package test installs
# the game system-wide and adds and removes a user (see test-package.sh).
set -eu
cd "$(dirname "$0")/.."

jobs=$(nproc)
# ccache, when there is one, also for sources compiled with a precompiled
# header; its absence changes nothing but the time. In depend mode and
# without compression a build that finds nothing in the cache costs about
# what it costs without ccache (otherwise 20 % more: every miss runs the
# preprocessor, and each precompiled header of 190 MB is compressed).
if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    CCACHE_BASEDIR=$(pwd)
    export CCACHE_BASEDIR
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
    export CCACHE_NOCOMPRESS="${CCACHE_NOCOMPRESS:-1}"
fi

times=""
phase_from=$(date +%s)
first_from=$phase_from
phase_done() {
    now=$(date +%s)
    times="$times$(printf '%-44s %5d s' "$1" $((now - phase_from)))
"
    phase_from=$now
}
# Stops a process and everything it started (the style check's clang-tidy
# runs, the fuzzers), children first.
stop_tree() {
    for child in $(pgrep -P "$1" || true); do
        stop_tree "$child"
    done
    kill "$1" 2>/dev/null || true
}
style_pid=""
fuzz_pid=""
report_times() {
    status=$?
    [ -z "$style_pid" ] || stop_tree "$style_pid"
    [ -z "$fuzz_pid" ] || stop_tree "$fuzz_pid"
    printf '\n== time per phase\n%s%-44s %5d s\n' "$times" "total" $(($(date +%s) - first_from))
    [ "$status" -eq 0 ] || echo "== failed after the phases above"
    exit "$status"
}
trap report_times EXIT

sh scripts/install-deps.sh --test
phase_done "packages"

# The game alone, configured as play.sh configures it but with GoogleTest
# and Google Benchmark hidden from CMake: playing must never need the test
# packages. Configured only: the build below compiles the same sources, and
# compiling here could not tell anyway, since the test packages' headers and
# libraries stay installed; what tells is that the game's own targets are
# there and that none of their compile or link lines names a test package.
rm -rf build-game
mkdir build-game
cmake -S . -B build-game -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    | tee build-game/configure.log
for part in Tests Benchmarks; do
    grep -q "^-- $part left out" build-game/configure.log \
        || { echo "test.sh: the configure without the test packages did not leave out the $part" >&2; exit 1; }
done
for target in zelvik engine platform render scores shell; do
    [ -n "$(find build-game -type d -name "$target.dir")" ] \
        || { echo "test.sh: the configure without the test packages has no target $target" >&2; exit 1; }
done
if find build-game -name flags.make -o -name link.txt | xargs grep -El -e '(lib|-l)(gtest|gmock|benchmark)'; then
    echo "test.sh: the game's build lines above name a test package" >&2
    exit 1
fi
phase_done "game without test packages: configure"

# Optimised as the game is shipped, but without debug information (with it
# the build took 400 s here instead of 250 s; a failing test names its file
# and line itself), and as a unity build: a few sources of a target compiled
# as one, so that the Qt and GoogleTest headers are read once per batch
# (250 s to 130 s). Every warning is an error here; the compile commands are
# for clang-tidy.
cmake -S . -B build -DZELVIK_BUILD_TESTS=ON -DZELVIK_BUILD_BENCHMARKS=ON -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DZELVIK_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build build --parallel "$jobs"
phase_done "build"

# The tests mostly wait for the game on virtual displays; the style check
# and the fuzzing use the cores meanwhile. The style check (clang-format and
# clang-tidy over every source) from here on, in the idle scheduling class:
# it runs only on a core that nothing else wants, so it takes nothing from
# the tests or the sanitized build (at nice 10 it made that build 60 s
# longer). Its output comes after the rest.
if chrt --idle 0 true 2>/dev/null; then
    chrt --idle 0 sh scripts/check-style.sh build >build/check-style.log 2>&1 &
else
    nice -n 19 sh scripts/check-style.sh build >build/check-style.log 2>&1 &
fi
style_pid=$!

# The tests share the machine: each has its own temporary folder, and each
# shard of the end-to-end tests its own virtual display.
sh scripts/run-ctest.sh build --timeout 300
phase_done "tests"

sh scripts/test-package.sh
phase_done "package test"

sh scripts/test-sanitize.sh build
phase_done "sanitized build"

# The fuzzing beside the sanitized tests, at the lowest priority but never
# stopped for long (an input that takes 10 s counts as a hang); its bounded
# runs meet the same inputs however slowly they go.
mkdir -p build-fuzz
nice -n 19 sh scripts/test-fuzz.sh >build-fuzz/test-fuzz.log 2>&1 &
fuzz_pid=$!
sh scripts/test-sanitize.sh test
phase_done "sanitized tests"

style_status=0
wait "$style_pid" || style_status=$?
style_pid=""
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
fuzz_pid=""
cat build/check-style.log
cat build-fuzz/test-fuzz.log
phase_done "style and fuzzing (beyond the rest)"
[ "$style_status" -eq 0 ] || echo "test.sh: the style check failed (see above)" >&2
[ "$fuzz_status" -eq 0 ] || echo "test.sh: the fuzzing failed (see above)" >&2
if [ "$style_status" -ne 0 ] || [ "$fuzz_status" -ne 0 ]; then
    exit 1
fi
