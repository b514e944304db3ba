#!/usr/bin/env bash
# Lists the functions under Source/ longer than a number of lines (150 unless
# given), longest first: length, file:line and the qualified name, as
# Universal Ctags reads them.
#
# Usage: long-functions.sh [lines, default 150] [tree root, default the checkout].
set -euo pipefail
limit=${1:-150}
root=${2:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

ctags -R --languages=C++ --kinds-C++=f --fields=+ne --extras=-q -f - Source \
    | awk -F'\t' -v limit="$limit" '{
        line = 0; end = 0; scope = ""
        for (i = 4; i <= NF; ++i) {
            if ($i ~ /^line:/) line = substr($i, 6)
            if ($i ~ /^end:/) end = substr($i, 5)
            if ($i ~ /^(class|struct|namespace):/) { scope = $i; sub(/^[a-z]+:/, "", scope) }
        }
        n = end - line + 1
        if (end > 0 && n > limit) printf "%5d %s:%d %s%s\n", n, $2, line, (scope != "" ? scope "::" : ""), $1
    }' | sort -rn
