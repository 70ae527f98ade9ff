#!/usr/bin/env bash
# Draws the program's logo, a stylised three-phase meter face, into logo.jpg beside this script.
# Run it again only to change the picture; the JPEG is kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 210x318 gradient:'#1b3f8f'-'#4f7fd6' \
    -fill '#f4f4f4' -stroke '#0d1f47' -strokewidth 3 -draw 'roundrectangle 18,24 192,150 12,12' \
    -fill '#203040' -stroke none -draw 'rectangle 34,48 176,92' \
    -fill '#7dff9a' -font DejaVu-Sans-Mono-Bold -pointsize 24 -annotate +42+80 '0173,25' \
    -fill '#0d1f47' -font DejaVu-Sans-Bold -pointsize 15 -annotate +76+130 'kWh' \
    -fill '#ffd23f' -stroke '#7a5a00' -strokewidth 2 \
    -draw 'polygon 118,168 72,240 102,240 86,300 142,214 110,214 130,168' \
    -fill white -stroke none -font DejaVu-Sans-Bold -pointsize 13 -annotate +20+312 'T1 T2 T3 T4' \
    -quality 90 logo.jpg
