#!/usr/bin/env bash
# Builds and runs every test: the format check, the -Werror build and its tests, the program with
# a multi-configuration generator, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of the fuzz targets. The builds are the presets of
# CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# The tests run the program as a Russian desktop does: with the C library in ru_RU.UTF-8, whose
# printf writes "9,7". The test that needs it makes it in a folder of its own where it is missing;
# made here, every test and a hand-run program find it.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
scripts/check-format.sh

cmake --preset test
cmake --build --preset test
ctest --preset test
ctest --preset slow   # the differential tests of a million plans and more
scripts/cross-test.sh # calc/ and its tests on 32-bit x86 and ARM64, under qemu

# Generated headers stay out of the public include paths, which a multi-configuration generator
# keeps per configuration.
cmake --preset multi
cmake --build --preset multi

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

# The fuzz targets: their seed corpora replayed, then 20 s of fuzzing each.
scripts/fuzz.sh --smoke

# The Windows build and its tests under Wine, where Qt for Windows is built already: building it
# takes longer than a test run may (packaging/windows/build.sh builds it once, into this folder).
windows_qt=${VOREK_WIN_PREFIX:-/var/cache/vorek/qt-6.4.2-win64}
if [[ -e $windows_qt/.complete ]]; then
    bash packaging/windows/build.sh --test build/test/app/vorek
else
    echo "The Windows build and its tests under Wine are skipped: no Qt for Windows in $windows_qt" \
        "(bash packaging/windows/build.sh builds it)."
fi
