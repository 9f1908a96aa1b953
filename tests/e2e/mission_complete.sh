# A small level of its own started from the menu: player 1 faces one weak computer tank beyond its
# action radius and holds fire until the tank is destroyed, "MISSION COMPLETE!" shows, holding Escape
# leaves for the menu and releasing it ends the program with status 0.
source "$(dirname "$0")/game_frame_support.sh" || exit 1

# The mission text's place at 1024 x 768: from 0.4 of the width and height, white.
MISSION_TEXT="240x60+405+295"
WHITE='r>0.95&&g>0.95&&b>0.95'

write_duel_level() {
    rm -f "$SCRATCH"/work/data/level/*.lvl
    convert -size 30x30 xc:black PNG24:"$SCRATCH/work/data/textures/flat.png" || fail "cannot write the height map"
    cat >"$SCRATCH/work/data/level/lvl1.lvl" <<'LEVEL'
[LEVELDETAILS]
name=lvl1.lvl
filename=lvl1.lvl
x1=-15
y1=-15
x2=15
y2=15
bgpicture=lvl1_ground.jpg
[SURFACE]
heightmap=flat.png
[VEHICLE]
name=player1
model=tank1.md2
fahrzeugtyp=kampfpanzer
owner=spieler1
weapon=kanone
life=100
pos_x=0
pos_y=0.5
pos_z=-12
rotation=0
size=1.0
[VEHICLE]
name=cpu1
model=tank1.md2
fahrzeugtyp=kampfpanzer
owner=cpu
weapon=kanone
life=10
pos_x=0
pos_y=0.5
pos_z=12
rotation=180
size=1.0
LEVEL
}

mission_text_shown() {
    shoot "$SCRATCH/text.png" "$MISSION_TEXT" && [ "$(count_pixels "$SCRATCH/text.png" "$WHITE")" -gt 100 ]
}

copy_data
write_duel_level
start_x_server
open_menu
enter_game

xdotool keydown q
wait_until 90 "the computer tank was not destroyed: no \"MISSION COMPLETE!\" showed" mission_text_shown
xdotool keyup q

xdotool keydown Escape
wait_until 15 "holding Escape after the mission did not bring the menu back" menu_back
game_running || fail "pressing Escape ended the program before its release"
xdotool keyup Escape
wait_for_exit 30
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after releasing Escape in the menu, expected 0"
[ ! -s "$SCRATCH/err.txt" ] || fail "the session wrote to standard error"
echo "PASS"
