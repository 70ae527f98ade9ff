#!/usr/bin/env bash
# Builds the Debian package as `make package` does, into a temporary folder, and reads it back:
# it holds exactly the files of an install under /usr, every program, page, library file,
# menu entry, icon and document among them; its dependencies were computed from the binaries;
# its description names the dialout group; its systemd unit is README.md's and runs a program it
# holds; and lintian finds no error in it.
# Argument: the expected-install.sh that CMake writes beside the build.
set -euo pipefail
source "$1"

fail() { echo "check-package: $*" >&2; exit 1; }
skip() { echo "check-package: skipped: $*"; exit 77; }

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ "$help2man_found" = YES ] || skip "help2man is not installed, so there are no manual pages"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed:"$'\n'"$(cat "$work/cpack.log")"
deb=$work/out/vendril_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") was made:"$'\n'"$(ls "$work/out")"

# Files and links of the package, against those of an install under /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$work/package.txt"
DESTDIR=$work/tree cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/tree" && find . ! -type d | sed 's|^\./||' | sort) >"$work/install.txt"
diff -u "$work/install.txt" "$work/package.txt" >"$work/diff.txt" ||
    fail "the package's files differ from an install's:"$'\n'"$(cat "$work/diff.txt")"

unit=lib/systemd/system/vendril-readings.service
expected=("usr/$libdir/$library" "usr/$libdir/$soname" "usr/$datadir/applications/vendril.desktop"
          "usr/$datadir/bash-completion/completions/vendrilctl" "usr/$unit")
for program in "${programs[@]}"; do expected+=("usr/$bindir/$program"); done
for page in "${man_pages[@]}"; do expected+=("usr/$mandir/man1/$page.1.gz"); done
for size in "${icon_sizes[@]}"; do
    expected+=("usr/$datadir/icons/hicolor/${size}x${size}/apps/vendril.png")
done
for doc in README.md changelog.gz copyright; do expected+=("usr/$docdir/$doc"); done
for file in "${expected[@]}"; do
    grep -qxF "$file" "$work/package.txt" || fail "the package lacks $file"
done

# The unit README.md shows is the one installed, and the program it runs is in the package.
unit_status=0
bash "$(dirname "$0")/check-unit.sh" "$work/tree/usr/$unit" "$work/tree/usr/$docdir/README.md" \
    "$work/package.txt" || unit_status=$?
[ "$unit_status" = 0 ] || [ "$unit_status" = 77 ] || fail "the systemd unit does not hold"

# A page made from --help holds that help's Russian words as they are, not as "?" marks.
cyrillic='[\x{0400}-\x{04FF}]'
for program in "${help_programs[@]}"; do
    help=$(env -i HOME="$work" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        "$work/tree/usr/$bindir/$program" --help 2>&1) || fail "installed $program --help failed"
    page=$(gzip -dc "$work/tree/usr/$mandir/man1/$program.1.gz")
    if LC_ALL=C.UTF-8 grep -qP "$cyrillic" <<<"$help"; then
        ! grep -qF '??' <<<"$page" || fail "$program.1.gz shows the Russian of its --help" \
            "as '?':"$'\n'"$(grep -F '??' <<<"$page")"
        LC_ALL=C.UTF-8 grep -qP "$cyrillic" <<<"$page" ||
            fail "$program.1.gz lacks the Russian of its --help"
    fi
done

# Every page carries the sections a user looks for, and names the other programs.
for page in "${man_pages[@]}"; do
    text=$(gzip -dc "$work/tree/usr/$mandir/man1/$page.1.gz")
    for section in "EXIT STATUS" FILES ENVIRONMENT EXAMPLES "SEE ALSO"; do
        grep -q "^\.SH \"\?$section\"\?\$" <<<"$text" || fail "$page.1.gz has no $section section"
    done
    for other in "${man_pages[@]}"; do
        [ "$other" = "$page" ] || grep -q "^\.BR $other (1)" <<<"$text" ||
            fail "$page.1.gz does not point to $other(1)"
    done
done
grep -q '^\.SS permissions' <<<"$(gzip -dc "$work/tree/usr/$mandir/man1/vendrilctl.1.gz")" ||
    fail "vendrilctl.1.gz lacks the options of its commands"

# Computed dependencies carry the versions dpkg-shlibdeps found; a hand-written list would
# not know that the simulator needs no serial-port library while Vendril does.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6core6 libqt6widgets6 libqt6serialport6; do
    grep -qE "(^|, )$lib \(>= [^)]+\)" <<<"$depends" ||
        fail "Depends lacks a computed entry for $lib: $depends"
done
grep -qE "(^|, )fonts-liberation2(,|$)" <<<"$depends" || fail "Depends lacks the windows' font: $depends"
grep -qE "(^|, )qt6-translations-l10n(,|$)" <<<"$depends" ||
    fail "Depends lacks Qt's translations, which word the standard buttons in Russian: $depends"
grep -q dialout <<<"$(dpkg-deb -f "$deb" Description)" || fail "the description does not name dialout"

if command -v lintian >/dev/null; then
    lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
        fail "lintian reports errors:"$'\n'"$(cat "$work/lintian.txt")"
    cat "$work/lintian.txt"
else
    echo "check-package: lintian is not installed; the package was not linted"
fi
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE "(^|, )fonts-wqy-microhei(,|$)" <<<"$recommends" ||
    fail "Recommends lacks the font of Chinese, Japanese and Korean form captions: $recommends"
echo "check-package: $(basename "$deb") holds the installed tree; Depends: $depends"
