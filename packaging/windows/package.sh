#!/usr/bin/env bash
# Packs the Windows build: its installation (packaging/windows/Windows.cmake), stripped, as
# vorek-<version>-win64.zip, which runs from wherever it is unpacked, and as the installer
# vorek-<version>-setup.exe (vorek.nsi, Debian's makensis). Both land in the build folder.
# Usage: package.sh BUILD-FOLDER VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
version=$2
name=vorek-$version-win64
stage=$build/stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/$name" --strip >/dev/null

zip=$build/$name.zip
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")

# The installer's lists of files: each file put in its folder, and taken away again, the deepest
# folders last.
files=$build/installer-files.nsh
unfiles=$build/installer-unfiles.nsh
: >"$files"
: >"$unfiles"
(
    cd "$stage/$name"
    while IFS= read -r dir; do
        sub=${dir#.}
        sub=${sub#/}
        echo "SetOutPath \"\$INSTDIR${sub:+\\${sub//\//\\}}\"" >>"$files"
        find "$dir" -maxdepth 1 -type f | LC_ALL=C sort | while IFS= read -r file; do
            echo "File \"$stage/$name/${file#./}\"" >>"$files"
            relative=${file#./}
            echo "Delete \"\$INSTDIR\\${relative//\//\\}\"" >>"$unfiles"
        done
    done < <(find . -type d | LC_ALL=C sort)
    find . -mindepth 1 -type d | LC_ALL=C sort -r | while IFS= read -r dir; do
        relative=${dir#./}
        echo "RMDir \"\$INSTDIR\\${relative//\//\\}\"" >>"$unfiles"
    done
)
echo 'SetOutPath "$INSTDIR"' >>"$files"

setup=$build/vorek-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$files" -DUNFILES="$unfiles" \
    -DICON="$here/vorek.ico" -DOUTFILE="$setup" "$here/vorek.nsi"
ls -l "$zip" "$setup" | awk '{print $5, $9}'
