#!/usr/bin/env bash
# Installs what is missing, builds Kestrelpad and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh dev
exec build/dev/kestrelpad "$@"
