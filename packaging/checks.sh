# Checks shared by the install and package tests; sourced, with APP_ID and VERSION set.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The regular files an installation holds, relative to its root, sorted.
expected_files() {
    printf '%s\n' \
        usr/bin/vorek \
        "usr/share/applications/$APP_ID.desktop" \
        usr/share/doc/vorek/copyright \
        "usr/share/icons/hicolor/32x32/apps/$APP_ID.png" \
        "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
        "usr/share/metainfo/$APP_ID.metainfo.xml" | LC_ALL=C sort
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
    grep -q '^The program carries the font .*, from Debian.s package fonts-' "$copyright" ||
        fail "the copyright file does not give the embedded font's license"
    [[ $(wc -l <"$copyright") -gt $(($(wc -l <"$license") + 10)) ]] ||
        fail "the copyright file stops before the font's license"

    local icons="$root/usr/share/icons/hicolor"
    file -b "$icons/32x32/apps/$APP_ID.png" | grep -q '^PNG image data, 32 x 32,' ||
        fail "the hicolor 32x32 icon is not a 32 x 32 PNG"
    file -b "$icons/scalable/apps/$APP_ID.svg" | grep -q '^SVG' ||
        fail "the scalable icon is not an SVG"
}
