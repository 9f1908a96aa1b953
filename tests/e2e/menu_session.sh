# A whole session with the shipped data: the menu appears, hovering the start item shows its hover
# picture, F2 switches the frame rate display, a click on the start item enters the game, Escape
# returns to the menu and a second Escape ends the program with status 0.
source "$(dirname "$0")/e2e_support.sh"

# Window pixels of the shipped layout at the configured 1024 x 768: the start item spans x 320 to 704
# and y 230 to 326; the lower left corner shows only the background.
START_ITEM_X=512
START_ITEM_Y=278
START_ITEM_AREA="384x96+320+231"
EMPTY_X=40
EMPTY_Y=720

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

copy_data
start_x_server
start_game

wait_until 60 "no window named \"grellon prototyp\" appeared" window_found
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
[ "$WIN_W" -eq 1024 ] && [ "$WIN_H" -eq 768 ] || fail "window is ${WIN_W}x${WIN_H}, configured 1024x768"

point_at "$EMPTY_X" "$EMPTY_Y"
wait_until 30 "the menu was not drawn (the window stays blank)" menu_drawn
convert "$SCRATCH/menu.png" -crop "$START_ITEM_AREA" +repage "$SCRATCH/item.png"

point_at "$START_ITEM_X" "$START_ITEM_Y"
wait_until 15 "hovering the start item did not show its hover picture" start_item_highlighted

xdotool key F2
wait_until 15 "F2 did not print \"Disable FPS\"" console_has "Disable FPS"

xdotool click 1
wait_until 30 "a click on the start item did not print \"InitGL\"" console_has "InitGL"
wait_until 15 "the game did not replace the menu on screen" game_frame_shown

xdotool key Escape
wait_until 15 "Escape did not bring the menu back" menu_back
game_running || fail "the first Escape, leaving the game, ended the program"

xdotool key Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after Escape in the menu, expected 0"
[ ! -s "$SCRATCH/err.txt" ] || fail "the session wrote to standard error"
echo "PASS"
