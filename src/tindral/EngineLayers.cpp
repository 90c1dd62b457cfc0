// The layer stack of the running scene under master: building it from the scene's layers, inserting, removing
// and reordering layers, finding them by ID, name and role, and moving actors between them.
#include <algorithm>
#include <map>

#include "platform/display/Shape.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Background.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/physics/B2Body.h"

namespace tindral {

namespace {
// Keeps one stack of layers in several forms: master's children give the drawing order,
// layersToDraw finds a layer by position, and layers and layersByName find it by ID and name.
// Position 0 is the back. initLayers builds all of them from the scene, turning the data's
// front-first order round. Later changes alter master's children and then call refreshLayers,
// which reads the positions and the top, middle and bottom layers from them again.
constexpr rt::TracePlace HERE{"com/tindral/Engine", "com.tindral.Engine"};

using models::scene::BackgroundLayer;
using models::scene::Layer;
using models::scene::RegularLayer;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

void Engine::initLayers() {
    // The last scene's colour stays only where this scene asks for none to be painted over it: a scene without a
    // colour background, or with a transparent one, shows no colour.
    if (colorLayer) colorLayer->graphics()->clear();
    setColorBackground(scene ? scene->colorBackground : nullptr);
    // The tiles belong to the scene and may still stand where an earlier run left them, so each is
    // rewound to its first frame and its source marked for update.
    animatedTiles = scene && scene->animatedTiles ? scene->animatedTiles
                                                  : std::make_shared<rt::Array<std::shared_ptr<models::scene::Tile>>>();
    for (const auto& tile : *animatedTiles) {
        tile->currFrame = 0;
        tile->currTime = 0;
        tile->updateSource = true;
    }
    // This is the scene's own map, not a copy, so insertLayer and removeLayer change the scene's
    // layers too.
    layers = scene && scene->layers ? scene->layers : rt::IntHashMap<RegularLayerPtr>::make(16);
    layersToDraw = std::make_shared<rt::IntMap<RegularLayerPtr>>();
    layersByName = std::make_shared<rt::StringMap<RegularLayerPtr>>();
    interactiveLayers = std::make_shared<rt::Array<LayerPtr>>();
    backgroundLayers = std::make_shared<rt::Array<std::shared_ptr<BackgroundLayer>>>();

    // A scene without layers gets one with ID 0, so that there is a top, middle and bottom layer
    // to put actors on.
    if (layers->count() == 0) {
        auto tiles = std::make_shared<models::scene::TileLayer>(0, scene, scene ? scene->numCols() : 0,
                                                                scene ? scene->numRows() : 0);
        layers->set(0, std::make_shared<Layer>(0, "default", 0, 1, 1, 1, platform::BlendMode::NORMAL, tiles));
    }

    // Stacked by data order, front first in the data; orders with gaps or repeats are compacted in that order
    // (the layer ID breaks ties), so every position of the stack holds a layer.
    std::vector<RegularLayerPtr> byOrder;
    for (rt::Int id : layers->keys()) {
        auto layer = layers->get(id);
        if (!layer) continue;
        byOrder.push_back(layer);
        // If two layers share a name, the one visited last is found by it.
        layersByName->set(layer->layerName, layer);
        if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
            interactiveLayers->push(interactive);
        } else if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
            backgroundLayers->push(background);
        }
    }
    std::stable_sort(byOrder.begin(), byOrder.end(), [](const RegularLayerPtr& a, const RegularLayerPtr& b) {
        return a->order != b->order ? a->order < b->order : a->ID < b->ID;
    });
    const rt::Int count = static_cast<rt::Int>(byOrder.size());
    // Data orders 0, 2, 2 with IDs 5, 1, 3 sort as 5, 1, 3 and receive positions 2, 1, 0, so layer
    // 5 ends up in front.
    for (rt::Int i = 0; i < count; ++i) {
        byOrder[i]->order = count - 1 - i;
        layersToDraw->set(count - 1 - i, byOrder[i]);
    }

    // Counted among the interactive layers alone: one gives 0, two or three give 1, four give 2. A
    // single layer is therefore bottom, middle and top at once.
    const rt::Int mid = rt::toInt(interactiveLayers->length() * 0.5);
    rt::Int k = 0;
    // Goes from back to front because addChild puts each child over the earlier ones. The
    // positions equal master's child indices just when master is empty at the start.
    for (rt::Int o = 0; o < count; ++o) {
        auto layer = layersToDraw->get(o);
        if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
            background->load();
            if (master) master->addChild(background);
        } else if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
            if (k == 0) bottomLayer = interactive;
            if (k == mid) middleLayer = interactive;
            if (master) master->addChild(interactive);
            // Overwritten at each interactive layer, so the one nearest the front remains.
            topLayer = interactive;
            if (interactive->tiles) interactive->tiles->mountGrid();
            ++k;
        } else if (master) {
            master->addChild(layer);
        }
    }
}

