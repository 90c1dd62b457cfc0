// The by-name tables of the views of layers and physics.
#include "tindral/io/mbs/GameViewTables.h"

TINDRAL_MBS_LAYER_RECORDS(TINDRAL_MBS_GAME_VIEW_TABLE, _)
