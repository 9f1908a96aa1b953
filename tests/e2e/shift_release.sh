# Keys let go of with Shift changed since they were pressed: the mini-map key held, Shift pressed, the
# key released (it arrives as "M") and Shift released hides the map, and no key is left held: a later
# key press does not show the map again. The drive key works with Caps Lock on and with Shift held: the
# camera follows the tank, so the picture changes much more than while it stands.
source "$(dirname "$0")/game_frame_support.sh" || exit 1

times_printed() {
    grep -oF -- "$1" "$SCRATCH/out.txt" 2>/dev/null | wc -l
}

printed_times() {
    [ "$(times_printed "$1")" -eq "$2" ]
}

copy_data
start_x_server
open_menu
enter_game

xdotool keydown m
wait_until 15 "holding m did not print \"Minimap on\"" printed_times "Minimap on" 1
xdotool keydown shift keyup m keyup shift
wait_until 15 "m let go of with Shift held did not print \"Minimap off\"" printed_times "Minimap off" 1

# A key pressed while m counts as held shows the map again; F1's line shows the press was handled.
xdotool key x key F1
wait_until 15 "F1 did not print \"Display Help\"" console_has "Display Help"
printed_times "Minimap on" 1 || fail "m still counts as held after every key is up"

# Pixels of the window that differ from before.png by more than 10 %.
changed_pixels() {
    shoot "$SCRATCH/now.png" && differing_pixels_beyond "$SCRATCH/before.png" "$SCRATCH/now.png" 10%
}

# A standing tank changes a few hundred pixels (its smoke), one that drives tens of thousands.
tank_drove() {
    [ "$(changed_pixels)" -gt 10000 ]
}

# Two screen shots one after the other nearly alike: the tank has come to rest.
picture_still() {
    shoot "$SCRATCH/before.png" && [ "$(changed_pixels)" -lt 2000 ]
}

drive_with() {
    local what="$1" down="$2" up="$3"
    wait_until 20 "the picture did not come to rest before driving with $what" picture_still
    xdotool $down
    wait_until 20 "w with $what did not drive the tank" tank_drove
    xdotool $up
}
drive_with "Shift held" "keydown shift keydown w" "keyup w keyup shift"
drive_with "Caps Lock on" "key Caps_Lock keydown w" "keyup w key Caps_Lock"

xdotool key Escape
wait_until 15 "Escape did not bring the menu back" menu_back
xdotool key Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after Escape in the menu, expected 0"
[ ! -s "$SCRATCH/err.txt" ] || fail "the session wrote to standard error"
echo "PASS"
