# A table of values and file kinds that the game reads as they are, or mends or refuses with one line,
# each in a fresh copy of the shipped data: the first level is played with its ground in view when it is
# still there, or the menu stays when the level was refused.
source "$(dirname "$0")/broken_files_support.sh" || exit 1

run_table <<'CASES'
menu level/lvl1.lvl set y2=3000000000
menu level/lvl1.lvl set y2=1e23
menu level/lvl1.lvl set x2=-200
plays-quiet level/lvl1.lvl cut-after pos_x=-4
plays-quiet level/lvl1.lvl no-last-line-end
plays level/lvl1.lvl set-in house1 pos_x=1e39
plays level/lvl1.lvl set-in house1 rotation=1e39
plays level/lvl1.lvl set-in house1 size=0
plays level/lvl1.lvl set-in house1 size=-3
plays level/lvl1.lvl set-in house1 size=1e30
drives level/lvl1.lvl set-in player1 size=1e-40
plays level/lvl1.lvl set-in player1 pos_x=1e39
plays level/lvl1.lvl set-in player1 pos_x=5000
# On flat ground two units from the foot of the western hills.
plays-quiet level/lvl1.lvl set-in player1 pos_x=-63 pos_z=0
plays-quiet level/lvl1.lvl blank-lines 10000000
drives config/fahrzeuge/kampfpanzer.ini set turningrate=3e38
plays textures/rock.jpg fifo
plays textures/crate.jpg folder
plays textures/lvl1_height.png size 7x3
plays textures/lvl1_height.png size 4096x4096
plays config/glutconfig.ini set gl_clear_depth=nan
plays config/glutconfig.ini set gl_clear_depth=-0.5
plays config/glutconfig.ini set reswidth=abc
plays config/glutconfig.ini set resheight=-5
plays config/glutconfig.ini set reswidth=99999999999
CASES
