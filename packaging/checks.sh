# Checks shared by the install and package tests; sourced, with APP_ID, VERSION, PLAN_LIBRARY and
# CORE_LIBRARY (the plan window's library and the program's core, relative to the prefix) set.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The regular files an installation holds, relative to its root, sorted.
expected_files() {
    printf '%s\n' \
        usr/bin/vorek \
        "usr/$PLAN_LIBRARY" \
        "usr/$CORE_LIBRARY" \
        "usr/share/applications/$APP_ID.desktop" \
        usr/share/doc/vorek/changelog.gz \
        usr/share/doc/vorek/copyright \
        "usr/share/icons/hicolor/32x32/apps/$APP_ID.png" \
        "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
        usr/share/man/man1/vorek.1.gz \
        usr/share/man/ru/man1/vorek.1.gz \
        "usr/share/metainfo/$APP_ID.metainfo.xml" | LC_ALL=C sort
}

# Fails unless $1 is compressed as Debian wants: gzip -9n, so no file name (flags 0), no time
# stamp (0) and the best compression (extra flags 2) in its header.
check_gzip_9n() {
    local header
    header=$(od -An -tx1 -j3 -N6 "$1" | tr -d ' \n')
    [[ "$header" == 000000000002 ]] || fail "$1 is not compressed with gzip -9n (header $header)"
}

# Builds the Debian package of the build in $1 with CPack into the folder $2 and prints its path.
build_package() {
    local build=$1 out=$2 deb
    cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 ||
        fail "cpack: $(cat "$out.log")"
    deb="$out/vorek_${VERSION}_$(dpkg --print-architecture).deb"
    [[ -f "$deb" ]] || fail "cpack made no $(basename "$deb"): $(ls "$out")"
    echo "$deb"
}

# Fails unless the list on standard input is exactly expected_files; $1 says what was listed.
check_file_list() {
    local actual
    actual=$(LC_ALL=C sort)
    if [[ "$actual" != "$(expected_files)" ]]; then
        diff <(expected_files) <(echo "$actual") >&2 || true
        fail "$1 holds other files than expected (< expected, > found)"
    fi
}

# Value of a key of the desktop entry's main group, e.g. desktop_key FILE Exec.
desktop_key() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}

# Checks an installation below the folder $1: its files, the validators' verdicts and that the
# desktop entry, the metainfo, the icons and the program name one another.
check_tree() {
    local root=$1
    (cd "$root" && find . -type f | sed 's|^\./||') | check_file_list "$root"

    local desktop="$root/usr/share/applications/$APP_ID.desktop"
    local metainfo="$root/usr/share/metainfo/$APP_ID.metainfo.xml"
    local out
    # desktop-file-validate exits 0 on warnings and hints, so anything it says is a failure.
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [[ -z "$out" ]] || fail "desktop-file-validate is not silent: $out"
    out=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) ||
        fail "appstreamcli validate: $out"
    echo "$out"

    local exec icon
    exec=$(desktop_key "$desktop" Exec)
    [[ -x "$root/usr/bin/$exec" ]] || fail "Exec=$exec is not the installed program"
    icon=$(desktop_key "$desktop" Icon)
    [[ -f "$root/usr/share/icons/hicolor/32x32/apps/$icon.png" &&
        -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] ||
        fail "Icon=$icon names no installed icon"
    grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the metainfo's id is not $APP_ID"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $APP_ID.desktop"
    # The newest release comes first and must be the version being installed.
    local release
    release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [[ "$release" == "$VERSION" ]] ||
        fail "the metainfo's newest release is '$release', the project's version $VERSION"

    # The copyright file gives the program's license and then the embedded font's.
    local copyright="$root/usr/share/doc/vorek/copyright" license
    license="$(dirname "${BASH_SOURCE[0]}")/../LICENSE"
    diff <(sed -n "3,$(($(wc -l <"$license") + 2))p" "$copyright") "$license" >/dev/null ||
        fail "the copyright file does not give the program's license"
    grep -q '^The program carries the font .* under the notice and license that follow' \
        "$copyright" || fail "the copyright file does not give the embedded font's license"
    [[ $(wc -l <"$copyright") -gt $(($(wc -l <"$license") + 10)) ]] ||
        fail "the copyright file stops before the font's license"

    # The changelog in Debian's format, its newest entry the version being installed.
    local changelog="$root/usr/share/doc/vorek/changelog.gz" parsed
    check_gzip_9n "$changelog"
    parsed=$(gzip -dc "$changelog" | dpkg-parsechangelog -l - 2>&1) ||
        fail "dpkg-parsechangelog: $parsed"
    grep '^dpkg-parsechangelog: ' <<<"$parsed" && fail "dpkg-parsechangelog warns about it"
    grep -qx 'Source: vorek' <<<"$parsed" && grep -qx "Version: $VERSION" <<<"$parsed" ||
        fail "the changelog's newest entry is not vorek $VERSION: $(head -n 2 <<<"$parsed")"

    # Both manual pages: man formats them without a warning, mandoc's checker finds no warning
    # either (its style notes aside), each has its SEE ALSO, and their title line gives the
    # version being installed.
    local page
    for page in "$root/usr/share/man/man1/vorek.1.gz" "$root/usr/share/man/ru/man1/vorek.1.gz"; do
        check_gzip_9n "$page"
        out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 \
            >/dev/null) || fail "man $page: $out"
        [[ -z "$out" ]] || fail "man warns about $page: $out"
        out=$(mandoc -Tlint -W warning "$page" 2>&1) && [[ -z "$out" ]] ||
            fail "mandoc -Tlint warns about $page: $out"
        gzip -dc "$page" | grep -Eq '^\.SH "?(SEE ALSO|СМ\. ТАКЖЕ)"?$' ||
            fail "$page has no SEE ALSO"
        gzip -dc "$page" | grep "^\.TH VOREK 1 [^ ]* \"vorek $VERSION\"" >/dev/null ||
            fail "the title line of $page does not give vorek $VERSION"
    done

    local icons="$root/usr/share/icons/hicolor"
    file -b "$icons/32x32/apps/$APP_ID.png" | grep -q '^PNG image data, 32 x 32,' ||
        fail "the hicolor 32x32 icon is not a 32 x 32 PNG"
    file -b "$icons/scalable/apps/$APP_ID.svg" | grep -q '^SVG' ||
        fail "the scalable icon is not an SVG"
}
