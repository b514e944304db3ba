#!/usr/bin/env bash
# Counts the namespace spellings under Source/: how many times each named
# namespace is opened ("namespace OMBRIX::UI" and a "namespace UI" opened
# inside "namespace OMBRIX" both count as OMBRIX::UI), most used first, then
# the headers that declare nothing inside a named namespace. Anonymous
# namespaces and "using namespace" do not count; comments and strings are
# skipped.
#
# Usage: namespace-census.sh [tree root, default the checkout].
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

python3 - <<'PY'
import collections, pathlib, re

token = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*|[{};]', re.S)
counts = collections.Counter()
headers_without = []
for path in sorted(pathlib.Path('Source').rglob('*')):
    if path.suffix not in ('.h', '.cpp'):
        continue
    tokens = [t for t in token.findall(path.read_text(errors='replace')) if not t.startswith(('//', '/*', '"', "'"))]
    stack, named, i = [], False, 0
    while i < len(tokens):
        t = tokens[i]
        if t == 'namespace' and (i == 0 or tokens[i - 1] != 'using'):
            if i + 1 < len(tokens) and tokens[i + 1] == '{':
                stack.append(stack[-1] if stack else None)  # anonymous: keeps the enclosing name
                i += 2
                continue
            if i + 2 < len(tokens) and tokens[i + 2] == '{':
                name = tokens[i + 1]
                full = name if not stack or stack[-1] is None else stack[-1] + '::' + name
                counts[full] += 1
                named = True
                stack.append(full)
                i += 3
                continue
        if t == '{':
            stack.append(stack[-1] if stack else None)
        elif t == '}' and stack:
            stack.pop()
        i += 1
    if path.suffix == '.h' and not named:
        headers_without.append(str(path))

roots = collections.Counter()
for name, n in counts.items():
    roots[name.split('::')[0]] += n
print(f"{len(roots)} outermost namespaces, {sum(counts.values())} openings:")
for name, n in roots.most_common():
    print(f"{n:6d} {name}")
print(f"\n{len(counts)} namespace spellings (outermost to innermost):")
for name, n in counts.most_common():
    print(f"{n:6d} {name}")
print(f"\n{len(headers_without)} headers declare nothing in a named namespace:")
for h in headers_without:
    print("  " + h)
PY
