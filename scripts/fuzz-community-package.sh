#!/usr/bin/env bash
# A short libFuzzer run on the Community package check (the check inflates
# the entries the installer writes, so it covers the extraction too).
# The check is compiled with clang's coverage and AddressSanitizer; the rest
# links from a RelWithDebInfo build in build/ (ombrix_tests built). libFuzzer
# keeps what it finds in the corpus folder and starts from it next time.
#   scripts/fuzz-community-package.sh [seconds] [corpus folder]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
corpus=${2:-build/fuzz-community-corpus}
build=build
mkdir -p "$corpus" "$build/fuzz"
# One seed of the right shape, so the run starts inside the zip reader rather than at its first signature.
python3 - "$corpus/seed.obxshare" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("manifest.json", '{"format": "ombrix.obxshare", "package_id": "drift-pad", "package_schema_version": 1, "asset_class": "pure_synth"}')
    z.writestr("preset.obxpreset", '<?xml version="1.0" encoding="UTF-8"?>\r\n<PARAMS_V2><PARAM id="MASTER_VOLUME" value="0.5"/></PARAMS_V2>\r\n')
    z.writestr("preset.obxpreset.meta.json", '{"name": "Drift Pad", "author": "Ana"}')
PY
commands="$build/fuzz/commands.txt"
ninja -C "$build" -t commands tests/ombrix_tests >"$commands"
flags=$(grep 'services/online/CommunityPackageCheckTest.cpp' "$commands" | head -n 1 \
    | tr ' ' '\n' | grep -E '^-D|^-I|^-isystem|^/usr/include' | grep -v 'tests$' | tr '\n' ' ')
libs=$(tail -n 1 "$commands" | tr ' ' '\n' \
    | grep -E '^-l|\.a$|\.so$' | grep -vE 'gtest|gmock' | sed "s#^\([^-/]\)#$build/\1#" | tr '\n' ' ')
# shellcheck disable=SC2086
clang++ -std=gnu++17 -O1 -g -fsanitize=fuzzer,address $flags -ISource -I/usr/share/juce/modules \
    tests/fuzz/CommunityPackageFuzz.cpp Source/services/online/CommunityPackageCheck.cpp \
    -o "$build/fuzz/community-package-fuzz" $libs -lX11
"$build/fuzz/community-package-fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -timeout=10 "$corpus"
