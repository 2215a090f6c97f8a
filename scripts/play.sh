#!/usr/bin/env bash
# Installs the dependencies, builds Topple and starts the game in a window.
# Extra arguments go to the game, e.g. `scripts/play.sh --scene shot7`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
exec ./build/default/app/topple "$@"
