#!/usr/bin/env bash
# A translation catalogue is what lupdate makes of its program's sources, and every message in it
# has its translation: a message added, changed or dropped in the code without the catalogue
# following fails here, named.
#   catalogue_test.sh LUPDATE INCLUDE_DIR CATALOGUE.ts SOURCE...
set -u
lupdate=$1
include=$2
catalogue=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fresh="$work/$(basename "$catalogue")"
cp "$catalogue" "$fresh"
if ! "$lupdate" -silent -no-obsolete -locations none -I "$include" "$@" -ts "$fresh"; then
    echo "FAIL: lupdate could not read the sources"
    exit 1
fi

status=0
if ! diff -u "$catalogue" "$fresh"; then
    echo "FAIL: $catalogue is not what lupdate makes of the sources (see the difference above);"
    echo "      run: cmake --build build --target update_translations, then translate"
    status=1
fi
# The program reads its texts under its own name alone; lupdate files a tr() it cannot place
# (inside a function returning a type it does not know, such as std::string) under the class.
program=$(basename "$catalogue" .ts)
program=${program%_*}
strays=$(sed -n 's/^ *<name>\(.*\)<\/name>$/\1/p' "$fresh" | grep -vx "$program")
if [ -n "$strays" ]; then
    echo "FAIL: messages filed under $strays instead of $program: the run would not translate them"
    status=1
fi
# A message lupdate added is "unfinished" until someone translates it; it is named by the first
# line of its source text.
untranslated=$(awk '/<source>/ { text = $0; sub(/^ *<source>/, "", text); sub(/<\/source>$/, "", text) }
    /type="unfinished"/ { print text }' "$fresh")
if [ -n "$untranslated" ]; then
    echo "FAIL: messages without a translation in $catalogue:"
    printf '  %s\n' "$untranslated"
    status=1
fi
# A translation fills in what its source fills in: a %1 dropped or doubled would lose a value or
# print the placeholder.
mismatched=$(perl -0777 -ne '
    while (m{<source>((?:(?!</source>).)*)</source>\s*(?:<comment>[^<]*</comment>\s*)?<translation[^>]*>((?:(?!</translation>).)*)</translation>}sg) {
        my ($source, $translation) = ($1, $2);
        my $wanted = join " ", sort { $a cmp $b } ($source =~ /%([0-9]+|n)/g);
        my @forms = $translation =~ m{<numerusform>(.*?)</numerusform>}sg;
        @forms = ($translation) unless @forms;
        for my $form (@forms) {
            my $got = join " ", sort { $a cmp $b } ($form =~ /%([0-9]+|n)/g);
            if ($got ne $wanted) { (my $first = $source) =~ s/\n.*//s; print "$first\n"; last }
        }
    }' "$fresh")
if [ -n "$mismatched" ]; then
    echo "FAIL: translations that fill in other values than their source in $catalogue:"
    printf '  %s\n' "$mismatched"
    status=1
fi
[ $status -eq 0 ] && echo "$(basename "$catalogue"): every message of the sources is translated"
exit $status
