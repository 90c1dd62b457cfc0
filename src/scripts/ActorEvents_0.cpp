/*
 * Runs the ship from two update listeners, one for movement and one for firing, and from events
 * other actors shout at it. Firing goes through the ship's animation name: fireStep shouts the
 * event of that name, which sends a volley and, outside Single, takes one from that mode's count
 * in the scene. An ammunition pickup refills the count and may switch the animation; an empty
 * count switches it back. Pickups share the flash and a label queue, and damage hands over to the
 * scene for a respawn.
 */
#include "scripts/ActorEvents_0.h"

#include <algorithm>

#include "generated/GameIds.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/Array.h"
#include "scripts/Design_106_106_VerticleShooterMovement.h"
#include "scripts/ScriptKit.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/models/Actor.h"

namespace scripts {

namespace {

// The ship's handling: a harder push and a higher cap than the generic movement behaviour, and less damping.
constexpr Design_106_106_VerticleShooterMovement::Handling SHIP_HANDLING{13.5, 7, 0.92, 4.5};

// The scene script under whose name the ammunition counts are set and read back.
constexpr const char* SCENE = "SceneEvents_0";

}  // namespace

// One shot of a volley: its offset from the ship's top-left corner and its velocity (no x velocity where
// hasX is false).
struct ActorEvents_0::Shot {
    rt::Float x, y, vy;
    bool hasX;
    rt::Float vx;
};

namespace {

// clang-format off
const ActorEvents_0::Shot SINGLE[] = {{6, 1, -14, false, 0}};
const ActorEvents_0::Shot DOUBLE[] = {{1, 5, -14, false, 0}, {11, 5, -14, false, 0}};
// The single shot and the double pair together.
const ActorEvents_0::Shot TRIPLE[] = {{6, 1, -14, false, 0}, {1, 5, -14, false, 0}, {11, 5, -14, false, 0}};
// The side shots mirror about the middle one at x 6: those at 1 and 11 drift outward at 1.8, those
// at 3 and 9 at 0.9.
const ActorEvents_0::Shot SPREAD[] = {{6, 1, -14, false, 0}, {1, 6, -13, true, -1.8}, {3, 4, -14, true, -0.9},
                                      {11, 6, -13, true, 1.8}, {9, 4, -14, true, 0.9}};
// clang-format on

}  // namespace

void ActorEvents_0::init() {
    // A ship taken from the pool may still carry the flash of its last pickup.
    actor->clearFilters();
    // The protection a respawn set ends a moment after the new ship is in play.
    runLater(1500, step([] { setGameAttribute("SpawnProtect", false); }), actor);
    addWhenUpdatedListener(nullptr, listener([this] { moveStep(); }));
    addWhenUpdatedListener(nullptr, listener([this] { fireStep(); }));
}

// ---- movement

void ActorEvents_0::moveStep() {
    // The attributes are handed over anew on each update, so a SpeedUp or Invert pickup reaches
    // the movement code at the next one.
    Design_106_106_VerticleShooterMovement::moveStep(*actor, SHIP_HANDLING,
                                                     {_Control, _Invert, _SpeedUp, _Move, _Shield, _ShieldAnchor});
}

// ---- firing

void ActorEvents_0::fireStep() {
    // Holding the key keeps firing, one volley per cooldown.
    if (!_Control || _FireBoolean || !isKeyDown("fire")) return;
    _FireBoolean = true;
    // The cooldown is in seconds and the timer in milliseconds: 0.5 blocks firing for 500 ms.
    runLater(_FireCooldown * 1000, step([this] { _FireBoolean = false; }), actor);
    // The animation "Double" becomes "_customEvent_Double", so a mode's animation and its event
    // must keep the same name.
    actor->shout("_customEvent_" + actor->getAnimation(), nullptr);
}

void ActorEvents_0::fireVolley(const Shot* shots, int count) {
    // Read once, so the whole volley starts from one position.
    rt::Float x = actor->getX(), y = actor->getY();
    for (int i = 0; i < count; ++i) {
        const Shot& s = shots[i];
        createOnLayer(actors::PLAYER_SHOT, x + s.x, y + s.y, "Main");
        // Must directly follow the creation, or it could return another actor.
        auto shot = getLastCreatedActor();
        // A shot that could not be made is skipped and the rest of the volley still goes out.
        if (!shot) continue;
        shot->setYVelocity(s.vy);
        if (s.hasX) shot->setXVelocity(s.vx);
    }
}

// Runs after the volley, so the last unit is still fired in its own mode before the ship falls
// back to Single.
void ActorEvents_0::spendAmmo(const Ammunition& ammo) {
    // The count never goes below 0, and an empty count (however it came about) ends the mode: a volley in a mode
    // without ammunition would otherwise be free forever.
    rt::Float left = sceneNumber(ammo.stock);
    // A count of 1 becomes 0 and ends the mode; a count already at 0 stays there and ends it too.
    setValueForScene(SCENE, ammo.stock, std::max<rt::Float>(left - 1, 0));
    rt::Dynamic after = getValueForScene(SCENE, ammo.stock);
    // A count the scene does not have leaves the mode as it is.
    if (after.isNull() || number(after) > 0) return;
    actor->setAnimation("Single");
    for (const auto& button : liveActorsOfType(ammo.button)) recycleActor(button);
}

// The fallback mode, which costs no ammunition.
void ActorEvents_0::_customEvent_Single() { fireVolley(SINGLE, std::size(SINGLE)); }

// A volley costs one unit, however many shots it holds.
void ActorEvents_0::_customEvent_Double() {
    fireVolley(DOUBLE, std::size(DOUBLE));
    spendAmmo(ammunition("Double"));
}

void ActorEvents_0::_customEvent_Triple() {
    fireVolley(TRIPLE, std::size(TRIPLE));
    spendAmmo(ammunition("Triple"));
}

void ActorEvents_0::_customEvent_Spread() {
    fireVolley(SPREAD, std::size(SPREAD));
    spendAmmo(ammunition("Spread"));
}

// ---- pickups

void ActorEvents_0::flash(rt::Float ms) {
    actor->setFilter(tindral::models::Actor::Filters::of({createBrightnessFilter(75)}));
    // A ship recycled before this step is cleared by init when it is used again.
    runLater(ms, step([this] { actor->clearFilters(); }), actor);
}

// _PickupText starts at -1, so a lone pickup counts up to 0 and its label comes without delay. A
// second one right behind it counts to 1 and waits 1000 ms. Each label gives its place back one
// second after it appears.
void ActorEvents_0::queueLabel(rt::Int typeId, rt::Float dx, rt::Float dy) {
    _PickupText += 1;
    runLater(
        _PickupText * 1000, step([this, typeId, dx, dy] {
            // The position is read when the label appears, so it shows over the ship's current
            // place and not where the pickup was taken.
            createOnLayer(typeId, actor->getXCenter() + dx, actor->getY() + dy, "UI");
            runLater(1000, step([this] { _PickupText -= 1; }), actor);
        }),
        actor);
}

void ActorEvents_0::ammoPickup(const Ammunition& ammo) {
    flash(80);
    playNamedSound("AmmoPickup");
    queueLabel(ammo.label, -18, -16);
    rt::Dynamic count = getValueForScene(SCENE, ammo.stock);
    // Only a count of exactly 0 brings a new button; with ammunition left, the mode's button
    // should already be on screen.
    if (!count.isNull() && number(count) == 0) {
        // Raises the button from the bottom edge: a value of 0 gives 19, a value of 10 gives 6.6 +
        // 19 = 25.6.
        rt::Float bigScreen = sceneNumber("_BigScreen");
        auto button = createOnLayer(ammo.button, getScreenWidth() - ammo.buttonFromRight,
                                    getScreenHeight() - (0.66 * bigScreen + 19), "Main");
        if (button) {
            button->setAlpha(0.15);
            // Only a ship in Single changes over. In another mode it keeps firing as before, and
            // the new button stays faint.
            if (actor->getAnimation() == "Single") {
                button->setAlpha(0.45);
                button->setAnimation("on");
                actor->setAnimation(ammo.mode);
            }
        }
    }
    // Comes last, because the button test above needs the count from before this pickup.
    setValueForScene(SCENE, ammo.stock, sceneNumber(ammo.stock) + ammo.perPickup);
}

void ActorEvents_0::_customEvent_DoubleShot() {
    ammoPickup(ammunition("Double"));
}
void ActorEvents_0::_customEvent_TripleShot() {
    ammoPickup(ammunition("Triple"));
}
void ActorEvents_0::_customEvent_ScatterShot() {
    ammoPickup(ammunition("Spread"));
}

void ActorEvents_0::_customEvent_FireRateUp() {
    flash(80);
    playNamedSound("AmmoPickup");
    queueLabel(actors::FIRE_RATE_UP_LABEL, -14, -10);
    // From 0.5 the cooldown goes 0.425, 0.361, 0.307, 0.261, 0.222; after these five pickups
    // further ones pay score instead.
    if (_FireCooldown > 0.25) {
        _FireCooldown *= 0.85;
    } else {
        addToGameAttribute("Score", 20);
    }
}

void ActorEvents_0::_customEvent_SpeedUp() {
    flash(120);
    playNamedSound("AmmoPickup");
    queueLabel(actors::SPEED_UP_LABEL, -18, -10);
    // Adds a fixed step with no upper limit here: 1, 1.15, 1.3.
    _SpeedUp += 0.15;
}

void ActorEvents_0::_customEvent_ShieldPickup() {
    flash(80);
    // At full strength the pickup pays score and brings neither sound nor label.
    if (_Shield >= 3) {
        addToGameAttribute("Score", 20);
        addToGameAttribute("LifetimeScore", 20);
        return;
    }
    playNamedSound("ShieldPickup");
    queueLabel(actors::SHIELD_LABEL, -14, -10);
    // A strength with no shield in play counts as none, so that the pickup brings a new one.
    if (_Shield <= 0 || !isLive(_ShieldAnchor, true)) {
        auto shield = createOnLayer(actors::PLAYER_SHIELD, actor->getX() + 1, actor->getY() - 6, "Main");
        _ShieldAnchor = shield;
        // Links the shield back to its ship, as _ShieldAnchor links the ship to its shield.
        if (shield) shield->setValue("ActorEvents_60", "_Anchor", actor);
        _Shield = 1;
    } else {
        _Shield += 1;
        // The strength itself names the shield's animation.
        _ShieldAnchor->setAnimation(rt::Dynamic(_Shield).toString());
    }
}

void ActorEvents_0::_customEvent_ExtraLife() {
    flash(80);
    playNamedSound("LifePickup");
    rt::Dynamic lives = getGameAttribute("Lives");
    // Five lives is the limit for this pickup: 4 becomes 5, while 5 stays and pays 250.
    if (!lives.isNull() && number(lives) >= 5) {
        addToGameAttribute("Score", 250);
        addToGameAttribute("LifetimeScore", 250);
        return;
    }
    setGameAttribute("Lives", number(lives) + 1);
    queueLabel(actors::EXTRA_LIFE_LABEL, -25, -10);
}

void ActorEvents_0::_customEvent_Invert() {
    flash(80);
    queueLabel(actors::INVERT_LABEL, -18, -16);
    playNamedSound("ControlsInverted");
    startShakingScreen(0.005, 0.5);
    // A toggle, so a second pickup puts the controls right again.
    _Invert = !_Invert;
}

// ---- damage

void ActorEvents_0::_customEvent_DMG() {
    // A ship already gone (two hits in one step) cannot lose a second life.
    if (!isLive(actor, true) || getGameAttribute("SpawnProtect").toBool()) return;
    createOnLayer(actors::EXPLOSION, actor->getX(), actor->getY(), "Effect");
    shoutToScene("_customEvent_Respawn");
    // Further hits now return at the top of this handler; the next ship's init lifts the
    // protection 1500 ms after its start.
    setGameAttribute("SpawnProtect", true);
    playNamedSound("PlayerExplode");
    // The shield is an actor of its own and would otherwise outlive the ship.
    if (_Shield > 0) recycleActor(_ShieldAnchor);
    // Last, since the explosion above needs the ship's position.
    recycleActor(actor);
}

}  // namespace scripts

