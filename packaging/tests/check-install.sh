#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr, as the package does, and uses the
# installed programs from there with an empty environment, as the desktop menu starts them:
# every file is in place, no program carries or prints a path into the build tree, and
# formhost registers the installed library under its installed path.
# Argument: the expected-install.sh that CMake writes beside the build.
set -euo pipefail
source "$1"

fail() { echo "check-install: $*" >&2; exit 1; }
skip() { echo "check-install: skipped: $*"; exit 77; }

[ "$help2man_found" = YES ] || skip "help2man is not installed, so there are no manual pages"
command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is not installed"

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr
home=$dest/home
mkdir -p "$home"

# The menu starts a program with the session's environment only: no library path, no Qt
# variables. Sanitizer settings pass through so a sanitizer build can run the same way.
clean_env=(env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen
           ${ASAN_OPTIONS:+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${LSAN_OPTIONS:+"LSAN_OPTIONS=$LSAN_OPTIONS"}
           ${UBSAN_OPTIONS:+"UBSAN_OPTIONS=$UBSAN_OPTIONS"})
installed() { "${clean_env[@]}" "$@"; }

no_build_path() { # what text, file or output
    if grep -qF -- "$build" "$2"; then
        fail "$1 names the build tree ($build):"$'\n'"$(cat "$2")"
    fi
}

elf_checks() { # installed file
    local dynamic
    dynamic=$(readelf -d "$1")
    if grep -qE 'RPATH|RUNPATH' <<<"$dynamic"; then
        fail "$1 carries a run path: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"
    fi
    if grep -q 'not found' <<<"$(installed ldd "$1")"; then
        fail "$1 has unresolved libraries:"$'\n'"$(installed ldd "$1" | grep 'not found')"
    fi
}

for program in "${programs[@]}"; do
    [ -x "$root/$bindir/$program" ] || fail "$bindir/$program is not installed"
    elf_checks "$root/$bindir/$program"
    got=$(installed "$root/$bindir/$program" --version 2>&1) ||
        fail "installed $program --version failed: $got"
    [ "$got" = "$program $version" ] || fail "$program --version says '$got', not '$program $version'"
done
for page in "${man_pages[@]}"; do
    file=$root/$mandir/man1/$page.1.gz
    [ -f "$file" ] || fail "$mandir/man1/$page.1.gz is not installed"
    grep -q '^\.SH NAME' <<<"$(gzip -dc "$file")" || fail "$page.1.gz is not a manual page"
done

out=$dest/out.txt
for program in "${help_programs[@]}"; do
    installed "$root/$bindir/$program" --help >"$out" 2>&1 ||
        fail "installed $program --help failed:"$'\n'"$(cat "$out")"
    grep -qi usage "$out" || fail "installed $program --help printed no usage:"$'\n'"$(cat "$out")"
    no_build_path "installed $program --help" "$out"
done

# The library: the file carries its version, the soname link points at it, and the
# development link is left out.
lib=$root/$libdir
[ -f "$lib/$library" ] && [ ! -L "$lib/$library" ] || fail "$libdir/$library is not installed"
[ "$(readlink "$lib/$soname")" = "$library" ] || fail "$libdir/$soname does not link to $library"
[ ! -e "$lib/libtenbrace.so" ] || fail "$libdir/libtenbrace.so, a development link, is installed"
grep -q "SONAME.*\[$soname\]" <<<"$(readelf -d "$lib/$library")" || fail "$library lacks the soname $soname"
elf_checks "$lib/$library"

# Registering the installed library records the installed path; unregistering removes it.
registry=$home/.local/share/tenbrace/registry.reg
installed "$root/$bindir/formhost" register "$lib/$soname" >"$out" 2>&1 ||
    fail "formhost register failed:"$'\n'"$(cat "$out")"
no_build_path "formhost register" "$out"
grep -qF "$lib/$soname" "$registry" || fail "the registry does not name $lib/$soname"
no_build_path "the registry written by formhost register" "$registry"
installed "$root/$bindir/formhost" unregister "$lib/$soname" >"$out" 2>&1 ||
    fail "formhost unregister failed:"$'\n'"$(cat "$out")"
no_build_path "formhost unregister" "$out"
! grep -qF "$lib" "$registry" || fail "the registry still names the library after unregister"

# Vendril as the menu starts it: still running after its start-up, when it waits for the user.
"${clean_env[@]}" "$root/$bindir/vendril" >"$out" 2>&1 &
vendril=$!
sleep 2
if ! kill -0 "$vendril" 2>/dev/null; then
    wait "$vendril" || true
    fail "installed vendril stopped at start:"$'\n'"$(cat "$out")"
fi
kill "$vendril"
wait "$vendril" 2>/dev/null || true
no_build_path "installed vendril" "$out"

# The menu entry and its icon.
desktop=$root/$datadir/applications/vendril.desktop
[ -f "$desktop" ] || fail "$datadir/applications/vendril.desktop is not installed"
desktop-file-validate "$desktop" || fail "vendril.desktop does not validate"
# The entry and its actions (the journal window) each start an installed program.
for exec_name in $(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop"); do
    [ -x "$root/$bindir/$exec_name" ] || fail "the menu entry starts $exec_name, which is not installed"
done
for size in "${icon_sizes[@]}"; do
    icon=$root/$datadir/icons/hicolor/${size}x${size}/apps/vendril.png
    [ -f "$icon" ] || fail "the ${size}x${size} icon is not installed"
done

for doc in README.md changelog.gz copyright; do
    [ -f "$root/$docdir/$doc" ] || fail "$docdir/$doc is not installed"
done
echo "check-install: the installed tree under $dest/usr is complete and independent of the build"
