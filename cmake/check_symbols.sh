#!/bin/sh
# Fails when one external symbol is defined in two object files of the program's libraries:
# the linker would keep one of them silently, whichever it meets first.
set -eu
dir="$1"
libs=$(find "$dir" -name 'libtalvo*.a' ! -path '*/tests/*')
[ -n "$libs" ] || { echo "no library under $dir"; exit 1; }
dupes=$(for a in $libs; do nm -A --defined-only -g "$a" 2>/dev/null; done |
  awk '$2=="T"||$2=="D"||$2=="B"||$2=="R" {print $1 "\t" $3}' | sort -u |
  awk -F'\t' '{n[$2]++; o[$2]=o[$2] " " $1} END {for (s in n) if (n[s] > 1) print s "\t" o[s]}')
if [ -n "$dupes" ]; then
  echo "$dupes" | c++filt
  exit 1
fi
