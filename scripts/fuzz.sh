#!/usr/bin/env bash
# Builds every libFuzzer target (clang 16, address and undefined-behaviour sanitizers) in
# FUZZ_BUILD (default build-fuzz) and runs each for FUZZ_SECONDS (default 60), FUZZ_PARALLEL
# (default 4) at a time at low priority, seeded with its corpus from the repository.
# FUZZ_TARGETS="a b" runs only those targets. Each target keeps its corpus, log and crashing
# inputs in FUZZ_BUILD/NAME/. Exits non-zero when any target reported a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${FUZZ_BUILD:-build-fuzz}"
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-4}

bash "$root/scripts/install-deps.sh" "$root"/scripts/packages/fuzz/*.txt

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORV_FUZZ=ON -DORV_TESTS=OFF -DORV_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" --target fuzz_targets -j "${JOBS:-4}"
# Readable stacks in the findings, from the newest symbolizer installed.
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
if [ -n "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH=$symbolizer; fi

# One target: NAME PROGRAM SEEDS. Writes its one-line outcome to build-fuzz/NAME/outcome.
run_one() {
  local name=$1 program=$2 seeds=$3
  local dir="$build/$name"
  rm -rf "$dir/seeds" "$dir/artifacts"
  mkdir -p "$dir/seeds" "$dir/corpus" "$dir/artifacts"
  if [ -d "$seeds" ]; then cp -r "$seeds"/. "$dir/seeds"/; fi
  if [ -x "${program%_fuzz}_seeds" ]; then "${program%_fuzz}_seeds" "$dir/seeds"; fi
  # The real BinaryFormatter samples beside the checkout, where there are any.
  if [ "$name" = nrbf_reader ]; then cp "$root"/../shared/nrbf-samples/*.dat "$dir/seeds"/ 2>/dev/null || true; fi
  local status=0
  # The targets write their input to files; a memory file system keeps the flushes cheap.
  local tmp=/tmp
  [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
  TMPDIR=$tmp LSAN_OPTIONS="suppressions=$root/scripts/fuzz-leaks.supp" nice -n 10 "$program" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" "$dir/seeds" >"$dir/log.txt" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt" | tail -n 1)
  local found
  found=$(find "$dir/artifacts" -type f | wc -l)
  if [ "$status" -eq 0 ] && [ "$found" -eq 0 ]; then
    echo "$name: ${runs:-?} executions in ${seconds}s, no finding" >"$dir/outcome"
  else
    echo "$name: FINDING after ${runs:-?} executions (exit $status), see $dir/log.txt and $dir/artifacts/" >"$dir/outcome"
  fi
  cat "$dir/outcome"
}

names=()
while read -r name program seeds; do
  [ -n "$name" ] || continue
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  rm -f "$build/$name/outcome"
  run_one "$name" "$program" "$seeds" &
  names+=("$name")
done <"$build/fuzz-targets.txt"
wait
[ ${#names[@]} -gt 0 ] || { echo "fuzz: no target matches" >&2; exit 1; }
failed=0
for name in "${names[@]}"; do
  grep -q 'no finding' "$build/$name/outcome" 2>/dev/null || failed=1
done
[ "$failed" -eq 0 ] || { echo "fuzz: findings above" >&2; exit 1; }
echo "fuzz: no finding in ${#names[@]} targets"
