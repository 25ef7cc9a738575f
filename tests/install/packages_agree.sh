#!/usr/bin/env bash
# CPack's package and the one dpkg-buildpackage makes from debian/ install
# through the same cmake --install: they must ship the same files, with the
# same modes, owners and link targets, the same maintainer scripts and the
# same fields. dpkg-buildpackage builds without the tests (nocheck), in a
# scratch copy of the source.
#
#   packages_agree.sh <build-dir> <source-dir> <version>
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <build-dir> <source-dir> <version>" >&2
  exit 2
fi
build=$1
source=$2
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Skipped, with the reason, where Debian's package tools are not there.
for tool in dpkg-buildpackage dh; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (apt-get install debhelper dpkg-dev)"
    exit 77
  }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture)

echo "-- cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
}
cpack_deb=$work/cpack/lotwise_${version}_$arch.deb
[ -f "$cpack_deb" ] || fail "cpack made no $(basename "$cpack_deb")"

echo "-- dpkg-buildpackage -b -Pnocheck"
tree=$work/debian/lotwise-$version
mkdir -p "$tree"
# What the package's build reads; the tests and the documents stay out.
for part in CMakeLists.txt cmake src data packaging debian; do
  cp -R "$source/$part" "$tree/"
done
(
  cd "$tree"
  DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage --build=binary --no-sign -Pnocheck
) >"$work/dpkg-buildpackage.log" 2>&1 || {
  tail -n 40 "$work/dpkg-buildpackage.log" >&2
  fail "dpkg-buildpackage failed (the end of its log above)"
}
debian_deb=$work/debian/lotwise_${version}_$arch.deb
[ -f "$debian_deb" ] || fail "dpkg-buildpackage made no $(basename "$debian_deb")"

# same <what> <command...>: runs the command on either package, with the
# package as its last argument, and fails on any difference.
same() {
  local what=$1
  shift
  "$@" "$cpack_deb" >"$work/cpack.list"
  "$@" "$debian_deb" >"$work/debian.list"
  [ -s "$work/cpack.list" ] || fail "no $what in CPack's package"
  if ! diff "$work/cpack.list" "$work/debian.list" >"$work/diff"; then
    sed 's/^/   /' "$work/diff" >&2
    fail "the $what differ between CPack's package (<) and dpkg-buildpackage's (>)"
  fi
  echo "   $(wc -l <"$work/cpack.list") lines of $what the same"
}
# Mode, owner and path (and a link's target) of every entry, without sizes
# and times. Here and in the control part, the archive's own top folder
# "./" is left out: dpkg-deb writes it, CPack does not.
files() { dpkg-deb -c "$1" | awk '$6 != "./" { $3 = $4 = $5 = ""; print }' | LC_ALL=C sort; }
members() { dpkg-deb --ctrl-tarfile "$1" | tar -t | sed '\|^\./$|d' | LC_ALL=C sort; }
# The prerm without its comments and empty lines: CPack's goes without the
# place for debhelper's steps, which debhelper leaves an empty line.
prerm() { dpkg-deb --info "$1" prerm | grep -v -e '^#' -e '^$'; }
# The dependencies as sets: CPack puts its own before those dpkg-shlibdeps
# finds, debhelper after.
fields() {
  local field
  dpkg-deb -f "$1" Package Version Architecture Maintainer Section Priority Homepage Description
  for field in Depends Recommends; do
    echo "$field: $(dpkg-deb -f "$1" "$field" | sed 's/, */\n/g' | LC_ALL=C sort | paste -sd, -)"
  done
}

echo "-- the two packages"
same "files" files
same "control members" members
same "prerm" prerm
same "fields" fields
echo "PASS: CPack's package and dpkg-buildpackage's ship the same files, scripts and fields"
