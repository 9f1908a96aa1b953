# A session with the shipped data, as a player sees it: the level shows terrain, sky and tanks, driving
# and turning change the picture, F2, F3 and F11 change what is shown, Escape returns to the menu and
# Escape there ends the program with status 0. The sanitizer tree checks the level, driving, F11's
# line and the way out, but not the frame-rate line, F2, F3 or the shadows' brightness.
source "$(dirname "$0")/game_frame_support.sh" || exit 1

# Window areas at 1024 x 768: the sky above the horizon, the ground below it, player 1's tank in the
# middle of the ground, the frame-rate line at the top left.
SKY="1024x80+0+0"
GROUND="1024x300+0+460"
TANK="120x80+452+330"
FPS_LINE="300x24+0+4"
SKY_COLOUR='b>r+0.03&&b>0.35'
GROUND_COLOUR='g>r&&g>b'
YELLOW='r>0.8&&g>0.8&&b<0.3'

mostly() {
    local file="$1" condition="$2" share="$3"
    [ "$(count_pixels "$file" "$condition")" -gt "$(($(identify -format '%[fx:w*h]' "$file") * share / 100))" ]
}

# One screen shot for all three areas: on a busy machine a shot of the running level takes seconds.
level_shown() {
    shoot "$SCRATCH/level.png" && mostly "$SCRATCH/level.png[$SKY]" "$SKY_COLOUR" 90 &&
        mostly "$SCRATCH/level.png[$GROUND]" "$GROUND_COLOUR" 70 &&
        [ "$(count_pixels "$SCRATCH/level.png[$TANK]" "!($GROUND_COLOUR)")" -gt 200 ]
}

fps_line_shown() {
    shoot "$SCRATCH/fps.png" "$FPS_LINE" && [ "$(count_pixels "$SCRATCH/fps.png" "$YELLOW")" -gt 30 ]
}

fps_line_gone() {
    shoot "$SCRATCH/fps.png" "$FPS_LINE" && [ "$(count_pixels "$SCRATCH/fps.png" "$YELLOW")" -eq 0 ]
}

ground_filled() {
    shoot "$SCRATCH/ground.png" "$GROUND" && mostly "$SCRATCH/ground.png" "$GROUND_COLOUR" 70
}

wire_frame_shown() {
    shoot "$SCRATCH/ground.png" "$GROUND" && ! mostly "$SCRATCH/ground.png" "$GROUND_COLOUR" 30
}

brightness() {
    convert "$1" -colorspace Gray -format '%[fx:mean*100000]' info: | cut -d. -f1
}

# The shadows lie on a small part of the frame, so a small rise of the whole frame's brightness.
frame_brighter() {
    shoot "$SCRATCH/now.png" && [ "$(brightness "$SCRATCH/now.png")" -gt "$((SHADOWED + 40))" ]
}

copy_data
start_x_server
open_menu
enter_game

wait_until 30 "the level's sky, ground and player 1's tank did not show" level_shown

shoot "$SCRATCH/before.png"
xdotool keydown w keydown a
wait_until 20 "driving and turning did not change the picture" picture_moved
xdotool keyup a keyup w

# The frame-rate line and two switches of what is drawn are checked in the ordinary build; in the
# sanitizer tree, where each screen shot of the level takes seconds, the session is short.
if ! under_sanitizers; then
    wait_until 15 "the frame-rate line did not show" fps_line_shown
    xdotool key F2
    wait_until 15 "F2 did not hide the frame rate" fps_line_gone
    xdotool key F2
    wait_until 15 "F2 did not show the frame rate again" fps_line_shown

    xdotool key F3
    wait_until 15 "F3 did not draw the ground as lines" wire_frame_shown
    xdotool key F3
    wait_until 15 "F3 did not fill the ground again" ground_filled
fi

under_sanitizers || { shoot "$SCRATCH/now.png" && SHADOWED="$(brightness "$SCRATCH/now.png")"; } ||
    fail "cannot take a screen shot"
xdotool key F11
wait_until 15 "F11 did not print \"Use Shadowmap off\"" console_has "Use Shadowmap off"
under_sanitizers || wait_until 15 "switching the shadows off did not brighten the frame" frame_brighter

xdotool key Escape
wait_until 15 "Escape did not bring the menu back" menu_back
game_running || fail "leaving the game ended the program"
xdotool key Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after Escape in the menu, expected 0"
[ ! -s "$SCRATCH/err.txt" ] || fail "the session wrote to standard error"
echo "PASS"
