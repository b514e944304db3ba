#!/usr/bin/env bash
# Fails when a C++ file under Source/, tests/, bench/ or tools/ is not in the project's
# clang-format style (.clang-format at the root), naming each file that would
# change. Mend with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${CLANG_FORMAT:-clang-format}
mapfile -d '' files < <(find Source tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if report=$("$tool" --dry-run --Werror "${files[@]}" 2>&1); then
    exit 0
fi
echo "These files are not in the project's format (mend with: $tool -i <file>):"
printf '%s\n' "$report" | grep -oE '^[^:]+\.(cpp|h)' | sort -u
exit 1
