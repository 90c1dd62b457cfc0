/*
 * Registers the integer-keyed lazy map, taking its by-name entries from lazyMapTable.
 */
#include "tindral/utils/LazyIntMap.h"

#include "tindral/utils/LazyMapTable.h"

RT_CLASS_BEGIN(tindral::utils::LazyIntMap)
    tindral::utils::lazyMapTable(table);
RT_CLASS_END()
