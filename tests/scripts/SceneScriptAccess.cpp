/*
 * Gives scene tests access to a running game: they fetch the scene's script, set or read game
 * attributes, create and remove actors, and compare what is on screen. Texts are recovered by
 * running the script's drawing once on a recording graphics object and matching the recorded
 * bitmaps against the string cache. Actor checks sort both the found and the expected places by
 * one ordering, then compare them pair by pair. Boot, reboot and removal run frames before
 * returning.
 */
#include "SceneScriptAccess.h"

#include <algorithm>
#include <ostream>

#include "platform/display/Graphics.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/TemporaryImage.h"

namespace tindral::test {

void SceneScriptTest::SetUp() {
    GameTest::SetUp();
    game().frames(10, 10);
}

void SceneScriptTest::reboot() {
    // The old harness is destroyed before the engine state is reset, and the new one is built only
    // on the reset state. A reference taken from scene() earlier belongs to the old boot, so fetch
    // it again.
    harness.reset();
    resetEngineState();
    harness = std::make_unique<engine::EngineHarness>(TINDRAL_BUILT_ASSETS, options());
    game().frames(10, 10);
}

scripts::SceneEvents_0& SceneScriptTest::scene() {
    auto behavior = engine().behaviors->cache->get("SceneEvents_0");
    // A missing behavior and a script of another class both end as null here, and so in the
    // exception below. The returned reference owns nothing; the behavior keeps the script alive.
    auto script = behavior ? std::dynamic_pointer_cast<scripts::SceneEvents_0>(behavior->script) : nullptr;
    if (!script) throw std::runtime_error("the scene has no SceneEvents_0 script");
    return *script;
}

std::vector<SceneScriptTest::Drawn> SceneScriptTest::drawScene() {
    auto g = std::make_shared<graphics::G>();
    g->graphics = std::make_shared<platform::Graphics>();
    g->translateToScreen();
    g->resetGraphicsSettings();
    scene().draw(g, 0, 0);
    // Each text is a fill with its rendered image; the drawing context's cache names the image's text, font and
    // alpha ("text:font:alpha:spacing:scale").
    std::vector<Drawn> drawn;
    const auto& commands = g->graphics->commands();
    // A fill's position is read from the command after it, so the last command is never taken as a
    // fill. Writing i + 1 also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < commands.size(); ++i) {
        const auto& fill = commands[i];
        if (fill.op != platform::Graphics::Op::BeginBitmapFill || !fill.bitmap) continue;
        for (const auto& [key, entry] : *graphics::G::drawnStringCache) {
            // The match is by image identity, so a bitmap that is not in the cache is left out of
            // the result.
            if (!entry || entry->img != fill.bitmap) continue;
            Drawn d;
            // For "HP:7:0.5:0:1" the colons are at 2, 4 and 8, which gives text "HP", font 7 and
            // alpha 0.5.
            std::size_t a = key.find(':'), b = key.find(':', a + 1), c = key.find(':', b + 1);
            d.text = key.substr(0, a);
            d.font = std::stoi(key.substr(a + 1, b - a - 1));
            d.alpha = std::stod(key.substr(b + 1, c - b - 1));
            // Dividing by the scale returns to scene pixels: a recorded 40 at scale 2 becomes 20.
            d.x = commands[i + 1].x / g->scaleX;
            d.y = commands[i + 1].y / g->scaleY;
            drawn.push_back(d);
            break;
        }
    }
    return drawn;
}

std::shared_ptr<models::Actor> SceneScriptTest::create(int typeId, double x, double y, const std::string& layer) {
    return behavior::Script::createRecycledActorOnLayer(behavior::Script::getActorType(typeId), x, y,
                                                        engine().getLayerByName(layer));
}

namespace scene_script_access {
bool placedBefore(const SceneScriptTest::Placed& a, const SceneScriptTest::Placed& b) {
    if (a.type != b.type) return a.type < b.type;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
}
}  // namespace scene_script_access

using scene_script_access::placedBefore;

std::vector<SceneScriptTest::Placed> SceneScriptTest::placed(std::initializer_list<int> types) {
    std::vector<Placed> all;
    for (int type : types) {
        // A type listed twice adds its actors twice.
        for (auto& a : liveActorsOfType(type)) all.push_back({type, a->getX(false), a->getY(false)});
    }
    std::sort(all.begin(), all.end(), placedBefore);
    return all;
}

void SceneScriptTest::expectPlaced(std::initializer_list<int> types, std::vector<Placed> expected,
                                   const std::string& what) {
    auto got = placed(types);
    std::sort(expected.begin(), expected.end(), placedBefore);
    // A differing count leaves this function at once, which keeps the indexing below within both
    // lists; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, expected[i].type) << what << " #" << i;
        EXPECT_NEAR(got[i].x, expected[i].x, 1.0) << what << " type " << got[i].type;
        EXPECT_NEAR(got[i].y, expected[i].y, 1.0) << what << " type " << got[i].type;
    }
}

void SceneScriptTest::clearTypes(std::initializer_list<int> types) {
    for (int type : types) {
        for (auto& a : liveActorsOfType(type)) a->die();
    }
    // The dying are gone after the next step.
    game().frames(1, 10);
}

void SceneScriptTest::setAttribute(const std::string& name, const rt::Dynamic& value) {
    behavior::Script::setGameAttribute(name, value);
}

rt::Dynamic SceneScriptTest::attribute(const std::string& name) {
    return behavior::Script::getGameAttribute(name);
}

std::ostream& operator<<(std::ostream& out, const SceneScriptTest::Drawn& d) {
    return out << '"' << d.text << "\" at (" << d.x << ", " << d.y << ") font " << d.font << " alpha " << d.alpha;
}

}  // namespace tindral::test
