# A window resized in the menu and again in the game: the game draws at the window's size, with its
# frame-rate line in the window's top left corner, and back in the menu the EXIT item is where the menu
# shows it, so a click on it ends the program with status 0.
source "$(dirname "$0")/game_frame_support.sh" || exit 1

YELLOW='r>0.8&&g>0.8&&b<0.3'

# Resizes the window and waits until the window has the size; WIN_W and WIN_H follow.
resize_to() {
    xdotool windowsize "$WINDOW" "$1" "$2"
    wait_until 15 "the window did not take the size $1 x $2" window_sized "$1" "$2"
}

window_sized() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    WIN_W=$WIDTH WIN_H=$HEIGHT
    [ "$WIN_W" -eq "$1" ] && [ "$WIN_H" -eq "$2" ]
}

# The layout's point (x, y) of its 1024 x 768 definition, in the window as it is now.
scaled_x() { echo $(($1 * WIN_W / 1024)); }
scaled_y() { echo $(($1 * WIN_H / 768)); }

# The frame-rate line sits at 1 % of the width and 2 % of the height from the top left corner.
fps_line_in_corner() {
    shoot "$SCRATCH/fps.png" "$((WIN_W * 30 / 100))x$((WIN_H * 6 / 100))+0+0" &&
        [ "$(count_pixels "$SCRATCH/fps.png" "$YELLOW")" -gt 30 ]
}

# The menu drawn at the window's size: its EXIT item (definition x 320 to 704, y 630 to 726) shows the
# item's picture, which the background around it does not.
exit_item_shown() {
    point_at 5 5
    shoot "$SCRATCH/menu_now.png" || return 1
    local x0 y0 x1 y1
    x0=$(scaled_x 330) y0=$(scaled_y 640) x1=$(scaled_x 694) y1=$(scaled_y 716)
    convert "$SCRATCH/menu_now.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$SCRATCH/exit_item.png"
    convert "$SCRATCH/menu_now.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$(scaled_y 536)" +repage \
        "$SCRATCH/above_item.png"
    [ "$(differing_pixels "$SCRATCH/exit_item.png" "$SCRATCH/above_item.png")" -gt 1000 ] 2>/dev/null
}

copy_data
start_x_server
start_game
wait_for_menu

resize_to 800 450
wait_until 15 "the menu was not drawn at 800 x 450" exit_item_shown
point_at "$(scaled_x 512)" "$(scaled_y 278)"
xdotool click 1
wait_until 60 "a click on the resized start item did not print \"InitGL\"" console_has "InitGL"
wait_until 30 "the frame-rate line did not show in the top left corner at 800 x 450" fps_line_in_corner

resize_to 640 600
wait_until 30 "the frame-rate line did not show in the top left corner at 640 x 600" fps_line_in_corner

xdotool key Escape
wait_until 15 "the menu was not drawn at 640 x 600 after the game" exit_item_shown
point_at "$(scaled_x 512)" "$(scaled_y 678)"
xdotool click 1
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after a click on EXIT, expected 0"
[ ! -s "$SCRATCH/err.txt" ] || fail "the session wrote to standard error"
echo "PASS"
