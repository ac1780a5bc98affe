#!/bin/sh
# Fails when a file of pellumor-run includes against its layers (runner/README.md, "Layers"):
# a file may include its own folder and lower layers, never a folder of its own rank or a
# higher one; the language, its library and the file access know nothing of the host side
# (no refhost/, host/ or platform/ header), so that they run alone in tests and fuzzing.
#
#   tools/check-runner-layers.sh [RUNNER_DIR]
set -eu
dir=${1:-$(dirname "$0")/../runner}

# The rank of a folder, lowest first; empty for a folder that is no layer.
rank() {
    case $1 in
        language | files) echo 0 ;;
        library) echo 1 ;;
        xtra) echo 2 ;;
        movie) echo 3 ;;
        session) echo 4 ;;
        pictures) echo 5 ;;
        cli) echo 6 ;;
        *) echo "" ;;
    esac
}

# Whether a folder may include the host side (the reference host, the host binding, the
# desktop layer).
reaches_host() {
    case $1 in
        language | files | library) return 1 ;;
        *) return 0 ;;
    esac
}

status=0
files=$(cd "$dir" && find . -name '*.h' -o -name '*.cpp' -o -name '*.in' | sed 's|^\./||' | sort)
for file in $files; do
    case $file in
        */*/*) echo "$file: the runner has one level of folders"; status=1; continue ;;
        */*) from=${file%%/*} ;;
        *) echo "$file: every file of the runner is in a layer's folder"; status=1; continue ;;
    esac
    from_rank=$(rank "$from")
    if [ -z "$from_rank" ]; then
        echo "$file: folder $from is no layer of the map"
        status=1
        continue
    fi
    includes=$(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*|\1|p' "$dir/$file")
    for target in $includes; do
        case $target in
            runner/*/*) to=${target#runner/}; to=${to%%/*} ;;
            runner/*) echo "$file: includes $target, which is in no layer's folder"; status=1; continue ;;
            refhost/* | host/* | platform/*)
                if ! reaches_host "$from"; then
                    echo "$file: includes $target; $from knows nothing of the host side"
                    status=1
                fi
                continue ;;
            *) continue ;;
        esac
        to_rank=$(rank "$to")
        if [ -z "$to_rank" ]; then
            echo "$file: includes $target, which is in no layer of the map"
            status=1
        elif [ "$to" != "$from" ] && [ "$to_rank" -ge "$from_rank" ]; then
            echo "$file: includes $target; $from may use only lower layers"
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "runner layers: every include points down"
exit $status
