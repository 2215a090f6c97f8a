#!/usr/bin/env bash
# Installs the dependencies, builds Topple and runs every test: the normal
# build first, then the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (GCC), again under clang's undefined-behaviour
# checks (which also catch float-to-int casts out of range), and last a short
# run of each fuzz program under the sanitizers (clang's libFuzzer).
# TOPPLE_SKIP_SANITIZERS=1 runs the normal build's tests only; TOPPLE_JOBS
# caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="${TOPPLE_JOBS:-$(nproc)}"
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
if [ "${TOPPLE_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake --preset asan
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
  cmake --preset clang-ubsan
  cmake --build --preset clang-ubsan -j "$jobs"
  ctest --preset clang-ubsan -j "$jobs"
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  ctest --preset fuzz -j 3
fi
