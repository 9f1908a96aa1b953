# Shared by the end-to-end scripts that play: the game window, screen shots of it, pixel counts, and
# entering the game from the menu.
source "$(dirname "$0")/e2e_support.sh"

# The start item of the shipped menu at the configured 1024 x 768.
START_ITEM_X=512
START_ITEM_Y=278

# Pixels of the picture whose colour matches the ImageMagick fx condition, e.g. 'r>0.8&&g>0.8&&b<0.3'.
count_pixels() {
    convert "$1" -fx "($2)?1:0" -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# Pixels of two pictures that differ by more than the fuzz.
differing_pixels() {
    compare -metric AE -fuzz "${3:-10%}" "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

point_at() {
    NUDGE=$((1 - ${NUDGE:-0}))
    xdotool mousemove "$((WIN_X + $1 + NUDGE))" "$((WIN_Y + $2))"
}

menu_drawn() {
    shoot "$SCRATCH/menu.png" && [ "$(identify -format '%k' "$SCRATCH/menu.png")" -gt 100 ]
}

menu_back() {
    point_at 40 720
    shoot "$SCRATCH/now.png" && [ "$(differing_pixels "$SCRATCH/menu.png" "$SCRATCH/now.png" 0)" = "0" ]
}

# Starts the program and waits for its menu; the pointer rests on the start item.
open_menu() {
    start_game
    wait_until 60 "no window named \"grellon prototyp\" appeared" window_found
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
    point_at 40 720
    wait_until 30 "the menu was not drawn" menu_drawn
    point_at "$START_ITEM_X" "$START_ITEM_Y"
}

game_frame_shown() {
    shoot "$SCRATCH/now.png" && [ "$(differing_pixels "$SCRATCH/menu.png" "$SCRATCH/now.png")" -gt 100000 ]
}

enter_game() {
    xdotool click 1
    wait_until 60 "a click on the start item did not print \"InitGL\"" console_has "InitGL"
    wait_until 30 "the game did not replace the menu on screen" game_frame_shown
}
