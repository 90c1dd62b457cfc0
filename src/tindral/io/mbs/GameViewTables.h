// By-name access to the record views of the game schema, each table written from the view's schema row: its
// dotted name from the row's package, its members from the row's fields. The tables are many and costly to
// compile, so each group of the schema's record list has its source (GameViewTables*.cpp), and the groups compile
// side by side.
#pragma once

#include "tindral/io/mbs/GameClasses.def"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/mbs/io/MbsByName.h"

#define TINDRAL_MBS_GAME_VIEW_TABLE(Unused_, Package_, View_) TINDRAL_MBS_VIEW_TABLE(tindral::io::Package_, View_)
