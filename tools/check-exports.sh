#!/bin/sh
# Fails unless the shared library exports exactly the five entry points.
set -eu
lib=$1
expected="DllCanUnloadNow DllGetClassForm DllGetClassInfo DllGetClassObject DllGetInterface"
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
  echo "exports of $lib: $actual"
  echo "expected:        $expected"
  exit 1
fi
echo "exports: $actual"
