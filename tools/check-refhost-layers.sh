#!/bin/sh
# Fails when a file of the reference host includes a folder above its own. The layers, lowest
# first (refhost/README.md): a file may include its own folder and any lower layer, never a
# folder of its own layer or a higher one.
#
#   tools/check-refhost-layers.sh [REFHOST_DIR]
set -eu
dir=${1:-$(dirname "$0")/../refhost}

layer() {
    case $1 in
        core) echo 0 ;;
        values) echo 1 ;;
        desktop | files) echo 2 ;;
        movie) echo 3 ;;
        player) echo 4 ;;
        top) echo 5 ;;
        *) echo "" ;;
    esac
}

status=0
files=$(cd "$dir" && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
for file in $files; do
    case $file in
        */*/*) echo "$file: the reference host has one level of folders"; status=1; continue ;;
        */*) from=${file%%/*} ;;
        *) from=top ;;
    esac
    from_layer=$(layer "$from")
    if [ -z "$from_layer" ]; then
        echo "$file: folder $from is no layer of the map"
        status=1
        continue
    fi
    for target in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"refhost/\([^"]*\)".*|\1|p' "$dir/$file"); do
        case $target in
            */*) to=${target%%/*} ;;
            *) to=top ;;
        esac
        to_layer=$(layer "$to")
        if [ -z "$to_layer" ]; then
            echo "$file: includes refhost/$target, which is in no layer of the map"
            status=1
        elif [ "$to" != "$from" ] && [ "$to_layer" -ge "$from_layer" ]; then
            echo "$file: includes refhost/$target; $from may use only lower layers"
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "refhost layers: every include points down"
exit $status
