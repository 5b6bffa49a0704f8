#!/usr/bin/env bash
# Builds the MS-NRBF reader's libFuzzer target with clang, address and undefined-behaviour
# sanitizers in build-fuzz, and runs it for FUZZ_SECONDS (default 60) seeded with the real
# BinaryFormatter samples and a few writer outputs. Exits non-zero on any finding; the
# crashing input is left in build-fuzz/nrbf-artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-60}

install_packages() {
  echo "Installing for the fuzzer: $*"
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "error: install $* (apt-get install $*)" >&2; exit 1; }
    run=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${run[@]}" apt-get update -qq
  "${run[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" = "install ok installed" ]; }

command -v clang++ >/dev/null 2>&1 || install_packages clang
# libFuzzer's runtime ships separately from clang on Debian.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  runtime="libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
  installed "$runtime" || install_packages "$runtime"
fi

# Only the fuzz targets are built.
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORV_FUZZ=ON -DORV_TESTS=OFF -DORV_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" --target nrbf_reader_fuzz nrbf_fuzz_seeds -j "${JOBS:-4}"

fuzzdir="$build/src/platform/nrbf/fuzz"
seeds="$build/nrbf-seeds"
corpus="$build/nrbf-corpus"
artifacts="$build/nrbf-artifacts"
mkdir -p "$seeds" "$corpus" "$artifacts"
cp "$root"/../shared/nrbf-samples/*.dat "$seeds"/ 2>/dev/null || true
"$fuzzdir/nrbf_fuzz_seeds" "$seeds"

"$fuzzdir/nrbf_reader_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"
echo "fuzz: no finding in ${seconds}s"
