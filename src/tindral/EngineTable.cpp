// By-name access to Engine: every instance field in declaration order (the list in Engine.def), the operations bound
// to the instance area by area (each area's in its own order), and the statics (the text constants excepted). The
// operations of the first areas are entered by the parts in EngineTableScene.cpp and EngineTableRegions.cpp, which
// compile side by side with this file.
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Reflect.h"
#include "tindral/Engine.h"
#include "tindral/EngineTableParts.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/debug/Stats.h"
#include "tindral/event/NativeListener.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Background.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/Terrain.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/DeferredActor.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2Joint.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/GeometryByName.h"

namespace {

using tindral::Engine;
namespace byname = tindral::utils::byname;

// A Box2D vector by name is an object with x and y: the conversions scale those two in place and give the same
// object back, as they do a vector.
rt::Dynamic scaleVector(const rt::Dynamic& v, rt::Float factor) {
    if (!v.objectPtr()) return v;
    rt::reflect::setField(v, "x", rt::Dynamic(byname::number(v, "x") * factor));
    rt::reflect::setField(v, "y", rt::Dynamic(byname::number(v, "y") * factor));
    return v;
}
rt::Dynamic vToPhysicalUnitsByName(const rt::Dynamic& v) {
    return scaleVector(v, 1 / Engine::physicsScale);
}
rt::Dynamic vToPixelUnitsByName(const rt::Dynamic& v) {
    return scaleVector(v, Engine::physicsScale);
}

// A background is any object that draws one; anything else draws nothing.
void setColorBackgroundByName(Engine& e, const rt::Dynamic& background) {
    auto object = background.as<rt::Object>();
    e.setColorBackground(std::dynamic_pointer_cast<tindral::models::Background>(object));
}
// The window handlers take the event and do not read it.
void onWindowRestoreByName(Engine& e, const rt::Dynamic&) {
    e.onWindowRestore();
}
void onWindowMaximizeByName(Engine& e, const rt::Dynamic&) {
    e.onWindowMaximize();
}
void onWindowFullScreenByName(Engine& e, const rt::Dynamic&) {
    e.onWindowFullScreen();
}

}  // namespace

RT_CLASS_BEGIN(tindral::Engine)
    TINDRAL_ENGINE_FIELDS(RT_FIELD_ENTRY)
    // start, the frame loop, pause and focus; scene switching and loading; layer management; the actor registry
    // and per-type pool, timed tasks, the scene's behaviours by name; collision routing (EngineTableScene.cpp)
    tindral::addEngineSceneOperations(table);
    // regions, terrain regions and joints (EngineTableRegions.cpp)
    tindral::addEngineRegionOperations(table);
    // camera, shake, zoom, full screen, shaders and the statistics overlay
    RT_METHOD(moveCamera);
    RT_METHOD(cameraFollow);
    RT_METHOD(setOffscreenTolerance);
    RT_METHOD(shakeScreen);
    RT_METHOD(stopShakingScreen);
    RT_METHOD_DEFAULTS(setZoom, true);
    RT_METHOD(setFullScreen);
    RT_METHOD(toggleFullScreen);
    RT_METHOD(isInFullScreen);
    RT_METHOD(onWindowResize);
    table.method("onWindowRestore", &onWindowRestoreByName);
    table.method("onWindowMaximize", &onWindowMaximizeByName);
    table.method("onWindowFullScreen", &onWindowFullScreenByName);
    RT_METHOD(onKeyDown);
    RT_METHOD(reloadScreen);
    table.method("setColorBackground", &setColorBackgroundByName);
    RT_METHOD(addShader);
    RT_METHOD(clearShaders);
    RT_METHOD(resetShaders);
    RT_METHOD(toggleShadersForHUD);
    RT_METHOD(setStatsVisible);
    // game attributes and sound channels
    RT_METHOD(getGameAttribute);
    RT_METHOD(setGameAttribute);
    RT_METHOD(restoreGameAttributes);
    RT_METHOD(soundFinished);
    // statics
    TINDRAL_ENGINE_STATICS(RT_STATIC_ENTRY)
    RT_STATIC_METHOD(resetStatics);
    RT_STATIC_METHOD(initBehaviors);
    RT_STATIC_METHOD(toPhysicalUnits);
    RT_STATIC_METHOD(toPixelUnits);
    table.staticMethod("vToPhysicalUnits", &vToPhysicalUnitsByName);
    table.staticMethod("vToPixelUnits", &vToPixelUnitsByName);
    RT_STATIC_METHOD(invokeListeners);
    RT_STATIC_METHOD(invokeListeners2);
    RT_STATIC_METHOD(invokeListeners3);
    RT_STATIC_METHOD(invokeListeners4);
    RT_STATIC_METHOD(invokeListeners5);
    RT_STATIC_METHOD(invokeListeners6);
RT_CLASS_END()
