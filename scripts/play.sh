#!/usr/bin/env bash
# Installs the dependencies, builds the game (the `topple` program and the
# scenes and assets it loads; no tests or benchmarks) and starts it in a window.
# Extra arguments go to the game, e.g. `scripts/play.sh --scene shot7`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target topple
exec ./build/default/app/topple "$@"