// The order is a child index, and one past the last is allowed, which adds at the front. With
// three children, -2 becomes 0 and 9 becomes 3. Layers at or above the place move up by one.
void Engine::insertLayer(const RegularLayerPtr& layer, rt::Int order) {
    if (!layer || !master || !layers) return;
    master->addChildAt(layer, std::clamp(order, 0, master->numChildren()));
    if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
        backgroundLayers->push(background);
    } else if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
        // Must happen before refreshLayers, which finds the middle layer from this list's length.
        interactiveLayers->push(interactive);
    }
    layers->set(layer->ID, layer);
    layersByName->set(layer->layerName, layer);
    refreshLayers();
}

void Engine::removeLayer(const RegularLayerPtr& layer) {
    if (!layer || !layers) return;
    // A layer that hangs under another parent stays there; it is taken out of the lookups all the
    // same.
    if (master && layer->parent() == master.get()) master->removeChild(layer.get());
    if (auto background = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
        backgroundLayers->remove(background);
    } else if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
        interactiveLayers->remove(interactive);
    }
    // An entry goes just when it still points to this layer, since another may have taken over the
    // same ID or name.
    if (layers->get(layer->ID) == layer) layers->remove(layer->ID);
    if (layersByName->get(layer->layerName) == layer) layersByName->remove(layer->layerName);
    refreshLayers();
}

// Each layer's order becomes its child index, so a child that is not a layer leaves its position
// empty in the map. The middle is chosen by the same count as in initLayers.
void Engine::refreshLayers() {
    if (!master) return;
    // Rebuilt from master's children alone, so that no entry outlives a removed layer.
    layersToDraw = std::make_shared<rt::IntMap<RegularLayerPtr>>();
    const rt::Int mid = interactiveLayers ? rt::toInt(interactiveLayers->length() * 0.5) : 0;
    rt::Int k = 0;
    for (rt::Int i = 0; i < master->numChildren(); ++i) {
        auto layer = std::dynamic_pointer_cast<RegularLayer>(master->getChildAt(i));
        if (!layer) continue;
        layersToDraw->set(i, layer);
        layer->order = i;
        if (auto interactive = std::dynamic_pointer_cast<Layer>(layer)) {
            if (k == 0) bottomLayer = interactive;
            if (k == mid) middleLayer = interactive;
            topLayer = interactive;
            ++k;
        }
    }
}

void Engine::moveLayerToOrder(const RegularLayerPtr& layer, rt::Int order) {
    if (!layer || !master || master->numChildren() == 0) return;
    // The limit is the last index, not the number of children, as the layer is already one of
    // them: with four children, 9 becomes 3.
    order = std::clamp(order, 0, master->numChildren() - 1);
    if (order == layer->order) return;
    master->setChildIndex(layer, order);
    // The layers between the old and the new place have shifted by one, so the orders of all are
    // read again.
    refreshLayers();
}

// A refType of 0 takes the text as an ID, and any other value takes it as a name. Text that does
// not parse as a number becomes ID 0.
Engine::RegularLayerPtr Engine::getLayer(rt::Int refType, const std::string& ref) {
    if (refType == 0) {
        return getLayerById(rt::parseInt(ref).value_or(0));
    }
    return getLayerByName(ref);
}

// The ID -1 stands for no layer and gives null without a message. Other unknown IDs give null when
// warn is off, else topLayer, so with warn on the result alone does not show whether the ID was
// found.
Engine::RegularLayerPtr Engine::getLayerById(rt::Int id, bool warn) {
    if (id == -1) return nullptr;
    if (auto layer = layers ? layers->get(id) : nullptr) return layer;
    if (!warn) return nullptr;
    rt::trace(HERE.at(0, "getLayerById"), "Layer ID " + quoted(rt::intToString(id)) + " does not exist");
    rt::trace(HERE.at(0, "getLayerById"), "Assuming top layer");
    return topLayer;
}

// Falls back as getLayerById does, but no name is set aside to mean no layer.
Engine::RegularLayerPtr Engine::getLayerByName(const std::string& name, bool warn) {
    if (auto layer = layersByName ? layersByName->get(name) : nullptr) return layer;
    if (!warn) return nullptr;
    rt::trace(HERE.at(0, "getLayerByName"), "Layer name " + quoted(name) + " does not exist");
    rt::trace(HERE.at(0, "getLayerByName"), "Assuming top layer");
    return topLayer;
}

