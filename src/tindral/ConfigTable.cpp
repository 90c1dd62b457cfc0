// The by-name table of Config: every static, then the loader's operations.

#include "runtime/ClassBuilder.h"
#include "tindral/Config.h"

RT_CLASS_BEGIN(tindral::Config)
    TINDRAL_CONFIG_STATE(RT_STATIC_ENTRY)
    TINDRAL_CONFIG_SETTINGS(RT_STATIC_ENTRY)
    RT_STATIC_METHOD(load);
    RT_STATIC_METHOD(loadFromString);
    RT_STATIC_METHOD(loadMap);
    RT_STATIC_METHOD(setStaticFields);
    RT_STATIC_METHOD(asMap);
RT_CLASS_END()
