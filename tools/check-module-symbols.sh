#!/bin/sh
# Fails when the module's objects reach outside themselves for anything but the short list
# below: above all, when they call an allocation function other than the host's allocator
# or throw. Reads the undefined symbols of every object of the module's static library.
#
#   tools/check-module-symbols.sh libpellumor_module.a [nm]
set -eu
archive=$1
nm=${2:-nm}

# Allocation and throwing: never allowed (the host's allocator is an interface call, and
# nothing may leave the module as an exception).
forbidden='^(_Znw|_Zna|_Zdl|_Zda|malloc$|calloc$|realloc$|reallocarray$|free$|strdup$|strndup$|posix_memalign$|aligned_alloc$|memalign$|valloc$|pvalloc$|__cxa_allocate_exception$|__cxa_throw$|__cxa_rethrow$|__cxa_init_primary_exception$|_ZSt17rethrow_exception|_ZSt[0-9]+__throw_)'

# What the module may call outside itself, each with its reason.
allowed='
_GLOBAL_OFFSET_TABLE_     position-independent code
__gxx_personality_v0      unwinding through the module (a throwing new-handler)
_Unwind_Resume            the same
__stack_chk_fail          stack protector
__dso_handle              static storage of the runtime
__cxa_pure_virtual        abstract host interfaces
_ZSt15get_new_handlerv    the new-handler loop: std::get_new_handler
__cxa_begin_catch         the new-handler loop: a handler that throws gives up
__cxa_end_catch           the same
memcmp                    identifiers, texts and records
memcpy                    the same
memmove                   the same
memset                    the same
strlen                    the same
strcmp                    the same
strncmp                   the same
strcpy                    the same
strncpy                   the same
open                      media files: a plain file opened by descriptor, without waiting on a pipe
open64                    the same
close                     the same
read                      the same: a media file read whole
write                     the same: a media file written whole
lseek                     the same: back to the start of a media file
lseek64                   the same
fstat                     the same: only a plain file is read, and its size
fstat64                   the same
lstat                     a media file path is followed through its links to a plain file or nothing
lstat64                   the same
readlink                  the same
fchmod                    the permission bits of a replaced media file go to the file that replaces it
rename                    the new media file takes the place of the old in one step
unlink                    a new media file that is not put in place goes
__errno_location          why a media file call failed (an interrupted call, a name in use, nothing there)
pellumor_desktop_binding  the desktop table (libpellumor_desktop)
'

# Sanitizer and coverage hooks belong to the build, not to the module's code.
instrumentation='^(__asan_|__ubsan_|__tsan_|__sanitizer_|__sancov_|__msan_|__lsan_)'

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$nm" --defined-only "$archive" | awk 'NF == 3 {print $3}' | sort -u >"$tmp/defined"
# "object: symbol" for each undefined reference.
"$nm" -u -A "$archive" | awk '{n = split($1, p, ":"); print p[n - 1] ": " $NF}' | sort -u >"$tmp/undefined"
printf '%s\n' "$allowed" | awk 'NF {print $1}' | sort -u >"$tmp/allowed"

awk -v forbidden="$forbidden" -v instrumentation="$instrumentation" '
  FILENAME == ARGV[1] { defined[$0] = 1; next }
  FILENAME == ARGV[2] { allowed[$0] = 1; next }
  {
    object = $1; sub(/:$/, "", object); symbol = $2
    if (symbol ~ instrumentation || symbol in defined) next
    if (symbol ~ forbidden) {
      print object " calls " symbol ": the module allocates only through the host and throws nothing"; bad = 1
    } else if (!(symbol in allowed)) {
      print object " calls " symbol ", which is not on the module'"'"'s list of outside functions"; bad = 1
    }
  }
  END {
    if (bad) exit 1
    print "module objects: no allocation but the host'"'"'s, no throw, nothing unlisted"
  }' "$tmp/defined" "$tmp/allowed" "$tmp/undefined"
