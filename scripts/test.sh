#!/usr/bin/env bash
# Installs what is missing, builds Kestrelpad with its tests and runs them (default preset: dev).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/build.sh "$preset"
ctest --preset "$preset"
