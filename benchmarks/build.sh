#!/usr/bin/env bash
# Times a cold build and the whole test run as a new machine (and the test command) does them: a fresh clone in a
# temporary folder, a private empty ccache, configure + build + ctest, all pinned to N cores.
# Prints the wall and CPU (user + system) times of each phase, the lines of C++ and the build's
# CPU minutes per 1,000 lines. Packages must already be installed (scripts/install-deps.sh).
#
# Usage: benchmarks/build.sh [cores] [--worktree]
#   cores       how many cores to pin to with taskset (default 2)
#   --worktree  build the working tree as it stands (uncommitted and untracked files included)
#               instead of the last commit
#   KEEP=1      keeps the temporary folder (its path is printed)
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
CORES=2
TREE=commit
for a in "$@"; do
  case "$a" in
    --worktree) TREE=work ;;
    *) CORES=$a ;;
  esac
done
total=$(nproc)
[ "$CORES" -gt "$total" ] && CORES=$total
CPUS="0-$((CORES - 1))"

work=$(mktemp -d /tmp/quellox-build-bench.XXXXXX)
if [ "${KEEP:-0}" = 1 ]; then echo "folder: $work"; else trap 'rm -rf "$work"' EXIT; fi

if [ "$TREE" = work ]; then
  mkdir -p "$work/src"
  git ls-files -z -co --exclude-standard | (cd "$SRC" && xargs -0 cp --parents -t "$work/src")
else
  git clone -q "$SRC" "$work/src"
fi
export CCACHE_DIR=$work/ccache
mkdir -p "$CCACHE_DIR"
export QT_QPA_PLATFORM=offscreen
cd "$work/src"

lines=$(find src tests benchmarks \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 cat | wc -l)

# Each phase runs under bash's `time`, which counts the CPU of every child process.
TIMEFORMAT='%R %U %S'
phase() {
  local name=$1; shift
  local t
  { t=$( { time taskset -c "$CPUS" "$@" >"$work/$name.log" 2>&1; } 2>&1 ); } || {
    echo "$name failed; its log:"; tail -40 "$work/$name.log"; exit 1; }
  read -r wall user sys <<<"$t"
  printf '%-10s wall %7.1f s   cpu %8.1f s (user %7.1f, sys %6.1f)\n' "$name" "$wall" \
    "$(echo "$user + $sys" | bc)" "$user" "$sys"
  eval "${name}_wall=$wall; ${name}_cpu=$(echo "$user + $sys" | bc)"
}

echo "cold build and tests on $CORES core(s) ($TREE): $lines lines of C++"
# Configured as scripts/test.sh configures its own folder.
phase configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLOX_OTIMIZA=OFF
# The configure chooses the compiler (clang++ when installed): its figures are that compiler's.
echo "compiler: $(sed -n 's/^set(CMAKE_CXX_COMPILER_\(ID\|VERSION\) "\(.*\)")$/\2/p' build/CMakeFiles/*/CMakeCXXCompiler.cmake | paste -sd ' ')"
phase build cmake --build build -j "$CORES"
# As scripts/test.sh runs them (two programs to a core): the throwaway databases skip the disk flush when eatmydata is there.
NOFLUSH=""
command -v eatmydata >/dev/null && NOFLUSH=eatmydata
phase ctest bash -c "cd build && $NOFLUSH ctest -j $((2 * CORES)) --output-on-failure"
all_wall=$(echo "$configure_wall + $build_wall + $ctest_wall" | bc)
printf '%-10s wall %7.1f s (%.1f min)\n' total "$all_wall" "$(echo "$all_wall / 60" | bc -l)"
printf 'build cpu per 1,000 lines: %.3f cpu-minutes\n' \
  "$(echo "$build_cpu / 60 / ($lines / 1000)" | bc -l)"
