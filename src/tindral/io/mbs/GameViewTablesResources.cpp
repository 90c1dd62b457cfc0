// The by-name tables of the views of resources and actor types.
#include "tindral/io/mbs/GameViewTables.h"

TINDRAL_MBS_RESOURCE_RECORDS(TINDRAL_MBS_GAME_VIEW_TABLE, _)
