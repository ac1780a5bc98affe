#!/usr/bin/env bash
# Runs the examples of README.md and docs/*.md as they are written, in a copy of the
# examples, the docs and the runner's tests, where build/release/runner/pellumor-run is the
# runner given. Each fenced block says what it is by its info string:
#   sh       commands, a line each, run with bash from the copy's top; each must end with
#            status 0, or the one its line's comment gives ("# exit status 1")
#   script   a script of the language: run as a file in examples/ with the default movie,
#            status 0; what its put lines say they print ("put x  -- 5", or "-- 42: why")
#            it prints, in their order
#   json     a movie description: loaded from examples/ (an empty script), status 0
#   shell    the build's and the tests' own commands (tools/, cmake, ctest): shown, not run
#            here (CI runs them through tools/test.sh)
#   text, cpp, console: shown only
# A block right after the line "<!-- file: PATH -->" is PATH's text, whole, and one after
# "<!-- part of: PATH -->" lines of it as they stand there: such a block is only compared
# with the file (which its own test runs). A block without an info string fails.
#   tools/check-doc-examples.sh PELLUMOR_RUN WORK_FOLDER
set -uo pipefail
runner=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work/tests" "$work/build/release/runner" "$work/blocks"
cp -R "$root/examples" "$root/docs" "$work/"
cp -R "$root/tests/runner" "$work/tests/"
cp "$root/README.md" "$work/"
ln -s "$runner" "$work/build/release/runner/pellumor-run"
: >"$work/examples/doc-empty.ls"

# Each block into blocks/<n> with its info string, place and file in blocks/<n>.about.
for page in "$root/README.md" "$root"/docs/*.md; do
    shown=${page#"$root"/}
    safe=${shown//[\/.]/_}
    awk -v page="$shown" -v prefix="$work/blocks/$safe" '
        BEGIN { n = 0 }
        /^<!-- file: .* -->$/ { file = $3; next }
        /^<!-- part of: .* -->$/ { file = "part:" $4; next }
        /^[ ]*```/ {
            if (!inside) {
                inside = 1; n_ = prefix "-" NR
                info = $0; sub(/^[ ]*```/, "", info)
                indent = $0; sub(/```.*/, "", indent)
                print info "\037" page ":" NR "\037" file > (n_ ".about")
                printf "" > n_
                file = ""
            } else {
                inside = 0; close(n_); close(n_ ".about")
            }
            next
        }
        inside { line = $0; if (index(line, indent) == 1) line = substr(line, length(indent) + 1); print line >> n_ ; next }
        NF { file = "" }
    ' "$page"
done

failed=0
ran=0
fail() {
    echo "$1" >&2
    failed=1
}
run_in() {  # folder, expected status, place, command...
    local folder=$1 want=$2 place=$3
    shift 3
    local status
    out=$(cd "$folder" && timeout 120 "$@" 2>&1)  # kept for the caller (printed)
    status=$?
    ran=$((ran + 1))
    [ "$status" -eq "$want" ] || fail "$place: ended with status $status, not $want: $*
$(printf '%s\n' "$out" | head -20)"
}
# The values a script's put lines say they print ("put x   -- 5"), each among what it
# printed after the one before; a comment may go on after the value (": why").
printed() {
    local place=$1 block=$2 output=$3 expected got found
    local -a shown
    mapfile -t shown < <(printf '%s\n' "$output" | sed -n 's/^-- //p')
    local next=0
    while IFS= read -r expected; do
        found=0
        while [ "$next" -lt "${#shown[@]}" ]; do
            got=${shown[$next]}
            next=$((next + 1))
            if [ "$got" = "$expected" ] || [ "${expected#"$got": }" != "$expected" ]; then
                found=1
                break
            fi
        done
        [ "$found" -eq 1 ] || fail "$place: the page says a put prints $expected; it printed:
$output"
    done < <(sed -n 's/^[[:space:]]*put .*[[:space:]]--[[:space:]]\{1,\}\(.*\)$/\1/p' "$block")
}
for about in "$work"/blocks/*.about; do
    block=${about%.about}
    IFS=$'\037' read -r info place file <"$about"
    if [ "${file#part:}" != "$file" ]; then
        whole=$(cat "$root/${file#part:}")
        part=$(cat "$block")
        [[ $whole == *"$part"* ]] || fail "$place: the block is not a part of ${file#part:}"
        ran=$((ran + 1))
        continue
    fi
    if [ -n "$file" ]; then
        if ! diff -q "$block" "$root/$file" >/dev/null; then
            fail "$place: the block differs from $file:
$(diff "$block" "$root/$file")"
        fi
        ran=$((ran + 1))
        continue
    fi
    case $info in
    sh)
        number=0
        command=""
        while IFS= read -r line || [ -n "$line" ]; do
            number=$((number + 1))
            case $line in '' | '#'*) continue ;; esac
            if [ "${line%\\}" != "$line" ]; then
                command+="${line%\\}"
                continue
            fi
            command+=$line
            want=0
            if [[ $command =~ \#\ exit\ status\ ([0-9]+) ]]; then want=${BASH_REMATCH[1]}; fi
            run_in "$work" "$want" "$place (line $number)" bash -c "$command"
            command=""
        done <"$block"
        ;;
    script)
        name=doc-$(basename "$block").ls
        cp "$block" "$work/examples/$name"
        run_in "$work/examples" 0 "$place" "$runner" "$name"
        printed "$place" "$block" "$out"
        ;;
    json)
        name=doc-$(basename "$block").json
        cp "$block" "$work/examples/$name"
        run_in "$work/examples" 0 "$place" "$runner" doc-empty.ls --movie "$name"
        ;;
    shell | text | cpp | console) ;;
    *) fail "$place: a block says not what it is (sh, script, json, shell, text): \"$info\"" ;;
    esac
done
[ "$failed" -eq 0 ] && echo "README.md and docs/: $ran examples ran as written"
exit "$failed"
