#!/usr/bin/env bash
# Makes the source package from a build tree, builds the RPM package from
# it as a packager does, with `rpmbuild -ta` (--nodeps: an rpm installed
# beside dpkg knows no installed package, so no BuildRequires can be met),
# and checks its name, its tags and what it holds: the .deb's program,
# manual page and completion, where dpkg-deb is installed, with rpm's own
# documents (%license, %doc) and no directory but its own. Unpacks it into a
# scratch root and runs the unpacked tool on the sample world. Where rpmlint
# is installed, it may report only the findings allowed below.
#   usage: rpm_package.sh BUILD_DIR EXAMPLES_DIR RPMLINT_CONFIG
# CPACK names the cpack to run (the build's own).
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
  [no-manual-page-for-binary]="rpmlint 2.4's FilesCheck files each manual page under its section, not its name, so that it finds none for any program; the page itself is checked below"
)

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1766361600}
(cd "$work" && "${CPACK:-cpack}" --config "$build/CPackSourceConfig.cmake" >cpack.log 2>&1) ||
  fail "cpack of the source package:"$'\n'"$(cat "$work/cpack.log")"
version=$(cat "$build/doc/package_version")
tarball=$work/zonedump-$version.tar.gz
[ -f "$tarball" ] || fail "no zonedump-$version.tar.gz: $(ls "$work")"
rpmbuild -ta --nodeps --define "_topdir $work/rpmbuild" --define "_smp_mflags -j4" "$tarball" \
  >"$work/rpmbuild.log" 2>&1 || fail "rpmbuild -ta:"$'\n'"$(tail -n 40 "$work/rpmbuild.log")"
rpm=$(ls "$work"/rpmbuild/RPMS/*/zonedump-"$version"-1.*.rpm)
tag() { rpm -qp --qf "%{$1}" "$rpm"; }
arch=$(tag ARCH)
[ "${rpm##*/}" = "zonedump-$version-1.$arch.rpm" ] ||
  fail "named ${rpm##*/}, not zonedump-$version-1.$arch.rpm"
[ "$(tag NAME)" = zonedump ] || fail "wrong package name"
[ "$(tag VERSION)-$(tag RELEASE)" = "$version-1" ] || fail "version $(tag VERSION)-$(tag RELEASE)"
[ "$(tag LICENSE)" = MIT ] || fail "licence $(tag LICENSE)"
[[ $(tag URL) == https://* ]] || fail "no URL"
[[ $(tag SUMMARY) == [A-Z]* ]] || fail "summary: $(tag SUMMARY)"
[ "$(tag DESCRIPTION)" != "" ] || fail "no description"
# Not relocatable, with no group or vendor of its own.
for none in PREFIXES GROUP VENDOR; do
  [[ $(tag $none) == "(none)" || $(tag $none) == Unspecified ]] || fail "$none: $(tag $none)"
done
# The newest changelog entry names the package's version.
[[ $(rpm -qp --changelog "$rpm" | head -n 1) == *" - $version-1" ]] ||
  fail "changelog begins: $(rpm -qp --changelog "$rpm" | head -n 1)"
rpm -qpL "$rpm" | grep -q '/LICENSE$' || fail "no %license LICENSE: $(rpm -qpL "$rpm")"

# Modes and names, directories apart, less the build-id links that rpmbuild
# adds for debuggers: the package owns its doc and licence directories
# alone, none that the system's packages own.
listing=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | grep -v ' /usr/lib/\.build-id' |
  sort -k 2)
dirs=$(grep '^d' <<<"$listing" | sed -E 's|(doc\|licenses)/zonedump(-[^/]*)?$|\1/zonedump|' || true)
[ "$dirs" = "drwxr-xr-x /usr/share/doc/zonedump
drwxr-xr-x /usr/share/licenses/zonedump" ] || fail "directories owned:"$'\n'"$dirs"
files=$(grep -v '^d' <<<"$listing")
docs=$(grep -E ' /usr/share/(doc|licenses)/' <<<"$files" | sed -E 's|^.* /usr/share/[a-z]+/[^/]*/||' |
  sort)
[ "$docs" = "CHANGELOG.md"$'\n'"LICENSE"$'\n'"README.md"$'\n'"world-format.md" ] ||
  fail "documents:"$'\n'"$docs"
if command -v dpkg-deb >/dev/null; then
  (cd "$work" && "${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" >/dev/null 2>&1) ||
    fail "cpack -G DEB failed"
  deb_files=$(dpkg-deb -c "$work"/zonedump_*.deb | awk '!/^d/ { print $1, substr($6, 2) }' |
    grep -v ' /usr/share/doc/' | sort -k 2)
  program_files=$(grep -v -E ' /usr/share/(doc|licenses)/' <<<"$files")
  [ "$program_files" = "$deb_files" ] ||
    fail "files differ from the .deb's:"$'\n'"$(diff <(echo "$deb_files") <(echo "$program_files"))"
fi

mkdir "$work/root"
(cd "$work/root" && rpm2cpio "$rpm" | cpio -idm --quiet) || fail "cannot unpack"
root=$work/root
gzip -t "$root/usr/share/man/man1/zonedump.1.gz" || fail "no gzipped manual page"
"$root/usr/bin/zonedump" "$examples/sample.wld" | cmp - "$examples/sample.txt" ||
  fail "the unpacked tool's report of the sample differs"

if command -v rpmlint >/dev/null; then
  # Stripping is rpm's: where it makes a debuginfo package (Fedora's
  # find-debuginfo), it strips the tool; Debian's rpm makes none, and its
  # brp-strip takes only the debug sections (strip -g), which rpmlint
  # reports.
  if ! ls "$work"/rpmbuild/RPMS/*/zonedump-debuginfo-* >/dev/null 2>&1; then
    allowed[unstripped-binary-or-object]="this rpm makes no debuginfo package, so it strips the debug sections alone"
  fi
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
echo "rpm -qp --qf '%{NAME}-%{VERSION}-%{RELEASE} %{LICENSE}':" \
  "$(rpm -qp --qf '%{NAME}-%{VERSION}-%{RELEASE} %{LICENSE}' "$rpm")"
echo "sha256:"
sha256sum "$rpm" | sed "s|$work/||"
