#include "tindral/RegisterAll.h"

#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/models/Actor.h"
#include "tindral/Engine.h"
#include "tindral/EngineClasses.def"
#include "tindral/behavior/Attribute.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/event/EventMaster.h"
#include "tindral/event/NativeListener.h"
#include "tindral/event/TindralEvent.h"
#include "tindral/graphics/GLUtil.h"
#include "tindral/graphics/Scale.h"
#include "tindral/graphics/ScaleMode.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/graphics/fonts/FontSymbol.h"
#include "tindral/io/ActorTypeReader.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/CollisionGroupDef.h"
#include "tindral/models/Font.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/GroupDef.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Resource.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/models/background/ImageBackground.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/models/collision/Mask.h"
#include "tindral/models/scene/AutotileFormat.h"
#include "tindral/models/scene/Corners.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/Tileset.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/LazyStringMap.h"
#include "tindral/utils/Mathematics.h"
#include "tindral/utils/Utils.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/EasingFunction.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenManager.h"
#include "tindral/utils/motion/TweenObject.h"

namespace tindral {

void registerAll() {
#define REGISTER(Cls, dottedName) Cls::staticClass();
    TINDRAL_ENGINE_CLASSES(REGISTER)
#undef REGISTER
}

}  // namespace tindral
