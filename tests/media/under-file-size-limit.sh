#!/bin/sh
# Runs a test program under Wine with a file-size limit of 1 KiB on the process, as a full
# disk would cut its writes: a Windows program cannot set the limit itself, and the Unix one
# passes to the program Wine starts, with SIGXFSZ ignored, so that a write past it fails
# instead of ending the program. PELLUMOR_FILE_SIZE_LIMITED tells the test it is in force.
#
#   tests/media/under-file-size-limit.sh PROGRAM [ARGUMENTS...]
set -eu
trap '' XFSZ
ulimit -f 2  # 512-byte blocks
PELLUMOR_FILE_SIZE_LIMITED=1 exec wine "$@"
