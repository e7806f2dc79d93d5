#!/usr/bin/env bash
# Every C++ source of the tree keeps the style of .clang-format and its column limit; prints the
# files that do not and exits 1. CI runs it (clang-format 14, Debian's).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
status=0
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
  echo "these files differ from .clang-format (clang-format -i FILE):"
  clang-format --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+:[0-9]+' | cut -d: -f1 | sort -u
  status=1
fi
# Long string literals and comments that clang-format leaves as they are.
limit=$(sed -n 's/^ColumnLimit: *//p' .clang-format)
long=$(python3 - "$limit" "${files[@]}" <<'PY'
import sys
limit = int(sys.argv[1])
for name in sys.argv[2:]:
    with open(name, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if len(line.rstrip("\n")) > limit:
                print(f"{name}:{number}: {len(line.rstrip())} characters")
PY
)
if [ -n "$long" ]; then
  echo "lines over $limit characters:"
  echo "$long"
  status=1
fi
[ $status -eq 0 ] && echo "format: ${#files[@]} sources keep .clang-format"
exit $status
