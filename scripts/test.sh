#!/usr/bin/env bash
# Sets up and builds OMBRIX, then runs the whole test suite through ctest.
# The GUI tests need a display: they run under a virtual X server, one for the
# whole run. It must not reset when its last client leaves (-noreset): every
# test process connects to it, and one that connects while it resets can have
# its connection cut under it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash ./scripts/setup.sh
jobs=$(nproc)
exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900
