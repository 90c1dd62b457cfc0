#pragma once

// The running game's scene script and a recording of what its drawing listener draws, for the tests of the
// heads-up display, the statistics screen and the options.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "scripts/SceneEvents_0.h"

namespace tindral::test {

class SceneScriptTest : public GameTest {
public:
    // One text drawn: where (scene pixels), in which font (its resource ID) and at which alpha.
    struct Drawn {
        std::string text;
        double x = 0, y = 0;
        int font = 0;
        double alpha = 1;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    // Where an actor is, exactly (scene pixels, top-left corner).
    struct Placed {
        int type;
        double x, y;
    };

protected:
    // Over a save folder of its own, past the start-up's load of the saved game, so that what a test sets stays.
    void SetUp() override;

    scripts::SceneEvents_0& scene();
    // A second boot of the game over the same save folder, past the start-up's load of the save.
    void reboot();
    // Runs the scene's drawing listener once on a fresh drawing context, as the engine does each frame.
    std::vector<Drawn> drawScene();
    // An actor of the type with its top-left corner at (x, y) on the layer.
    std::shared_ptr<models::Actor> create(int typeId, double x, double y, const std::string& layer = "Menu");
    // The live actors of the types, as placed, ordered by type, then top to bottom, then left to right.
    std::vector<Placed> placed(std::initializer_list<int> types);
    // The live actors of the types are those expected (in any order), within a pixel (the engine places actors on whole
    // pixels).
    void expectPlaced(std::initializer_list<int> types, std::vector<Placed> expected, const std::string& what);
    // Removes every live actor of the types for good (not into the pool: an actor taken back from the pool keeps
    // the place of its previous life).
    void clearTypes(std::initializer_list<int> types);
    // Runs frames until at least ms have passed.
    void wait(double ms) { game().frames(static_cast<int>(ms / 16) + 2); }

    void setAttribute(const std::string& name, const rt::Dynamic& value);
    rt::Dynamic attribute(const std::string& name);
};

// Prints a drawn text in a failure message.
std::ostream& operator<<(std::ostream& out, const SceneScriptTest::Drawn& d);

}  // namespace tindral::test
