#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the normal build (core, user interface, tools, benchmarks) and all tests;
#   2. the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets (the file reader, the clipboard reader) for a bounded time each.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_deps

jobs=$(nproc)
# Widgets under test draw offscreen; no display is needed.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBANQUORA_WERROR=$werror >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== core tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBANQUORA_CORE_ONLY=ON \
  -DBANQUORA_SANITIZE=ON -DBANQUORA_WERROR=$werror >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" --timeout 900)

if ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzzing"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBANQUORA_CORE_ONLY=ON \
    -DBANQUORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j "$jobs"
  bash scripts/fuzz.sh build-fuzz "${FUZZ_SECONDS:-120}"
fi
echo "== all tests passed"
