/*
 * Builds the table in which Script's members are registered under string names: instance fields,
 * then instance methods, then statics. The statics come from two list macros.
 * TINDRAL_SCRIPT_STATICS makes an entry for each item of its list, and TINDRAL_SCRIPT_AREAS calls
 * addStatics(table) on each area struct it lists, so the areas' operations land in the same table
 * as Script's own. An operation added to a listed area therefore needs no line here.
 */
#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/utils/motion/EasingFunction.h"
#include "tindral/utils/motion/TweenFloat.h"

RT_CLASS_BEGIN(tindral::behavior::Script)
    // Instance fields.
    RT_PROPERTY(wrapper);
    RT_FIELD(propertyChangeListeners);
    // Registered by hand with an explicit name. The string is what lookups use, so it must stay as
    // it is even if the C++ member is renamed.
    table.field("equalityPairs", &Self::equalityPairs);
    RT_FIELD(checkProperties);
    RT_FIELD(nameMap);
    RT_FIELD(attributeTweens);
    RT_FIELD(scriptInit);
    // Instance operations.
    RT_METHOD(toInternalName);
    RT_METHOD(forwardMessage);
    RT_METHOD(clearListeners);
    // The one method here whose registered name differs from its C++ name: a lookup of
    // "internalGetGroup" reaches internalGetGroupByName. RT_METHOD takes a single name for both,
    // so this entry is written out.
    table.method("internalGetGroup", &Self::internalGetGroupByName);
    RT_METHOD(init);
    RT_METHOD(addMobileKeyboardListener);
    RT_METHOD(addMobileAdListener);
    RT_METHOD(addGameCenterListener);
    RT_METHOD(addWhenCreatedListener);
    RT_METHOD(addWhenKilledListener);
    RT_METHOD(addWhenUpdatedListener);
    RT_METHOD(addWhenDrawingListener);
    RT_METHOD(addActorEntersRegionListener);
    RT_METHOD(addActorExitsRegionListener);
    RT_METHOD(addActorPositionListener);
    RT_METHOD(addActorTypeGroupPositionListener);
    RT_METHOD(addSwipeListener);
    RT_METHOD(addMultiTouchStartListener);
    RT_METHOD(addMultiTouchMoveListener);
    RT_METHOD(addMultiTouchEndListener);
    RT_METHOD(addKeyStateListener);
    RT_METHOD(addAnyKeyPressedListener);
    RT_METHOD(addAnyKeyReleasedListener);
    RT_METHOD(addAnyGamepadPressedListener);
    RT_METHOD(addAnyGamepadReleasedListener);
    RT_METHOD(addMousePressedListener);
    RT_METHOD(addMouseReleasedListener);
    RT_METHOD(addMouseMovedListener);
    RT_METHOD(addMouseDraggedListener);
    RT_METHOD(addMouseOverActorListener);
    RT_METHOD(addPropertyChangeListener);
    RT_METHOD(propertyChanged);
    RT_METHOD(addCollisionListener);
    RT_METHOD(addSceneCollisionListener);
    RT_METHOD(addWhenTypeGroupCreatedListener);
    RT_METHOD(addWhenTypeGroupKilledListener);
    RT_METHOD(addSoundListener);
    RT_METHOD(addFocusChangeListener);
    RT_METHOD(addPauseListener);
    RT_METHOD(addFullscreenListener);
    RT_METHOD(addGameScaleListener);
    RT_METHOD(addScreenSizeListener);
    RT_METHOD(disableThisBehavior);
    RT_METHOD(tweenNumber);
    RT_METHOD(abortTweenNumber);
    RT_METHOD(pauseTweens);
    RT_METHOD(unpauseTweens);
    // Statics, then each area's.
    TINDRAL_SCRIPT_STATICS(RT_STATIC_ENTRY)
#define TINDRAL_SCRIPT_AREA_ENTRIES(Area) Area::addStatics(table);
    TINDRAL_SCRIPT_AREAS(TINDRAL_SCRIPT_AREA_ENTRIES)
#undef TINDRAL_SCRIPT_AREA_ENTRIES
RT_CLASS_END()
