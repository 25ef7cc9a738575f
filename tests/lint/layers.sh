#!/usr/bin/env bash
# The include check on a copy of the tree: clean as it stands, and failing,
# with the file and line named, once an include that runs upward (platform
# reaching for the main window) or sideways (the run reaching for the
# editor) is planted in it.
#
#   layers.sh <source-dir>
set -euo pipefail

source=${1:?usage: layers.sh <source-dir>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts/lib"
cp -r "$source/src" "$work/tree/src"
cp "$source/scripts/lib/layers" "$work/tree/scripts/lib/layers"
check=$work/tree/scripts/lib/layers
failures=0

if ! "$check" "$work/tree" >"$work/out" 2>&1; then
  echo "FAIL: the tree as it stands does not pass:" >&2
  cat "$work/out" >&2
  failures=$((failures + 1))
fi

# plant <what> <file under src/> <include> <line the check must print>
plant() {
  local what=$1 file=$2 include=$3 wanted=$4 status=0
  cp "$work/tree/src/$file" "$work/kept"
  printf '#include "%s"\n' "$include" >>"$work/tree/src/$file"
  "$check" "$work/tree" >"$work/out" 2>&1 || status=$?
  cp "$work/kept" "$work/tree/src/$file"
  if [ $status -eq 0 ]; then
    echo "FAIL: $what: the check passed" >&2
    failures=$((failures + 1))
  elif ! grep -qF -- "$wanted" "$work/out"; then
    echo "FAIL: $what: the check failed without the line \"$wanted\":" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  else
    echo "-- $what: $(grep -F -- "$wanted" "$work/out")"
  fi
}

lines() { wc -l <"$work/tree/src/$1"; }
plant "upward" platform/wholefile.h app/frmcombination.h \
  "src/platform/wholefile.h:$(($(lines platform/wholefile.h) + 1)): #include \"app/frmcombination.h\""
plant "sideways" run/tellme.cpp editor/frmedit.h \
  "src/run/tellme.cpp:$(($(lines run/tellme.cpp) + 1)): #include \"editor/frmedit.h\""

[ $failures -eq 0 ] || exit 1
echo "layers: the tree passes, and each planted include fails"
