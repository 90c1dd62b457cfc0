// By-name access to every record view of the game schema, each table written from the view's schema row: its
// dotted name from the row's package, its members from the row's fields.
#include "tindral/io/mbs/GameClasses.def"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/mbs/io/MbsByName.h"

#define TINDRAL_MBS_GAME_VIEW_TABLE(Unused_, Package_, View_) TINDRAL_MBS_VIEW_TABLE(tindral::io::Package_, View_)

TINDRAL_MBS_GAME_RECORDS(TINDRAL_MBS_GAME_VIEW_TABLE, _)
