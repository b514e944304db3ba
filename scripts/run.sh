#!/usr/bin/env bash
# Sets up and builds OMBRIX, then starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash ./scripts/setup.sh
exec ./build/OMBRIX_artefacts/RelWithDebInfo/Standalone/OMBRIX