// Counts from the front, with 0 as the top layer, which is the reverse of a layer's order, where 0
// is the back.
Engine::LayerPtr Engine::getLayerByOrder(rt::Int which) {
    switch (which) {
        case 0: return topLayer;
        case 1: return middleLayer;
        case 2: return bottomLayer;
        default:
            rt::trace(HERE.at(0, "getLayerByOrder"),
                      "Layer order identifier " + quoted(rt::intToString(which)) + " is not FRONT, MIDDLE, or BACK.");
            rt::trace(HERE.at(0, "getLayerByOrder"), "Assuming top layer");
            return topLayer;
    }
}

// These give 0 when the layer is missing, but 0 can also be a real ID, as in the default layer, so
// it does not prove that a layer exists.
rt::Int Engine::getTopLayer() const { return topLayer ? topLayer->ID : 0; }
rt::Int Engine::getMiddleLayer() const { return middleLayer ? middleLayer->ID : 0; }
rt::Int Engine::getBottomLayer() const { return bottomLayer ? bottomLayer->ID : 0; }

// One above the highest ID in use, with gaps left unfilled: 0, 2 and 5 give 6. Null entries are
// passed over, and a map holding nothing else gives 0.
rt::Int Engine::getNextLayerID() const {
    if (!layers || layers->count() == 0) return 0;
    rt::Int highest = INT32_MIN;
    for (rt::Int id : layers->keys()) {
        if (auto layer = layers->get(id)) highest = std::max(highest, layer->ID);
    }
    return highest == INT32_MIN ? 0 : highest + 1;
}

rt::Int Engine::getNumberOfLayers() const { return master ? master->numChildren() : 0; }

// Layers of other kinds, and null, fail the cast and count as holding no actors.
rt::Int Engine::getNumberOfActorsWithinLayer(const RegularLayerPtr& layer) const {
    auto interactive = std::dynamic_pointer_cast<Layer>(layer);
    return interactive ? interactive->actorContainer->numChildren() : 0;
}

rt::Int Engine::getOrderOfLayer(const RegularLayerPtr& layer) const { return layer ? layer->order : 0; }

// Moves the actor into the frontmost interactive layer, not just to the front of its own. HUD
// actors are left where they are.
void Engine::bringToFront(const ActorPtr& actor) {
    if (actor && !actor->isHUD) moveActorToLayer(actor, topLayer);
}

void Engine::sendToBack(const ActorPtr& actor) {
    if (actor && !actor->isHUD) moveActorToLayer(actor, bottomLayer);
}

// Climbs the positions to the next interactive layer and passes over backgrounds: from 0, with a
// background at 1, the actor goes to 2. If none lies above, the loop runs out of positions and the
// actor stays.
void Engine::bringForward(const ActorPtr& actor) {
    if (!actor || actor->isHUD || !actor->layer || !layersToDraw) return;
    for (rt::Int o = actor->layer->order + 1; layersToDraw->exists(o); ++o) {
        if (auto layer = std::dynamic_pointer_cast<Layer>(layersToDraw->get(o))) {
            moveActorToLayer(actor, layer);
            return;
        }
    }
}

// The same walk towards the back; it ends at the latest at position -1, which no layer has.
void Engine::sendBackward(const ActorPtr& actor) {
    if (!actor || actor->isHUD || !actor->layer || !layersToDraw) return;
    for (rt::Int o = actor->layer->order - 1; layersToDraw->exists(o); --o) {
        if (auto layer = std::dynamic_pointer_cast<Layer>(layersToDraw->get(o))) {
            moveActorToLayer(actor, layer);
            return;
        }
    }
}

// A null amountY means the same factor for both axes, so 0.5 alone sets both to 0.5, while an
// explicit 0 is kept as 0.
void Engine::setLayerScrollFactor(const RegularLayerPtr& layer, rt::Float amountX, const rt::Dynamic& amountY) {
    if (!layer) return;
    layer->scrollFactorX = amountX;
    layer->scrollFactorY = amountY.isNull() ? amountX : amountY.toFloat();
}

// The ID -1 finds no layer, and the null is then ignored by setLayerScrollFactor.
void Engine::setScrollFactor(rt::Int layerID, rt::Float amountX, const rt::Dynamic& amountY) {
    setLayerScrollFactor(getLayerById(layerID), amountX, amountY);
}

}  // namespace tindral
