/*
 * Carries the work behind menu buttons, key remapping and prompts, mostly by reading and writing
 * fields of the scene script and calling the remapping service by name. A remap runs in two
 * halves: startRemap marks one button as waiting through its animation and the scene's
 * _CustomActive, and finishRemap ends the wait on a key. Prompts pair pauseForPrompt with
 * resumeFromPrompt, the caller keeping the returned flag in between. Button presses go through
 * whenPressed, which hands the live script to the action.
 */
#include "scripts/MenuKit.h"

#include <array>
#include <functional>

#include "generated/GameIds.h"
#include "platform/assets/Assets.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Array.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Record.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"
#include "tindral/utils/motion/Easing.h"

namespace scripts::menus {

using tindral::behavior::Script;

namespace {

const std::string SCENE = "SceneEvents_0";

// The built-in keys, in the order the reset gives them back: the first replaces the control's keys, the second
// joins it.
struct BuiltInKeys {
    const char* control;
    rt::Int first, second;
};
// clang-format off
constexpr BuiltInKeys BUILT_IN_KEYS[] = {
    {"left",  37, 65},
    {"fire",  32, 83},
    {"right", 39, 68},
    {"ammo1", 49, 81},
    {"ammo2", 50, 87},
    {"ammo3", 51, 69},
};
// clang-format on
// Escape, the menu key: a remap to Escape takes it from the menu, and no remap button can give it back.
constexpr rt::Int MENU_KEY = 27;

// The remapping service sits above the scripts, in the program; a build without it remaps nothing.
rt::Dynamic callControls(std::string_view method, std::span<const rt::Dynamic> args) {
    // Looked up on each call. An absent class or method yields an empty value, so setting a key
    // does nothing and controlConfig returns that empty value.
    const rt::Class* cls = rt::ClassRegistry::find("CustomControls");
    if (!cls || !cls->hasStatic(method)) return {};
    return cls->callStatic(method, args);
}

}  // namespace

ActorPtr createOnLayerId(rt::Int typeId, rt::Float x, rt::Float y, rt::Int layerId) {
    // Finding the layer needs the engine, so without one the result is null and callers must test
    // for it.
    if (!Script::engine) return nullptr;
    return Script::createRecycledActorOnLayer(Script::getActorType(typeId), x, y, Script::engine->getLayerById(layerId));
}

void buildValueRow(const ActorPtr& row, const std::string& setting) {
    if (!row) return;
    // For a row at (100, 50) the minus is placed at (133, 49) and the plus at (145, 49).
    const rt::Float x = row->getX(), y = row->getY();
    // The first keeps the button's own picture, the minus.
    if (auto minus = createOnLayer(actors::SLIDER_BUTTON, x + 33, y - 1, "Menu"))
        minus->setValue("ActorEvents_185", "_ID", setting);
    if (auto plus = createOnLayer(actors::SLIDER_BUTTON, x + 45, y - 1, "Menu")) {
        plus->setValue("ActorEvents_185", "_ID", setting);
        plus->setAnimation("plus");
    }
}

void playButtonSound() {
    Script::playSound(Script::getSound(sounds::BUTTON_PRESS));
}

bool sceneFlag(const std::string& field) {
    return Script::asBoolean(Script::getValueForScene(SCENE, field));
}

void setSceneValue(const std::string& field, const rt::Dynamic& value) {
    Script::setValueForScene(SCENE, field, value);
}

void shoutToScene(const std::string& event) {
    Script::shoutToScene("_customEvent_" + event, nullptr);
}

void sayToScene(const std::string& event) {
    Script::sayToScene(SCENE, "_customEvent_" + event, nullptr);
}

void setControl(const std::string& control, rt::Int keyCode) {
    std::array<rt::Dynamic, 2> args{rt::Dynamic(control), rt::Dynamic(keyCode)};
    callControls("setControl", args);
}

void addKeyToControl(const std::string& control, rt::Int keyCode) {
    std::array<rt::Dynamic, 2> args{rt::Dynamic(control), rt::Dynamic(keyCode)};
    callControls("addKeyToControl", args);
}

rt::Dynamic controlConfig() {
    return callControls("getControlConfig", {});
}

void restoreBuiltInKeys() {
    for (const auto& keys : BUILT_IN_KEYS) {
        // Order matters: setControl replaces the control's keys, so calling it second would drop
        // the added one. For left, 37 goes in first and 65 joins it.
        setControl(keys.control, keys.first);
        addKeyToControl(keys.control, keys.second);
    }
    setControl("settings", MENU_KEY);
}

void startRemap(const ActorPtr& button) {
    // The scene flag allows one waiting button at a time, and the animation test ignores a button
    // that is not resting on "off".
    if (!button || sceneFlag("_CustomActive") || button->getAnimation() != "off") return;
    setSceneValue("_CustomActive", true);
    button->setAnimation("on");
    for (const auto& reset : liveActorsOfType(actors::RESET_CONTROLS_BUTTON)) reset->setAnimation("on");
}

void finishRemap(const ActorPtr& button, const std::string& control, const rt::Dynamic& keyEvent) {
    // Each remap button listens for any key, so its own "on" animation tells the waiting one from
    // the rest.
    if (!button || button->getAnimation() != "on") return;
    auto key = keyEvent.as<platform::KeyboardEvent>();
    // Nothing has changed yet, so an event of another kind leaves the button waiting.
    if (!key) return;
    setControl(control, static_cast<rt::Int>(key->keyCode));
    button->setAnimation("off");
    // The scene's own key listener runs earlier and reads this flag to hold off the menu key, so
    // it must stay true until here.
    setSceneValue("_CustomActive", false);
    // Read after setControl so that the stored mapping includes the new key. The start-up applies
    // it only when CustomControls is set.
    Script::setGameAttribute("Controls", controlConfig());
    Script::setGameAttribute("CustomControls", true);
    for (const auto& reset : liveActorsOfType(actors::RESET_CONTROLS_BUTTON)) {
        reset->setAnimation("off");
        reset->setCurrentFrame(1);
    }
}

namespace {

using tindral::behavior::ActorScript;

// A listener of presses on the button's own actor, silent while the button's script is disabled; it holds the
// script weakly, as the script holds its listeners.
void whenPressed(ActorScript& button, std::function<void(ActorScript&)> act) {
    std::weak_ptr<ActorScript> weak = std::static_pointer_cast<ActorScript>(button.shared_from_this());
    button.addMouseOverActorListener(button.actor,
                                     rt::Function::fromLambda([weak, act](rt::Dynamic state, rt::Dynamic) {
                                         auto b = weak.lock();
                                         if (b && b->enabled() && state.toInt() == PRESSED) act(*b);
                                     }));
}

}  // namespace

void remapButton(ActorScript& button, const std::string& control) {
    whenPressed(button, [](ActorScript& b) { startRemap(b.actor); });
    std::weak_ptr<ActorScript> weak = std::static_pointer_cast<ActorScript>(button.shared_from_this());
    button.addAnyKeyPressedListener(rt::Function::fromLambda([weak, control](rt::Dynamic event, rt::Dynamic) {
        auto b = weak.lock();
        if (b && b->enabled()) finishRemap(b->actor, control, event);
    }));
}

void linkButton(ActorScript& button, const std::string& link) {
    whenPressed(button, [link](ActorScript&) { Script::openURLInBrowser(linkPage(link)); });
}

std::string linkPage(const std::string& link) {
    auto text = platform::Assets::getText("assets/data/links.json");
    if (!text) return "";
    try {
        // A root that is not a record gives a null pointer, and a missing or non-text entry ends
        // as an empty string too.
        auto links = tindral::Config::parseJson(*text).as<rt::Record>();
        const rt::Dynamic page = links ? links->get(link) : rt::Dynamic();
        return page.isString() ? page.toString() : "";
    } catch (const rt::TextError&) {
        return "";
    }
}

bool pauseForPrompt() {
    // Read before the flag is cleared below; otherwise the prompt would always resume into a scene
    // with no game in play.
    const bool gameWasOn = sceneFlag("_Game");
    Script::pause();
    setSceneValue("_Game", false);
    return gameWasOn;
}

void resumeFromPrompt(const ActorPtr& prompt, bool gameWasOn) {
    Script::unpause();
    setSceneValue("_Game", gameWasOn);
    if (prompt) prompt->shout("_customEvent_Exit", nullptr);
}

void arrowEntrance(const ActorPtr& arrow) {
    if (!arrow) return;
    // Starts invisible, so the fade rises from 0 to 0.15 and the arrow stays mostly transparent.
    arrow->setAlpha(0);
    createOnLayer(actors::PUFF, arrow->getXCenter() - 6, arrow->getYCenter() - 5, "Menu");
    arrow->fadeTo(0.15, 0.2, tindral::utils::motion::Easing::linear);
}

}  // namespace scripts::menus
