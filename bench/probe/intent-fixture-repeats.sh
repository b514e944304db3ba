#!/usr/bin/env bash
# Runs the intent fixture runner twice on each input and fails unless both
# runs print the same bytes and the reading holds what the input asked for.
# Usage: intent-fixture-repeats.sh RUNNER
set -euo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect NAME TEXT-THAT-MUST-APPEAR -- RUNNER-ARGUMENTS...
expect() {
    local name=$1 wanted=$2
    shift 3
    "$runner" "$@" >"$work/first"
    "$runner" "$@" >"$work/second"
    if ! cmp -s "$work/first" "$work/second"; then
        echo "$name: two runs differ"
        exit 1
    fi
    if ! grep -qF -- "$wanted" "$work/first"; then
        echo "$name: the reading lacks $wanted:"
        cat "$work/first"
        exit 1
    fi
}

expect "dark pad" '"descriptors": ["dark_drone_pad", "dark"]' -- --prompt "dark pad" --attempt 2
expect "salted hash" '"promptHash": "sha256:' -- --prompt "bass" --salt 00ff
expect "no salt, no hash" '"promptHash": ""' -- --prompt "bass"
expect "transform" '"seedReference": "current_state"' -- --prompt "make it brighter" --seed-mode VariationOfCurrent
expect "motion axis" '"routeFamily": "liquid"' -- --prompt "liquid metallic bass" --attempt 2

printf '\xff\xfe dark \xc0 pad' >"$work/prompt.txt"
expect "invalid bytes" '"soundType": "pad"' -- --prompt-file "$work/prompt.txt"

printf '{"soundType": "pluck", "targets": {"width": 0.9}, "redactedPrompt": "acid"}' >"$work/intent.json"
expect "intent document" '"displayName": "Safe Core / pluck Pluck Intent Candidate"' -- --intent "$work/intent.json"

# The compile mode: what the gate let through, what it refused and why, and the verdict; the stamp and the
# candidate id masked so two runs print the same bytes.
expect "compile: refused id" '"Rejected non-approved parameter ID: OSC1_SECRET"' -- --prompt "no reverb pad" --write OSC1_SECRET=1
expect "compile: suppressed" '"Suppressed reverb parameter by dry/no-reverb/no-space intent: REVERB_SIZE"' -- --prompt "no reverb pad" --write REVERB_SIZE=0.8
expect "compile: table slot" '"OSC1_WT_TABLE: 1.000000 -> 5.000000"' -- --prompt "pad" --write OSC1_WT_TABLE=5
# (A Create-lane candidate now always gets its FILTER CORE and macro writes, so the empty one is a Transform.)
expect "compile: verdict" '"[DiagnosticOnly] Rejected zero-change Transform candidate: no approved APVTS parameter changed."' -- --prompt "pad" --seed-mode VariationOfCurrent --write SUSTAIN=1
expect "compile: analog classic" 'analogRecipeId=acid_bass_va; analogRecipeFamily=acid_bass; osc1EngineType=0; osc2EngineType=0; staticWarp=off; variation=2/4."' -- --prompt "acid bass" --attempt 1 --compile
expect "compile: archetype" '"Archetype recipe applied: reese_bass (variation 0)."' -- --prompt "reese bass" --compile
expect "compile: masked stamp" '"createdUtc": "<masked>"' -- --prompt "pad" --compile
expect "compile: masked id" '"candidateId": "<masked>"' -- --prompt "pad" --compile

for bad in "lower=1" "X=" "X=1e999" "=1"; do
    if "$runner" --prompt pad --write "$bad" >/dev/null 2>&1; then
        echo "the write $bad was taken"
        exit 1
    fi
done

printf '[[[' >"$work/broken.json"
if "$runner" --intent "$work/broken.json" >/dev/null 2>&1; then
    echo "a broken intent document was read"
    exit 1
fi
