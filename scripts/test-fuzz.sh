#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one
# from the seed corpus in tests/fuzz/corpus.
#   test-fuzz.sh            a bounded number of inputs per target, fixed seed:
#                           the same inputs on every run with the same TMPDIR;
#                           it starts from the seeds alone, in a scratch
#                           folder (build-fuzz/bounded) emptied every time
#   test-fuzz.sh SECONDS    a long run: SECONDS per target; what it finds is
#                           kept in build-fuzz/corpus for the next long run
# A crash, a hang, a leak or a sanitizer report fails the run; its input is
# left in build-fuzz/ as crash-*, timeout-* or leak-*.
set -eu
cd "$(dirname "$0")/.."

compiler=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$compiler" ]; then
    echo "test-fuzz.sh: clang++ is missing (scripts/install-deps.sh --test installs it)" >&2
    exit 1
fi
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086  # an empty launcher is no argument
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER="$compiler" $launcher
cmake --build build-fuzz --parallel "$(nproc)"

# The writers push every file to the disk; a memory file system keeps the
# many small files of a run off it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=/dev/shm
    export TMPDIR
fi
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

seconds=${1:-}
status=0
targets=""
# target, inputs for the short run, longest input. The targets run side by
# side; each run is the same whatever runs beside it.
for run_plan in options:20000:4096 scores:40000:2600 bitmap:40000:8192; do
    target=${run_plan%%:*}
    rest=${run_plan#*:}
    runs=${rest%%:*}
    maxlen=${rest#*:}
    if [ -z "$seconds" ]; then
        corpus=build-fuzz/bounded/$target
        rm -rf "$corpus"
        # Without the traced comparisons, whose values include heap addresses
        # and random file names, a seeded run meets the same inputs every time.
        bound="-runs=$runs -seed=1 -use_cmp=0"
    else
        corpus=build-fuzz/corpus/$target
        bound="-max_total_time=$seconds"
    fi
    mkdir -p "$corpus"
    dict=""
    if [ -f "tests/fuzz/$target.dict" ]; then
        dict="-dict=tests/fuzz/$target.dict"
    fi
    # New inputs go into the first folder; the seeds in the repository stay.
    # shellcheck disable=SC2086  # the options are meant to split
    "build-fuzz/fuzz_$target" $bound $dict -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=build-fuzz/ -print_final_stats=1 "$corpus" "tests/fuzz/corpus/$target" \
        2>"build-fuzz/fuzz_$target.log" &
    eval "pid_$target=\$!"
    targets="$targets $target"
done
for target in $targets; do
    echo "== fuzz_$target"
    if ! eval "wait \$pid_$target"; then
        tail -n 60 "build-fuzz/fuzz_$target.log" >&2
        status=1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "build-fuzz/fuzz_$target.log" || true
done
[ "$status" -eq 0 ] && echo "fuzzing: no crash, hang, leak or sanitizer report"
exit "$status"
