#!/usr/bin/env bash
# Checks that the objects of the AVX2 kernels (*Avx2.cpp) export nothing but
# their entry points. Such a unit is built with -mavx2; an inline function or
# template it emitted as a shared (weak) symbol could be the copy the linker
# keeps for every caller, and run AVX2 instructions on a processor without
# them. Usage: check-avx2-objects.sh <build folder>
set -euo pipefail
build="${1:?build folder}"
status=0
found=0

while IFS= read -r -d '' object; do
    found=1
    # Defined text and weak symbols, less the unwinder's personality reference.
    while IFS= read -r line; do
        name="${line#* * }"
        case "$name" in
            *Avx2\(*) ;;
            DW.ref.__gxx_personality_v0) ;;
            *)
                echo "$object exports $name: an AVX2 unit may export only its *Avx2 entry points"
                status=1
                ;;
        esac
    done < <(nm -C --defined-only "$object" | awk '$2 ~ /^[TWV]$/')
done < <(find "$build" -name '*Avx2.cpp.o' -print0)

if [ "$found" -eq 0 ]; then
    echo "no AVX2 kernel objects under $build"
    exit 1
fi

exit "$status"
