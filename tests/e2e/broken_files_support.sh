# The broken-file tables' ways of breaking a file in a fresh copy of the shipped data, of running the
# program on it and of checking what it says. Sourced by the table scripts.
source "$(dirname "$0")/game_frame_support.sh" || exit 1

# Bytes no text or picture file of the game holds: the head of a model for text files, the head of a
# level for binary ones.
junk_for() {
    case "$1" in
    *.ini | *.lvl) head -c 3000 "$DATA/model/tank1.md2" ;;
    *) head -c 3000 "$DATA/level/lvl1.lvl" ;;
    esac
}

# A record's name of 300 characters and blanks: its mesh cache file's name is more than a file system
# takes.
long_name() {
    local name="$1"
    while [ ${#name} -lt 300 ]; do
        name="$name by the old mill"
    done
    echo "$name"
}

# break_file FILE VARIANT [KEY]: empty, truncated, junk, key-missing, out-of-range, long-line; set
# (KEY is key=value), set-in (KEY is a record's name and key=value pairs for that record alone),
# cut-after (KEY is the text the file ends in, in the middle of its line), no-last-line-end, fifo,
# folder, size (KEY is the picture's new size, w x h), long-name (KEY is the record's name),
# blank-lines (KEY is how many blank lines go in before the level's [SURFACE] section).
break_file() {
    local file="$SCRATCH/work/data/$1" variant="$2" key="${3:-}"
    case "$variant" in
    set) sed -i "s/^${key%%=*} *=.*/$key/" "$file" ;;
    set-in) set_in_record "$file" $key ;;
    cut-after) head -c "$(($(grep -bo -m1 -F -- "$key" "$file" | cut -d: -f1) + ${#key}))" "$file" >"$file.cut" &&
        mv "$file.cut" "$file" ;;
    no-last-line-end) head -c -1 "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
    fifo) rm "$file" && mkfifo "$file" ;;
    folder) rm "$file" && mkdir "$file" ;;
    long-name) sed -i "s/^name=$key\$/name=$(long_name "$key")/" "$file" ;;
    size) convert "$file" -resize "$key!" "$file.png" && mv "$file.png" "$file" ;;
    blank-lines) awk -v n="$key" '/^\[SURFACE\]$/ { for (i = 0; i < n; i++) print "" } { print }' "$file" \
        >"$file.cut" && mv "$file.cut" "$file" ;;
    empty) : >"$file" ;;
    truncated) head -c "$(($(stat -c %s "$file") / 2))" "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
    junk) junk_for "$1" >"$file" ;;
    key-missing) sed -i "/^$key *=/d" "$file" ;;
    out-of-range) sed -i "s/^$key *=.*/$key=99999999999999999999/" "$file" ;;
    long-line) head -c 100000 /dev/zero | tr '\0' 7 >>"$file" && echo >>"$file" ;;
    esac
}

# set_in_record FILE NAME KEY=VALUE...: the keys of the record named NAME, up to the next header.
set_in_record() {
    local file="$1" record="$2" pair
    shift 2
    for pair in "$@"; do
        sed -i "/^name=$record\$/,/^\[/ s/^${pair%%=*} *=.*/$pair/" "$file"
    done
}

lines_naming() {
    cat "$SCRATCH/out.txt" "$SCRATCH/err.txt" | tr -d '\r' | grep -cF -- "$1"
}

# Most of the window's lower part shows the green ground: the picture is not left blank or plain.
ground_shown() {
    shoot "$SCRATCH/ground.png" "1024x300+0+460" &&
        [ "$(count_pixels "$SCRATCH/ground.png" 'g>r&&g>b')" -gt $((1024 * 300 / 2)) ]
}

# Player 1 drives forward and turns left until the picture has moved, and on for two seconds more; once
# the keys are let go the ground is still in view: the tank's heading and body stayed numbers.
drives() {
    shoot "$SCRATCH/before.png"
    xdotool keydown w keydown a
    wait_until 30 "$CASE: holding w and a did not move the picture" picture_moved
    sleep 2
    xdotool keyup a keyup w
    wait_until 30 "$CASE: the ground is not in view after driving" ground_shown
}

# A picture is known to the game by its file name alone, a record by its name.
naming_text() {
    case "$2" in
    size) basename "$1" ;;
    long-name) long_name "$3" ;;
    *) echo "data/$1" ;;
    esac
}

# run_case EXPECTED FILE VARIANT [KEY], EXPECTED "ends", "menu", "quiet" (the menu without any line
# about the file: a line without "=" is no entry of a configuration file), "plays" (the first level is
# entered from the menu, drawn with its ground in view, and left again), "plays-quiet" (so, without any
# line about the file) or "drives" (as "plays", and player 1's tank is driven in between).
run_case() {
    local expected="$1" file="$2" variant="$3" key="${4:-}"
    CASE="$file $variant${key:+ ($key)}"
    rm -rf "${SCRATCH:?}/work"
    copy_data
    break_file "$file" "$variant" "$key"
    start_game
    if [ "$expected" = ends ]; then
        wait_for_exit 60
        [ "$GAME_STATUS" -eq 1 ] || fail "$CASE: exit status $GAME_STATUS, expected 1"
        [ "$(wc -l <"$SCRATCH/err.txt")" -eq 1 ] || fail "$CASE: expected exactly one line on standard error"
    elif [ "$expected" = plays ] || [ "$expected" = plays-quiet ] || [ "$expected" = drives ]; then
        wait_for_menu
        point_at "$START_ITEM_X" "$START_ITEM_Y"
        enter_game
        wait_until 30 "$CASE: the level's ground is not shown" ground_shown
        console_has "Can't create actor" && fail "$CASE: a physics actor was not made"
        [ "$expected" = drives ] && drives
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
    [ "$expected" = quiet ] || [ "$expected" = plays-quiet ] && naming=0
    local named
    named="$(naming_text "$file" "$variant" "$key")"
    [ "$(lines_naming "$named")" -eq "$naming" ] || fail "$CASE: expected $naming line(s) naming $named"
    echo "ok: $CASE"
}

# Runs every row of the table on standard input: EXPECTED FILE VARIANT [KEY], "#" for a comment.
run_table() {
    start_x_server
    while read -r expected file variant key; do
        [ -z "$expected" ] || [ "${expected:0:1}" = "#" ] || run_case "$expected" "$file" "$variant" "$key"
    done
    echo "PASS"
}
