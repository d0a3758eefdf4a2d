#!/usr/bin/env bash
# Builds the RPM package from a build tree, checks its name, its tags and
# what it holds (the same files as the Debian package, where dpkg-deb is
# installed, and no directory but its own), unpacks it into a scratch root
# and runs the unpacked tool on the sample world. Where rpmlint is
# installed, it may report only the findings allowed below.
#   usage: rpm_package.sh BUILD_DIR EXAMPLES_DIR RPMLINT_CONFIG
# CPACK names the cpack to run (the build's own), ZONEDUMP_EMPTY_SCRIPTLETS=yes
# says that it writes empty scriptlet sections.
set -euo pipefail
build=$1 examples=$2 rpmlint_config=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "rpm_package: $*" >&2; exit 1; }

# The findings that rpmlint may report, and why each is none of the
# project's.
declare -A allowed=(
  [no-signature]="a distribution signs its packages with its own key"
  [no-packager-tag]="the Packager tag names whoever builds the package for a distribution"
  [no-manual-page-for-binary]="rpmlint 2.4 takes a manual page's section for its name, so that it finds none for any program; the page itself is checked below"
)
# An older CPack (CMake 3.18's) writes every scriptlet section of the package,
# the empty ones too; the package runs no script either way.
if [ "${ZONEDUMP_EMPTY_SCRIPTLETS:-no}" = yes ]; then
  for section in pre post preun postun pretrans posttrans; do
    allowed[empty-%$section]="this CMake's CPack writes the empty %$section section that newer ones leave out"
  done
fi

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1766361600}
(cd "$work" && "${CPACK:-cpack}" -G RPM --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  fail "cpack -G RPM:"$'\n'"$(cat "$work/cpack.log")"
version=$(cat "$build/doc/package_version")
rpm=$(ls "$work"/*.rpm)
tag() { rpm -qp --qf "%{$1}" "$rpm"; }
arch=$(tag ARCH)
[ "${rpm##*/}" = "zonedump-$version-1.$arch.rpm" ] ||
  fail "named ${rpm##*/}, not zonedump-$version-1.$arch.rpm"
[ "$(tag NAME)" = zonedump ] || fail "wrong package name"
[ "$(tag VERSION)-$(tag RELEASE)" = "$version-1" ] || fail "version $(tag VERSION)-$(tag RELEASE)"
[ "$(tag LICENSE)" = MIT ] || fail "licence $(tag LICENSE)"
[[ $(tag URL) == https://* ]] || fail "no URL"
[[ $(tag SUMMARY) == [A-Z]* ]] || fail "summary: $(tag SUMMARY)"
[ "$(tag DESCRIPTION)" != "" ] && [[ $(tag DESCRIPTION) != *CPack* ]] ||
  fail "description: $(tag DESCRIPTION)"
# The newest changelog entry names the package's version.
[[ $(rpm -qp --changelog "$rpm" | head -n 1) == *" - $version-1" ]] ||
  fail "changelog begins: $(rpm -qp --changelog "$rpm" | head -n 1)"

# Modes and names, directories apart: the package owns its doc directory
# alone, none that the system's packages own.
listing=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | sort -k 2)
dirs=$(grep '^d' <<<"$listing" || true)
[ "$dirs" = "drwxr-xr-x /usr/share/doc/zonedump" ] || fail "directories owned:"$'\n'"$dirs"
files=$(grep -v '^d' <<<"$listing")
[ "$(rpm -qlp "$rpm" | sort)" = "$(awk '{ print $2 }' <<<"$listing")" ] ||
  fail "rpm -qlp and the file modes list different files"
if command -v dpkg-deb >/dev/null; then
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null 2>&1) ||
    fail "cpack -G DEB failed"
  deb_files=$(dpkg-deb -c "$work"/zonedump_*.deb | awk '!/^d/ { print $1, substr($6, 2) }' |
    sort -k 2)
  [ "$files" = "$deb_files" ] ||
    fail "files differ from the .deb's:"$'\n'"$(diff <(echo "$deb_files") <(echo "$files"))"
fi

mkdir "$work/root"
(cd "$work/root" && rpm2cpio "$rpm" | cpio -idm --quiet) || fail "cannot unpack"
root=$work/root
gzip -t "$root/usr/share/man/man1/zonedump.1.gz" || fail "no gzipped manual page"
"$root/usr/bin/zonedump" "$examples/sample.wld" | cmp - "$examples/sample.txt" ||
  fail "the unpacked tool's report of the sample differs"

if command -v rpmlint >/dev/null; then
  status=0
  findings=$(rpmlint -c "$rpmlint_config" "$rpm" 2>&1) || status=$?
  echo "$findings"
  while read -r severity tag_found; do
    [ -n "${allowed[$tag_found]+set}" ] ||
      fail "rpmlint reports $severity $tag_found, which is not allowed"
  done < <(sed -n 's/^zonedump\.[^ ]*: \([EW]\): \([^ ]*\).*/\1 \2/p' <<<"$findings")
  grep -q ' 1 packages and 0 specfiles checked' <<<"$findings" ||
    fail "rpmlint did not check the package, status $status"
fi
echo "sha256:"
sha256sum "$rpm" | sed "s|$work/||"
