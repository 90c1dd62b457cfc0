// The by-name tables of the views of shapes, snippets and autotiles.
#include "tindral/io/mbs/GameViewTables.h"

TINDRAL_MBS_SHAPE_RECORDS(TINDRAL_MBS_GAME_VIEW_TABLE, _)
