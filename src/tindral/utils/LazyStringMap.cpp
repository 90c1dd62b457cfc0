/*
 * Registers the text-keyed lazy map, taking its by-name entries from lazyMapTable.
 */
#include "tindral/utils/LazyStringMap.h"

#include "tindral/utils/LazyMapTable.h"

RT_CLASS_BEGIN(tindral::utils::LazyStringMap)
    tindral::utils::lazyMapTable(table);
RT_CLASS_END()
