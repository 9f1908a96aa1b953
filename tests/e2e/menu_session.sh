# A whole session with the shipped data: the menu appears, hovering the start item shows its hover
# picture, F2 switches the frame rate display, a click on the start item enters the game, Escape
# returns to the menu and a second Escape ends the program with status 0.
source "$(dirname "$0")/e2e_support.sh" || exit 1
source "$(dirname "$0")/menu_support.sh" || exit 1

copy_data
start_x_server
start_game

wait_for_menu
[ "$WIN_W" -eq 1024 ] && [ "$WIN_H" -eq 768 ] || fail "window is ${WIN_W}x${WIN_H}, configured 1024x768"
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
