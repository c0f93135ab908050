#!/usr/bin/env bash
# Set up, build and start Quobrint (arguments go to the program). The build
# is the plain one in build/, configured as a bare `cmake -S . -B build`
# would configure it, so that every command in the README can follow this
# one: the command-line renderer is built too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Ninja for a new build folder; one made before keeps its own generator.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake -S . -B build >/dev/null
cmake --build build --target quobrint quobrint-render
exec build/quobrint "$@"
