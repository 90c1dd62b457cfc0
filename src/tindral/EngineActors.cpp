// Actors and layers: placing an actor's display object on a layer, and taking it off again.
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2Body.h"

namespace tindral {

void Engine::moveActorToLayer(const ActorPtr& actor, const LayerPtr& layer) {
    if (!actor || !layer || layer == actor->layer) return;
    if (!actor->layer || actor->layer->scrollFactorX != layer->scrollFactorX ||
        actor->layer->scrollFactorY != layer->scrollFactorY) {
        actor->updateMatrix = true;
    }
    if (layer == hudLayer) {
        if (actor->physicsMode == 0 && actor->body) actor->body->setAlwaysActive(true);
        actor->isHUD = true;
    }
    if (actor->layer) removeActorFromLayer(actor, actor->layer);
    layer->actorContainer->addChild(actor);
    actor->layer = layer;
}

void Engine::removeActorFromLayer(const ActorPtr& actor, const LayerPtr& layer) {
    if (!actor || !layer || layer != actor->layer) return;
    if (layer == hudLayer) {
        if (actor->physicsMode == 0 && actor->body) actor->body->setAlwaysActive(actor->alwaysSimulate);
        actor->isHUD = false;
    }
    if (layer->actorContainer->contains(actor)) {
        layer->actorContainer->removeChild(actor.get());
        actor->layer = nullptr;
    }
}

}  // namespace tindral
