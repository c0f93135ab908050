#!/usr/bin/env bash
# Set up, build and start Quobrint.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DQUOBRINT_TESTS=OFF >/dev/null
cmake --build build --target quobrint
exec build/quobrint "$@"
