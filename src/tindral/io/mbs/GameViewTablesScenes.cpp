// The by-name tables of the views of the game and its scenes.
#include "tindral/io/mbs/GameViewTables.h"

TINDRAL_MBS_SCENE_RECORDS(TINDRAL_MBS_GAME_VIEW_TABLE, _)
