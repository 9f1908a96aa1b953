# A table of broken files, each in a fresh copy of the shipped data: a broken start-up file or table entry
# ends the program with status 1 and one line on standard error naming it; a broken level, model or
# picture gets one line naming it, is left out, and the menu comes up and ends on Escape with status 0.
# Values and file kinds that the game mends or refuses with one line: the first level is played when it
# is still there, or the menu stays when it was refused.
source "$(dirname "$0")/game_frame_support.sh"

# Bytes no text or picture file of the game holds: the head of a model for text files, the head of a
# level for binary ones.
junk_for() {
    case "$1" in
    *.ini | *.lvl) head -c 3000 "$DATA/model/tank1.md2" ;;
    *) head -c 3000 "$DATA/level/lvl1.lvl" ;;
    esac
}

# break_file FILE VARIANT [KEY]: empty, truncated, junk, key-missing, out-of-range, long-line; set
# (KEY is key=value), cut-after (KEY is the text the file ends in, in the middle of its line), fifo,
# folder, size (KEY is the picture's new size, w x h).
break_file() {
    local file="$SCRATCH/work/data/$1" variant="$2" key="${3:-}"
    case "$variant" in
    set) sed -i "s/^${key%%=*} *=.*/$key/" "$file" ;;
    cut-after) head -c "$(($(grep -bo -m1 -F -- "$key" "$file" | cut -d: -f1) + ${#key}))" "$file" >"$file.cut" &&
        mv "$file.cut" "$file" ;;
    fifo) rm "$file" && mkfifo "$file" ;;
    folder) rm "$file" && mkdir "$file" ;;
    size) convert "$file" -resize "$key!" "$file.png" && mv "$file.png" "$file" ;;
    empty) : >"$file" ;;
    truncated) head -c "$(($(stat -c %s "$file") / 2))" "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
    junk) junk_for "$1" >"$file" ;;
    key-missing) sed -i "/^$key *=/d" "$file" ;;
    out-of-range) sed -i "s/^$key *=.*/$key=99999999999999999999/" "$file" ;;
    long-line) head -c 100000 /dev/zero | tr '\0' 7 >>"$file" && echo >>"$file" ;;
    esac
}

lines_naming() {
    cat "$SCRATCH/out.txt" "$SCRATCH/err.txt" | tr -d '\r' | grep -cF -- "$1"
}

# Most of the window's lower part shows the green ground: the picture is not left blank or plain.
ground_shown() {
    shoot "$SCRATCH/ground.png" "1024x300+0+460" &&
        [ "$(count_pixels "$SCRATCH/ground.png" 'g>r&&g>b')" -gt $((1024 * 300 / 2)) ]
}

# A picture is known to the game by its file name alone.
naming_text() {
    case "$2" in
    size) basename "$1" ;;
    *) echo "data/$1" ;;
    esac
}

# run_case EXPECTED FILE VARIANT [KEY], EXPECTED "ends", "menu", "quiet" (the menu without any line
# about the file: a line without "=" is no entry of a configuration file) or "plays" (the first level is
# entered from the menu, drawn, and left again).
run_case() {
    local expected="$1" file="$2" variant="$3" key="${4:-}"
    CASE="$file $variant${key:+ ($key)}"
    rm -rf "$SCRATCH/work"
    copy_data
    break_file "$file" "$variant" "$key"
    start_game
    if [ "$expected" = ends ]; then
        wait_for_exit 60
        [ "$GAME_STATUS" -eq 1 ] || fail "$CASE: exit status $GAME_STATUS, expected 1"
        [ "$(wc -l <"$SCRATCH/err.txt")" -eq 1 ] || fail "$CASE: expected exactly one line on standard error"
    elif [ "$expected" = plays ]; then
        wait_for_menu
        point_at "$START_ITEM_X" "$START_ITEM_Y"
        enter_game
        wait_until 30 "$CASE: the level's ground is not shown" ground_shown
        console_has "Can't create actor" && fail "$CASE: a physics actor was not made"
        xdotool key Escape
        wait_until 30 "$CASE: Escape in the game did not bring the menu back" menu_back
        xdotool key Escape
        wait_for_exit 30
        [ "$GAME_STATUS" -eq 0 ] || fail "$CASE: exit status $GAME_STATUS after the game and the menu, expected 0"
    else
        wait_for_menu
        xdotool key Escape
        wait_for_exit 30
        [ "$GAME_STATUS" -eq 0 ] || fail "$CASE: exit status $GAME_STATUS after Escape in the menu, expected 0"
    fi
    local naming=1
    [ "$expected" = quiet ] && naming=0
    local named
    named="$(naming_text "$file" "$variant")"
    [ "$(lines_naming "$named")" -eq "$naming" ] || fail "$CASE: expected $naming line(s) naming $named"
    echo "ok: $CASE"
}

start_x_server
while read -r expected file variant key; do
    [ -z "$expected" ] || [ "${expected:0:1}" = "#" ] || run_case "$expected" "$file" "$variant" "$key"
done <<'CASES'
ends config/glutconfig.ini empty
ends config/glutconfig.ini junk
ends config/glutconfig.ini key-missing reswidth
ends config/mainmenu.ini truncated
ends config/mainmenu.ini key-missing item1img
ends config/playerconfig.ini key-missing buttonup1
ends config/fahrzeuge/kampfpanzer.ini key-missing maxlife
ends config/fahrzeuge/spaehpanzer.ini empty
ends config/weapons/kanone.ini junk
ends config/weapons/schnellfeuer.ini key-missing speed
quiet config/glutconfig.ini long-line
quiet config/weapons/kanone.ini long-line
menu level/lvl2.lvl empty
menu level/lvl2.lvl junk
menu model/rock.md2 truncated
menu model/rock.md2 junk
menu textures/rock.jpg truncated
menu textures/up.png junk
menu textures/menu_back.jpg empty
menu level/lvl1.lvl set y2=3000000000
menu level/lvl1.lvl set y2=1e23
menu level/lvl1.lvl set x2=-200
plays level/lvl1.lvl cut-after pos_x=-4
plays textures/rock.jpg fifo
plays textures/crate.jpg folder
plays textures/lvl1_height.png size 7x3
plays textures/lvl1_height.png size 4096x4096
plays config/glutconfig.ini set gl_clear_depth=nan
plays config/glutconfig.ini set gl_clear_depth=0
plays config/glutconfig.ini set reswidth=abc
plays config/glutconfig.ini set resheight=-5
plays config/glutconfig.ini set reswidth=99999999999
CASES
echo "PASS"