// Ties the script's attribute names to the fields with their starting values, and lists the events
// by the part after "_customEvent_".
TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_0)
    SCRIPT_ATTRIBUTE("Control", _Control, false);
    SCRIPT_ATTRIBUTE("Move", _Move, 0);
    SCRIPT_ATTRIBUTE("FireBoolean", _FireBoolean, false);
    SCRIPT_ATTRIBUTE("FireCooldown", _FireCooldown, 0.5);
    SCRIPT_ATTRIBUTE("SpeedMult", _SpeedMult, 0);
    SCRIPT_ATTRIBUTE("SpeedUp", _SpeedUp, 1);
    SCRIPT_ATTRIBUTE("Shield", _Shield, 0);
    SCRIPT_ATTRIBUTE("Ammo", _Ammo, 0);
    SCRIPT_ATTRIBUTE("ShieldAnchor", _ShieldAnchor, nullptr);
    SCRIPT_ATTRIBUTE("Invert", _Invert, false);
    SCRIPT_ATTRIBUTE("PickupText", _PickupText, -1);
    SCRIPT_EVENT(Single);
    SCRIPT_EVENT(Double);
    SCRIPT_EVENT(Triple);
    SCRIPT_EVENT(Spread);
    SCRIPT_EVENT(DoubleShot);
    SCRIPT_EVENT(TripleShot);
    SCRIPT_EVENT(ScatterShot);
    SCRIPT_EVENT(FireRateUp);
    SCRIPT_EVENT(SpeedUp);
    SCRIPT_EVENT(ShieldPickup);
    SCRIPT_EVENT(ExtraLife);
    SCRIPT_EVENT(Invert);
    SCRIPT_EVENT(DMG);
TINDRAL_SCRIPT_END()
