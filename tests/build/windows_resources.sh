#!/usr/bin/env bash
# Reads the version resource and the manifest back from zonedump.exe under
# wine, as Windows reads them (read_resources.cc), and checks them: the
# versions are the package's, with a development build marked as a
# pre-release, the names and the copyright are the project's, and the
# manifest asks for no elevation, names Windows 10 and 11 and takes long
# paths.
#   usage: windows_resources.sh EMULATOR READ_RESOURCES ZONEDUMP_EXE VERSION_FILE LICENSE
set -euo pipefail
emulator=$1 reader=$2 exe=$3 version_file=$4 license=$5
fail() { echo "windows_resources: $*" >&2; exit 1; }

# Under wine the build machine's root is drive Z:.
read_back=$($emulator "$reader" "Z:$exe") || fail "read_resources failed"
echo "$read_back"
version=$(cat "$version_file")
[[ $version =~ ^([0-9]+\.[0-9]+\.[0-9]+)(~dev)?$ ]] || fail "version $version is not X.Y.Z[~dev]"
numbers=${BASH_REMATCH[1]}.0
if [ -n "${BASH_REMATCH[2]}" ]; then flags=prerelease; else flags=none; fi
copyright=$(grep -m 1 '^Copyright (c) ' "$license")
want="FILEVERSION $numbers
PRODUCTVERSION $numbers
FILEFLAGS $flags
ProductName: zonedump
FileDescription: DESCRIPTION
FileVersion: $version
ProductVersion: $version
LegalCopyright: $copyright
OriginalFilename: zonedump.exe"
# The description is the package's summary, which is checked with it.
got=$(head -n 9 <<<"$read_back" | sed 's/^FileDescription: [A-Z].\{9,\}$/FileDescription: DESCRIPTION/')
[ "$got" = "$want" ] || fail "version resource:"$'\n'"$(diff <(echo "$want") <(echo "$got"))"

# The manifest, its blanks and line ends folded to single blanks.
manifest=$(tail -n +10 <<<"$read_back" | tr -s ' \t\r\n' ' ')
contains() { [[ $manifest == *"$1"* ]] || fail "the manifest lacks: $1"; }
contains '<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">'
contains '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'
# One identifier stands for Windows 10 and for Windows 11.
contains '<compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1"> <application> <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
contains '<windowsSettings xmlns:ws2="http://schemas.microsoft.com/SMI/2016/WindowsSettings"> <ws2:longPathAware>true</ws2:longPathAware>'
