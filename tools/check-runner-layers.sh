#!/bin/sh
# Fails when a file of pellumor-run includes against its layers (runner/README.md, "Layers"):
# a file may include its own folder and lower layers, never a folder of its own rank or a
# higher one; the language, its library and the file access know nothing of the host side
# (no refhost/, host/ or platform/ header), so that they run alone in tests and fuzzing.
#
#   tools/check-runner-layers.sh [RUNNER_DIR]
set -eu
here=$(dirname "$0")
dir=${1:-$here/../runner}
. "$here/layers.sh"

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

other_include() {
    case $3 in
        refhost/* | host/* | platform/*)
            case $2 in
                language | files | library)
                    echo "$1: includes $3; $2 knows nothing of the host side"
                    return 1 ;;
            esac ;;
    esac
    return 0
}

if check_layers "$dir" runner ""; then
    echo "runner layers: every include points down"
else
    exit 1
fi
