#!/usr/bin/env bash
# Draws the program's embedded images with ImageMagick. Run it from any
# folder; it rewrites the images beside itself. The results are committed,
# so building never needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

# Vertical fader cap: grey body with ridges and a coloured centre line.
fader_cap() { # width height centre-colour file
    local w=$1 h=$2 line=$3 out=$4
    local mid=$((h / 2))
    convert -size "${w}x${h}" gradient:'#b4b4b4-#3c3c3c' \
        \( -size "${w}x${h}" gradient:'#3c3c3c-#b4b4b4' \) -append -resize "${w}x${h}!" \
        -fill none -stroke '#202020' -strokewidth 1 \
        -draw "line 2,$((mid - 12)) $((w - 3)),$((mid - 12))" \
        -draw "line 2,$((mid - 7)) $((w - 3)),$((mid - 7))" \
        -draw "line 2,$((mid + 7)) $((w - 3)),$((mid + 7))" \
        -draw "line 2,$((mid + 12)) $((w - 3)),$((mid + 12))" \
        -stroke "$line" -strokewidth 2 -draw "line 0,$mid $((w - 1)),$mid" \
        \( -size "${w}x${h}" xc:none -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 3,3" \) \
        -compose DstIn -composite "PNG32:$out"
}

fader_cap 20 80 '#ffffff' Fader.png
fader_cap 20 80 '#ffa030' 'Fader_hover .png'
fader_cap 20 60 '#ff3030' Fader_Red.png

# Horizontal fader cap: the vertical one turned a quarter.
fader_cap 20 50 '#ffffff' /tmp/fader_h_$$.png
convert /tmp/fader_h_$$.png -rotate 90 PNG32:Fader_H.png
rm -f /tmp/fader_h_$$.png

# Round knob of the small horizontal sliders.
convert -size 30x26 xc:none \
    -fill '#8c8c8c' -stroke '#303030' -strokewidth 2 -draw 'ellipse 15,13 13,11 0,360' \
    -fill '#d8d8d8' -stroke none -draw 'ellipse 13,10 7,5 0,360' \
    PNG32:button2.png

# Drop-down arrow of the combo boxes.
convert -size 16x16 xc:none -fill black -draw 'polygon 3,5 13,5 8,11' PNG32:arrow_sans_down_black.png

# Window icon: three fader slots with their caps on a dark plate.
icon() { # size file
    local s=$1 out=$2
    convert -size 64x64 xc:none \
        -fill '#2a2a2a' -stroke '#b96b1c' -strokewidth 3 -draw 'roundrectangle 2,2 61,61 10,10' \
        -stroke none -fill '#101010' \
        -draw 'rectangle 15,12 18,52' -draw 'rectangle 30,12 33,52' -draw 'rectangle 45,12 48,52' \
        -fill '#d0d0d0' \
        -draw 'rectangle 11,34 22,40' -draw 'rectangle 26,18 37,24' -draw 'rectangle 41,28 52,34' \
        -resize "${s}x${s}" "PNG32:$out"
}
icon 32 /tmp/ico32_$$.png
icon 16 /tmp/ico16_$$.png
convert /tmp/ico16_$$.png /tmp/ico32_$$.png ICO.ico
rm -f /tmp/ico32_$$.png /tmp/ico16_$$.png

# Main window background: a dark diagonal gradient.
convert -size 800x500 gradient:'#3a3a3a-#161616' \
    \( -size 800x500 radial-gradient:'#4a4a4a-#161616' \) -compose Blend -define compose:args=50 -composite \
    -quality 85 background.jpg

# Small 32 x 32 pictures of the menus and boxes.
convert -size 32x32 xc:none -fill '#2f6fb0' -draw 'circle 16,16 16,2' \
    -fill white -draw 'rectangle 14,14 18,25' -draw 'circle 16,9 16,7' PNG32:btn_about_normal.png
convert -size 32x32 xc:none -fill none -stroke '#a0a0a0' -strokewidth 2 \
    -draw 'roundrectangle 3,9 26,23 2,2' -fill '#a0a0a0' -stroke none -draw 'rectangle 27,13 29,19' \
    PNG32:charge_off.png
convert -size 32x32 xc:none -fill none -stroke '#7df87b' -strokewidth 2 \
    -draw 'roundrectangle 3,9 26,23 2,2' -fill '#7df87b' -stroke none -draw 'rectangle 27,13 29,19' \
    -draw 'rectangle 6,12 23,20' -fill '#202020' -draw 'polygon 16,10 10,17 15,17 13,22 20,15 15,15' \
    PNG32:charge_on.png
convert -size 32x32 xc:none -fill '#c83232' -draw 'circle 16,16 16,2' \
    -stroke white -strokewidth 4 -draw 'line 10,10 22,22' -draw 'line 22,10 10,22' PNG32:error.png
convert -size 32x32 xc:none -fill none -stroke '#b4b4b4' -strokewidth 3 -draw 'circle 16,16 16,4' \
    PNG32:circle.png

# Eye open and eye struck through.
eye() { # file extra-draw
    local out=$1
    shift
    convert -size 32x32 xc:none -fill none -stroke '#d0d0d0' -strokewidth 2 \
        -draw 'ellipse 16,16 13,8 0,360' -fill '#d0d0d0' -stroke none -draw 'circle 16,16 16,12' "$@" \
        "PNG32:$out"
}
eye show.png
eye hide.png -stroke '#d0d0d0' -strokewidth 3 -draw 'line 5,27 27,5'

# Keep the files the same from run to run.
mogrify -define png:exclude-chunks=date,time -strip ./*.png
