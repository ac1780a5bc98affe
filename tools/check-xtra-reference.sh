#!/usr/bin/env bash
# Checks docs/xtra.md against the library: every method of the message table the library
# registers (as interface() gives it) has a section "### name" with its table line, as
# registered, in backquotes on a line of its own; no section names a method the table lacks;
# and each section's example (the first `code` after "- Example:") is a line's part of a
# script the tests run (examples/, tests/runner/); where the tour shows the example's value
# (show "label", code), the value the page says it answers is the tour transcript's.
#   tools/check-xtra-reference.sh PELLUMOR_RUN
set -euo pipefail
runner=$1
root=$(cd "$(dirname "$0")/.." && pwd)
page=$root/docs/xtra.md
table=$(echo 'put interface(xtra "Pellumor")' | "$runner" | sed -e '1s/^-- "//' -e '$s/"$//')
failed=0
methods=0
while IFS= read -r line; do
    case $line in '' | '--'* | 'xtra '* | 'new '*) continue ;; esac
    methods=$((methods + 1))
    name=${line#\* }
    name=${name%% *}
    if ! grep -qFx "### $name" "$page"; then
        echo "docs/xtra.md: no section for $name" >&2
        failed=1
    elif ! grep -qFx "\`$line\`" "$page"; then
        echo "docs/xtra.md: $name's table line is not the registered one: $line" >&2
        failed=1
    fi
done <<<"$table"
sections=$(grep -c '^### ' "$page")
if [ "$sections" -ne "$methods" ]; then
    echo "docs/xtra.md: $sections sections for the $methods methods of the table" >&2
    failed=1
fi
examples=$(find "$root/examples" "$root/tests/runner" -name '*.ls')
while IFS= read -r example; do
    # shellcheck disable=SC2086
    if ! grep -qF -- "$example" $examples; then
        echo "docs/xtra.md: the example $example is in no tested script" >&2
        failed=1
    fi
done < <(grep -o '^- Example: `[^`]*`' "$page" | sed -e 's/^- Example: `//' -e 's/`$//')
tour=$root/examples/tour.ls
transcript=$root/examples/tour.transcript
while IFS=$'\037' read -r code value; do
    label=$(grep -F -- ", $code" "$tour" | sed -n 's/^ *show "\([^"]*\)", .*/\1/p' | head -1)
    [ -n "$label" ] || continue
    if ! grep -qFx -- "-- [\"$label\", $value]" "$transcript"; then
        echo "docs/xtra.md: $code answers $value, says the page; the tour shows $(grep -F -- "-- [\"$label\"," "$transcript")" >&2
        failed=1
    fi
done < <(sed -n 's/^- Example: `\([^`]*\)` answers `\([^`]*\)`.*/\1\x1f\2/p' "$page")
count=$(grep -c '^- Example: `' "$page")
if [ "$count" -ne "$methods" ]; then
    echo "docs/xtra.md: $count examples for the $methods methods" >&2
    failed=1
fi
[ "$failed" -eq 0 ] && echo "docs/xtra.md: $methods methods, each with its registered line and a tested example"
exit "$failed"
