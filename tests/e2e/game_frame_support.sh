# Shared by the end-to-end scripts that play: pixel counts of screen shots and entering the game from
# the menu. Sources the shared and the menu helpers.
source "$(dirname "$0")/e2e_support.sh" || exit 1
source "$(dirname "$0")/menu_support.sh" || exit 1

# Pixels of the picture whose colour matches the ImageMagick fx condition, e.g. 'r>0.8&&g>0.8&&b<0.3'.
# The condition is worked out for the red channel only: fx is slow, and one channel holds the answer.
count_pixels() {
    convert "$1" -channel R -fx "($2)?1:0" -separate -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# Pixels of two pictures that differ by more than the fuzz.
differing_pixels_beyond() {
    compare -metric AE -fuzz "$3" "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Starts the program and waits for its menu; the pointer then rests on the start item.
open_menu() {
    start_game
    wait_for_menu
    point_at "$START_ITEM_X" "$START_ITEM_Y"
}

# Whether the window differs from before.png in more than 100000 pixels by more than 10 %.
picture_moved() {
    shoot "$SCRATCH/now.png" &&
        [ "$(differing_pixels_beyond "$SCRATCH/before.png" "$SCRATCH/now.png" 10%)" -gt 100000 ]
}

level_replaced_menu() {
    shoot "$SCRATCH/now.png" && [ "$(differing_pixels_beyond "$SCRATCH/menu.png" "$SCRATCH/now.png" 10%)" -gt 100000 ]
}

enter_game() {
    xdotool click 1
    wait_until 60 "a click on the start item did not print \"InitGL\"" console_has "InitGL"
    wait_until 30 "the game did not replace the menu on screen" level_replaced_menu
}
