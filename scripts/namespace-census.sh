#!/usr/bin/env bash
# Counts the namespace spellings under Source/: how many times each named
# namespace is opened ("namespace OMBRIX::UI" and a "namespace UI" opened
# inside "namespace OMBRIX" both count as OMBRIX::UI), most used first, then
# the headers that are in none: those that declare nothing but forward
# declarations inside a named namespace, and those that declare anything
# other than a forward declaration at global scope. Anonymous namespaces and
# "using namespace" do not count; comments, strings and preprocessor lines
# are skipped.
#
# Usage: namespace-census.sh [tree root, default the checkout].
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

python3 - <<'PY'
import collections, pathlib, re

token = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|^[ \t]*#(?:\\\n|[^\n])*|[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*|[{};]', re.S | re.M)
class Block(str):
    """A brace that opens no namespace (a class body, a function, an initialiser)."""

counts = collections.Counter()
headers_without = []
for path in sorted(pathlib.Path('Source').rglob('*')):
    if path.suffix not in ('.h', '.cpp'):
        continue
    tokens = [t for t in token.findall(path.read_text(errors='replace')) if not t.lstrip().startswith(('//', '/*', '"', "'", '#'))]
    # stack: the enclosing namespace of each open brace; a block that is not a namespace (a class body, a
    # function) is marked so its statements are not read as declarations of the namespace around it.
    stack, named, global_code, i, statement = [], False, False, 0, []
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
                stack.append(full)
                i += 3
                continue
        at_namespace_level = not stack or not isinstance(stack[-1], Block)
        if t in ('{', ';') and at_namespace_level:
            # A statement of namespace scope ends: a forward declaration declares nothing of its own.
            forward = t == ';' and len(statement) == 2 and statement[0] in ('class', 'struct')
            if statement and not forward:
                if stack and stack[-1] is not None:
                    named = True
                elif not stack:
                    global_code = True
            statement = []
        elif at_namespace_level and t != '}':
            statement.append(t)
        if t == '{':
            stack.append(Block())
            statement = []
        elif t == '}' and stack:
            stack.pop()
            statement = []
        i += 1
    if path.suffix == '.h' and (not named or global_code):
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
print(f"\n{len(headers_without)} headers in no named namespace (nothing but forward declarations in one, or names at global scope):")
for h in headers_without:
    print("  " + h)
PY
