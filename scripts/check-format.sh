#!/usr/bin/env bash
# Fails, listing the files, when a C++ source of the project does not follow .clang-format. The
# files are every C++ source git knows, tracked or new, so that no folder is left out; outside a
# git checkout (or without git), every C++ source below the root but the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' |
                         sort -u)
else
    mapfile -t files < <(find . \( -path './build*' -o -path './.git' -o -path './out' \) -prune \
                              -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
                         sed 's|^\./||' | sort)
fi
[[ ${#files[@]} -gt 0 ]] || { echo "no C++ sources found" >&2; exit 1; }
bad=()
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    # clang-format's own errors (a file it cannot read, a broken .clang-format) fail the check
    # with its message; a file that merely differs is listed.
    if ! output=$(clang-format --dry-run --Werror "$f" 2>&1); then
        if grep -q -- '-Wclang-format-violations' <<<"$output"; then
            bad+=("$f")
        else
            echo "clang-format failed on $f:" >&2
            echo "$output" >&2
            exit 1
        fi
    fi
done
if [[ ${#bad[@]} -gt 0 ]]; then
    echo "Not formatted as .clang-format says (run clang-format -i on them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "clang-format: ${#files[@]} files follow .clang-format"
