#!/usr/bin/env bash
# Draws Vendril's menu icon at the usual sizes from the program's logo
# (shell/resources/logo.jpg): the upright logo centred on a clear square.
# Run it again only when the logo changes; the PNG files are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p icons
for size in 16 22 24 32 48 64 128 256; do
    convert ../shell/resources/logo.jpg -resize "${size}x${size}" -background none \
        -gravity center -extent "${size}x${size}" -strip \
        -define png:exclude-chunks=date,time "icons/${size}.png"
done
