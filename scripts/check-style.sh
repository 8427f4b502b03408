#!/bin/sh
# check-style.sh [BUILD-FOLDER]: checks every source of the game, its tests,
# benchmarks and tools against .clang-format (clang-format --dry-run) and
# .clang-tidy (clang-tidy), and fails on any finding. Needs a build of the
# tests and benchmarks (default: build, as scripts/test.sh leaves it) for
# the files its build generates (moc's output).
#
# clang-tidy spends most of its time in the Qt and GoogleTest headers, once
# per unit it reads. So it reads each target's sources as one unit: the
# unity source CMake writes for a configure with one batch per target (in
# BUILD-FOLDER/style, configured only, not built). The sources a unit
# includes count as the project's own through .clang-tidy's
# HeaderFilterRegex.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:-build}" && pwd)
started=$(date +%s)

find_tool() {
    command -v "$1-14" || command -v "$1" \
        || { echo "check-style.sh: $1 is missing (scripts/install-deps.sh --test installs it)" >&2; exit 1; }
}
format=$(find_tool clang-format)
tidy=$(find_tool clang-tidy)

status=0
sources=$(find engine platform render scores shell tests bench dist -name '*.cpp' -o -name '*.h' | sort)
# shellcheck disable=SC2086  # one argument per file
"$format" --dry-run --Werror $sources || status=1
[ "$status" -eq 0 ] && echo "check-style: every source is formatted as .clang-format says"

style=$build/style
rm -rf "$style"
mkdir -p "$style"
cmake -S . -B "$style/tree" -DZELVIK_BUILD_TESTS=ON -DZELVIK_BUILD_BENCHMARKS=ON \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 -DZELVIK_PRECOMPILE_HEADERS=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    >"$style/tree.log" 2>&1 || { cat "$style/tree.log" >&2; exit 1; }
# moc's output, from the build.
generated=$(find "$build" -path "$style" -prune -o -type d -path '*_autogen/include' -print \
    | sed 's/^/--extra-arg=-I/' | tr '\n' ' ')

# The fuzz targets are a project of their own (tests/fuzz), built with
# clang later: their compile commands come from a configure alone.
cmake -S tests/fuzz -B "$style/fuzz" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_CXX_COMPILER="$(command -v clang++-14 || command -v clang++)" >"$style/fuzz.log" 2>&1 \
    || { cat "$style/fuzz.log" >&2; exit 1; }

# The units with the folder of their compile commands, the largest first so
# that the last ones to finish are short: the unity sources, any source of
# a target too small to be batched, and the fuzz targets' sources; not the
# generated moc and resource sources.
units() {
    grep '"file":' "$1/compile_commands.json" | sed 's/.*"file": *"\(.*\)".*/\1/' \
        | grep -v -e '_autogen/' -e '/\.rcc/' | grep -e "^$root/" -e "^$1/" | sort -u | while read -r unit; do
            echo "$(grep -c '^#include' "$unit") $1 $unit"
        done
}
{ units "$style/tree"; units "$style/fuzz" | grep " $root/tests/fuzz/" | grep -v "/\.\./"; } | sort -rn | cut -d' ' -f2- >"$style/units"

# Every source must be read by some unit: one of no batch and no compile
# command would go unchecked.
{
    cut -d' ' -f2 "$style/units" | grep 'unity_[0-9]*_cxx\.cxx$' | xargs sed -n 's/^#include "\(.*\)"$/\1/p'
    cut -d' ' -f2 "$style/units"
} | sort -u >"$style/read"
unread=$(find "$root/engine" "$root/platform" "$root/render" "$root/scores" "$root/shell" "$root/tests" "$root/bench" \
    "$root/dist" -name '*.cpp' | sort | comm -23 - "$style/read")
if [ -n "$unread" ]; then
    echo "check-style: no compile command reads these sources (build the tests and benchmarks):" >&2
    echo "$unread" >&2
    status=1
fi

# Units side by side; a finding is an error (WarningsAsErrors), so a unit
# with one fails. Only the findings are shown, not clang's count of the
# warnings it left out in Qt's headers.
tidy_status=0
# shellcheck disable=SC2086  # one argument per folder
xargs -P "$(nproc)" -n 2 "$tidy" --quiet $generated -p <"$style/units" 2>/dev/null || tidy_status=1
if [ "$tidy_status" -eq 0 ]; then
    echo "check-style: clang-tidy finds nothing"
else
    echo "check-style: clang-tidy's findings are above" >&2
    status=1
fi

echo "check-style: $(($(date +%s) - started)) s"
exit "$status"
