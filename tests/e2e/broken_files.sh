# A table of broken files, each in a fresh copy of the shipped data: a broken start-up file or table entry
# ends the program with status 1 and one line on standard error naming it; a broken level, model or
# picture gets one line naming it, is left out, and the menu comes up and ends on Escape with status 0; a
# level record whose name no cache file can carry gets one line naming it, and the level plays.
source "$(dirname "$0")/broken_files_support.sh" || exit 1

run_table <<'CASES'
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
plays level/lvl1.lvl long-name house1
CASES
