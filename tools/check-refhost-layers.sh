#!/bin/sh
# Fails when a file of the reference host includes a folder above its own. The layers, lowest
# first (refhost/README.md): a file may include its own folder and any lower layer, never a
# folder of its own layer or a higher one.
#
#   tools/check-refhost-layers.sh [REFHOST_DIR]
set -eu
here=$(dirname "$0")
dir=${1:-$here/../refhost}
. "$here/layers.sh"

rank() {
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

other_include() { return 0; }

if check_layers "$dir" refhost top; then
    echo "refhost layers: every include points down"
else
    exit 1
fi
