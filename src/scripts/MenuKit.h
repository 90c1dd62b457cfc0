#pragma once

// What the scripts of the menu and interface actors share beyond the common kit (ScriptKit.h): the scene's flags
// and events, the key remapping service and the prompts. Listeners and steps stay in the scripts (they are made
// with the script's own listener() and step()); these are the bodies' parts.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Types.h"
#include "scripts/ScriptKit.h"
#include "tindral/behavior/ActorScript.h"

namespace tindral::models {
class Actor;
}

namespace scripts::menus {

using ActorPtr = std::shared_ptr<tindral::models::Actor>;

// The mouse state of the step in which the button goes down over an actor: the only one a button acts on.
constexpr rt::Int PRESSED = 3;

// A new (or pooled) actor of the type with its top-left corner at (x, y), on the layer of that number.
ActorPtr createOnLayerId(rt::Int typeId, rt::Float x, rt::Float y, rt::Int layerId);

// The minus and plus buttons of an options row (its "Music", "Effect" or "Tilt"), beside the row's right end.
void buildValueRow(const ActorPtr& row, const std::string& setting);

// The button press (sound resource 199), on the first free channel.
void playButtonSound();

// The scene script's attributes by field name: missing reads as false (its numbers: sceneNumber, ScriptKit.h).
bool sceneFlag(const std::string& field);
void setSceneValue(const std::string& field, const rt::Dynamic& value);
// A custom event of the scene ("Resume" calls "_customEvent_Resume"), to every enabled scene behaviour (shout) or
// to the scene script alone (say).
void shoutToScene(const std::string& event);
void sayToScene(const std::string& event);

// The key remapping service, which lives with the program and is reached by name.
void setControl(const std::string& control, rt::Int keyCode);
void addKeyToControl(const std::string& control, rt::Int keyCode);
// The whole mapping, one text per control, in the form the start-up applies again.
rt::Dynamic controlConfig();
// Every control of the game, the menu key included, with its built-in keys.
void restoreBuiltInKeys();

// A press on a key-remap button: unless another waits already, the button waits for a key ("on") and the
// reset-controls buttons show that they take no press meanwhile.
void startRemap(const ActorPtr& button);
// A key-down seen by a key-remap button: the one that waits gives its control that key alone and the mapping is
// kept in the game attributes (saved when the menu closes).
void finishRemap(const ActorPtr& button, const std::string& control, const rt::Dynamic& keyEvent);

// The form of the key-remap buttons, one per control: a press makes the button wait ("on"), and the next key
// pressed becomes the control's only key. Both listeners are silent while the button's script is disabled.
void remapButton(tindral::behavior::ActorScript& button, const std::string& control);

// The form of the plain link buttons: every press opens the button's page. The pages are the game data's
// (assets/data/links.json), each under its button's key (its actor type); an unknown key has no page ("").
void linkButton(tindral::behavior::ActorScript& button, const std::string& link);
std::string linkPage(const std::string& link);

// A tutorial prompt stops the game until the player has read it; gives whether a game was in play.
bool pauseForPrompt();
// A key on the prompt: the game runs again, in the state it was paused in, and the prompt leaves.
void resumeFromPrompt(const ActorPtr& prompt, bool gameWasOn);

// The life of a press-any-key prompt, for the scripts of the two tutorials' prompts (one script under two
// classes): 200 ms after it appears it pauses the game, a second later it accepts keys (its `_Tap`), and from
// then on a key lets the game run on as it was and sends the prompt away. The steps are bound to the prompt's
// actor, whose type goes on while the game is paused; the key listener is silent while the script is disabled.
template <class Prompt>
void startPrompt(Prompt& prompt) {
    using tindral::behavior::Script;
    std::weak_ptr<Prompt> weak = std::static_pointer_cast<Prompt>(prompt.shared_from_this());
    auto accept = rt::Function::fromLambda([weak](rt::Dynamic) {
        if (auto p = weak.lock()) p->_Tap = true;
    });
    Script::runLater(200, rt::Function::fromLambda([weak, accept](rt::Dynamic) {
                         auto p = weak.lock();
                         if (!p) return;
                         p->gameWasOn = pauseForPrompt();
                         Script::runLater(1000, accept, p->actor);
                     }),
                     prompt.actor);
    prompt.addAnyKeyPressedListener(rt::Function::fromLambda([weak](rt::Dynamic, rt::Dynamic) {
        auto p = weak.lock();
        if (p && p->enabled() && p->_Tap) resumeFromPrompt(p->actor, p->gameWasOn);
    }));
}

// The on-screen arrow buttons come in faint, with a puff.
void arrowEntrance(const ActorPtr& arrow);

}  // namespace scripts::menus
