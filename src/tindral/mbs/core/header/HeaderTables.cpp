// By-name access to the records of the format itself: the file header and the stored type and field
// descriptions.
#include "tindral/mbs/core/header/MbsFieldInfo.h"
#include "tindral/mbs/core/header/MbsHeader.h"
#include "tindral/mbs/core/header/MbsTypeInfo.h"
#include "tindral/mbs/io/MbsByName.h"

TINDRAL_MBS_VIEW_TABLE(tindral::mbs::core::header, MbsHeader)
TINDRAL_MBS_VIEW_TABLE(tindral::mbs::core::header, MbsTypeInfo)
TINDRAL_MBS_VIEW_TABLE(tindral::mbs::core::header, MbsFieldInfo)
