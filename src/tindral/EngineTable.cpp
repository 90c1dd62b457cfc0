// By-name access to Engine: every instance field in declaration order, the operations bound to the instance,
// and the statics (the text constants excepted).
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/debug/Stats.h"
#include "tindral/event/NativeListener.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/Terrain.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/DeferredActor.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2World.h"

namespace tindral {

}  // namespace tindral

RT_CLASS_BEGIN(tindral::Engine, "com.tindral.Engine")
    RT_FIELD(zoomMultiplier);
    RT_FIELD(isHUDZoomable);
    RT_FIELD(world);
    RT_FIELD(gravityX);
    RT_FIELD(gravityY);
    RT_FIELD(physicalWidth);
    RT_FIELD(physicalHeight);
    RT_FIELD(leave);
    RT_FIELD(enter);
    RT_FIELD(sceneToEnter);
    RT_FIELD(shakeTimer);
    RT_FIELD(shakeIntensity);
    RT_FIELD(isShaking);
    RT_FIELD(scene);
    RT_FIELD(camera);
    RT_FIELD(sceneInitialized);
    RT_FIELD(channels);
    RT_FIELD(tasks);
    RT_FIELD(regions);
    RT_FIELD(terrainRegions);
    RT_FIELD(joints);
    RT_FIELD(root);
    RT_FIELD(colorLayer);
    RT_FIELD(maskLayer);
    RT_FIELD(master);
    RT_FIELD(hudLayer);
    RT_FIELD(transitionLayer);
    RT_FIELD(debugLayer);
    RT_FIELD(g);
    RT_FIELD(groups);
    RT_FIELD(reverseGroups);
    RT_FIELD(allActors);
    RT_FIELD(nextID);
    RT_FIELD(actorsOfType);
    RT_FIELD(recycledActorsOfType);
    RT_FIELD(actorsToCreateInNextScene);
    RT_FIELD(layers);
    RT_FIELD(layersByName);
    RT_FIELD(interactiveLayers);
    RT_FIELD(backgroundLayers);
    RT_FIELD(dynamicTiles);
    RT_FIELD(animatedTiles);
    RT_FIELD(topLayer);
    RT_FIELD(bottomLayer);
    RT_FIELD(middleLayer);
    RT_FIELD(layersToDraw);
    RT_FIELD(tileUpdated);
    RT_FIELD(loadedAtlases);
    RT_FIELD(atlasesToLoad);
    RT_FIELD(atlasesToUnload);
    RT_FIELD(actorsToCreate);
    RT_FIELD(gameAttributes);
    RT_FIELD(savableAttributes);
    RT_FIELD(behaviors);
    RT_FIELD(lastTime);
    RT_FIELD(acc);
    RT_FIELD(mx);
    RT_FIELD(my);
    RT_FIELD(collisionPairs);
    RT_FIELD(disableCollisionList);
    RT_FIELD(keyPollOccurred);
    RT_FIELD(whenKeyPressedListeners);
    RT_FIELD(hasKeyPressedListeners);
    RT_FIELD(whenAnyKeyPressedListeners);
    RT_FIELD(whenAnyKeyReleasedListeners);
    RT_FIELD(whenAnyGamepadPressedListeners);
    RT_FIELD(whenAnyGamepadReleasedListeners);
    RT_FIELD(whenTypeGroupCreatedListeners);
    RT_FIELD(whenTypeGroupDiesListeners);
    RT_FIELD(typeGroupPositionListeners);
    RT_FIELD(collisionListeners);
    RT_FIELD(soundListeners);
    RT_FIELD(channelListeners);
    RT_FIELD(whenUpdatedListeners);
    RT_FIELD(whenDrawingListeners);
    RT_FIELD(whenMousePressedListeners);
    RT_FIELD(whenMouseReleasedListeners);
    RT_FIELD(whenMouseMovedListeners);
    RT_FIELD(whenMouseDraggedListeners);
    RT_FIELD(whenPausedListeners);
    RT_FIELD(fullscreenListeners);
    RT_FIELD(screenSizeListeners);
    RT_FIELD(gameScaleListeners);
    RT_FIELD(whenSwipedListeners);
    RT_FIELD(whenMTStartListeners);
    RT_FIELD(whenMTDragListeners);
    RT_FIELD(whenMTEndListeners);
    RT_FIELD(whenFocusChangedListeners);
    RT_FIELD(nativeListeners);
    RT_FIELD(shader);
    RT_FIELD(shaderLayer);
    RT_FIELD(shaders);
    RT_FIELD(isFullScreen);
    RT_FIELD(ignoreResize);
    RT_FIELD(stats);
    // operations
    RT_METHOD(begin);
    RT_METHOD(createChannels);
    RT_METHOD(getPhysicalWidth);
    RT_METHOD(getPhysicalHeight);
    RT_METHOD(getGameAttribute);
    RT_METHOD(setGameAttribute);
    RT_METHOD(restoreGameAttributes);
    RT_METHOD(soundFinished);
    RT_METHOD(onUpdate);
    RT_METHOD(postUpdate);
    RT_METHOD(update);
    RT_METHOD(draw);
    RT_METHOD(pause);
    RT_METHOD(unpause);
    RT_METHOD(isPaused);
    RT_METHOD(onFocus);
    RT_METHOD(onFocusLost);
    RT_METHOD(focusChanged);
    RT_METHOD(onWindowResize);
    RT_METHOD(handleCollision);
    RT_METHOD(loadScene);
    RT_METHOD(enterScene);
    RT_METHOD(cleanup);
    RT_METHOD(removeActor);
    RT_METHOD(recycleActor);
    RT_METHOD(addTask);
    RT_METHOD(removeTask);
    // camera, shake, zoom, full screen, shaders and the statistics overlay
    RT_METHOD(moveCamera);
    RT_METHOD(cameraFollow);
    RT_METHOD(setOffscreenTolerance);
    RT_METHOD(shakeScreen);
    RT_METHOD(stopShakingScreen);
    RT_METHOD(setZoom);
    RT_METHOD(setFullScreen);
    RT_METHOD(toggleFullScreen);
    RT_METHOD(isInFullScreen);
    RT_METHOD(reloadScreen);
    RT_METHOD(clearShaders);
    RT_METHOD(resetShaders);
    RT_METHOD(toggleShadersForHUD);
    RT_METHOD(setStatsVisible);
    // scene switching and loading
    RT_METHOD(switchScene);
    RT_METHOD(isTransitioning);
    RT_METHOD(isTransitioningOut);
    // layer management
    RT_METHOD(insertLayer);
    RT_METHOD(removeLayer);
    RT_METHOD(refreshLayers);
    RT_METHOD(moveLayerToOrder);
    RT_METHOD(getLayer);
    RT_METHOD(getLayerById);
    RT_METHOD(getLayerByName);
    RT_METHOD(getLayerByOrder);
    RT_METHOD(getTopLayer);
    RT_METHOD(getMiddleLayer);
    RT_METHOD(getBottomLayer);
    RT_METHOD(getNextLayerID);
    RT_METHOD(getNumberOfLayers);
    RT_METHOD(getNumberOfActorsWithinLayer);
    RT_METHOD(getOrderOfLayer);
    RT_METHOD(moveActorToLayer);
    RT_METHOD(removeActorFromLayer);
    RT_METHOD(bringToFront);
    RT_METHOD(sendToBack);
    RT_METHOD(bringForward);
    RT_METHOD(sendBackward);
    RT_METHOD(setLayerScrollFactor);
    RT_METHOD(setScrollFactor);
    // statics
    TINDRAL_ENGINE_STATICS(RT_STATIC_ENTRY)
    RT_STATIC_METHOD(resetStatics);
    RT_STATIC_METHOD(toPhysicalUnits);
    RT_STATIC_METHOD(toPixelUnits);
    RT_STATIC_METHOD(invokeListeners);
    RT_STATIC_METHOD(invokeListeners2);
    RT_STATIC_METHOD(invokeListeners3);
    RT_STATIC_METHOD(invokeListeners4);
    RT_STATIC_METHOD(invokeListeners5);
    RT_STATIC_METHOD(invokeListeners6);
RT_CLASS_END()
