# Shared by the end-to-end scripts that drive the menu: where its items are, screen shots of the window,
# and the tests for what the window shows. Sourced after e2e_support.sh.

# Window pixels of the shipped layout at the configured 1024 x 768: the start item spans x 320 to 704
# and y 230 to 326; the lower left corner shows only the background.
START_ITEM_X=512
START_ITEM_Y=278
START_ITEM_AREA="384x96+320+231"
EMPTY_X=40
EMPTY_Y=720

window_found() {
    WINDOW="$(xdotool search --name '^grellon prototyp$' 2>/dev/null | head -n1)"
    [ -n "$WINDOW" ]
}

# Screen shot of the window into the file, optionally cropped to an area of the window. The shots are
# written with the least compression: at the default, packing a frame of the level takes several times
# as long as grabbing it.
shoot() {
    local file="$1" area="${2:-}"
    import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage -define png:compression-level=1 \
        "$SCRATCH/full.png" 2>/dev/null || return 1
    if [ -n "$area" ]; then
        convert "$SCRATCH/full.png" -crop "$area" +repage -define png:compression-level=1 "$file"
    else
        mv "$SCRATCH/full.png" "$file"
    fi
}

differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Moves the pointer within the window; a position one pixel off each time makes it a real motion.
point_at() {
    local x="$1" y="$2"
    NUDGE=$((1 - ${NUDGE:-0}))
    xdotool mousemove "$((WIN_X + x + NUDGE))" "$((WIN_Y + y))"
}

menu_drawn() {
    shoot "$SCRATCH/menu.png" && [ "$(identify -format '%k' "$SCRATCH/menu.png")" -gt 100 ]
}

start_item_highlighted() {
    shoot "$SCRATCH/hover.png" "$START_ITEM_AREA" && [ "$(differing_pixels "$SCRATCH/item.png" "$SCRATCH/hover.png")" -gt 1000 ]
}

game_frame_shown() {
    shoot "$SCRATCH/now.png" && [ "$(differing_pixels "$SCRATCH/menu.png" "$SCRATCH/now.png")" != "0" ]
}

menu_back() {
    point_at "$EMPTY_X" "$EMPTY_Y"
    shoot "$SCRATCH/now.png" && [ "$(differing_pixels "$SCRATCH/menu.png" "$SCRATCH/now.png")" = "0" ]
}

# Waits for the window and the menu in it; sets WIN_X, WIN_Y, WIN_W, WIN_H and the menu shot menu.png.
wait_for_menu() {
    wait_until 60 "no window named \"grellon prototyp\" appeared" window_found
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
    point_at "$EMPTY_X" "$EMPTY_Y"
    wait_until 30 "the menu was not drawn (the window stays blank)" menu_drawn
}
