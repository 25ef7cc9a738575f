#!/usr/bin/env bash
# Runs scripts/lib/lint in a small copy of the tree under a folder whose
# name holds "+(", with a fault planted for each analyser, and checks that
# the stage fails and names every one: a path read as a regular expression
# would match none of them and call the tree clean. The clazy finding sits
# in a header, which clazy reports only where its header filter matches; the
# layer check's is an include of the engine from the utilities below it.
# cppcheck's is of the warning class, which it checks only when asked, and
# one that every release from Debian 12's on reports (2.17 no longer
# reports an assignment of a variable to itself as a warning).
#
#   planted.sh <source-dir>
set -euo pipefail

source=${1:?usage: planted.sh <source-dir>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/check+(out"
mkdir -p "$copy/scripts/lib" "$copy/src/util" "$copy/src/engine"
cp "$source/scripts/lib/lint" "$source/scripts/lib/layers" "$copy/scripts/lib/"
cp "$source/.clang-format" "$source/.clang-tidy" "$copy/"

cat >"$copy/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
find_package(Qt6 REQUIRED COMPONENTS Core)
add_library(planted OBJECT src/util/planted.cpp)
target_link_libraries(planted PRIVATE Qt6::Core)
target_include_directories(planted PRIVATE src)
EOF
cat >"$copy/src/engine/above.h" <<'EOF'
#pragma once

inline int plantedAbove() { return 1; }
EOF
cat >"$copy/src/util/planted.h" <<'EOF'
#pragma once

#include <QByteArray>

inline bool plantedUnset() { return qgetenv("LOTWISE_PLANTED").isEmpty(); }
EOF
cat >"$copy/src/util/planted.cpp" <<'EOF'
#include "planted.h"

#include "engine/above.h"

#include <cstdio>

double plantedHalf(int count) { return count / 2; }

void plantedCount(int count) { std::printf("%s\n", count); }
EOF

cmake -S "$copy" -B "$copy/build" >"$work/configure" 2>&1 || {
  cat "$work/configure" >&2
  echo "FAIL: could not configure the copy at $copy" >&2
  exit 1
}

status=0
"$copy/scripts/lib/lint" "$copy/build" >"$work/out" 2>&1 || status=$?
failures=0
if [ $status -eq 0 ]; then
  echo "FAIL: the lint stage passed over the planted faults at $copy" >&2
  failures=1
fi
# <tool> <file> <the finding's name>
while read -r tool file finding; do
  if grep -F -- "$copy/src/util/$file:" "$work/out" | grep -qF -- "$finding"; then
    echo "-- $tool names $file: $(grep -F -- "$copy/src/util/$file:" "$work/out" | grep -F -- "$finding")"
  else
    echo "FAIL: $tool's $finding in $file, under $copy, is not named" >&2
    failures=$((failures + 1))
  fi
done <<'EOF'
clazy planted.h [-Wclazy-qgetenv]
clang-tidy planted.cpp [bugprone-integer-division
cppcheck planted.cpp [invalidPrintfArgType_s]
EOF
# The layer check names the file as it lies in the tree.
if grep -qF -- 'src/util/planted.cpp:3: #include "engine/above.h"' "$work/out"; then
  echo "-- layers names planted.cpp: $(grep -F -- 'src/util/planted.cpp:3:' "$work/out")"
else
  echo "FAIL: the layer check's upward include in planted.cpp, under $copy, is not named" >&2
  failures=$((failures + 1))
fi
if [ $failures -ne 0 ]; then
  cat "$work/out" >&2
  exit 1
fi
