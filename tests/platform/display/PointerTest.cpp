/*
 * Feeds synthetic mouse, touch, key and window input into a Stage and checks which object is the
 * target, in what order events arrive and what data they carry. Scenes are mostly named, filled
 * rectangles; listeners append short strings such as "click@a" to a log that is compared as a
 * whole, so a missing, extra or misplaced event fails the test. The stage remembers the pointer,
 * the pressed button, the touch points and the focus from one injected call to the next, so the
 * calls within a test must keep their order. Each test builds its own stages, so the tests do not
 * depend on each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/FullScreenEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "runtime/Function.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// The offset goes into the drawing and the sprite itself stays at (0, 0), so nested boxes share
// the stage's coordinates: a child drawn at (20, 20) is at (20, 20) on the stage even when its
// parent's rectangle starts at (10, 10).
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics()->beginFill(0xFF0000);
    s->graphics()->drawRect(x, y, w, h);
    s->graphics()->endFill();
    return s;
}

// A null pointer or a dispatcher that is not a display object gives "-". An object without a name
// is reported as "stage", so name whatever else may turn up as a target, or a wrong hit would read
// as the bare stage.
std::string nameOf(const EventDispatcher* d) {
    auto* o = dynamic_cast<const DisplayObject*>(d);
    return o ? (o->name().empty() ? "stage" : o->name()) : "-";
}

// Records "type@target" for every pointer event reaching the object (at its own target phase only).
void record(Log& log, const std::shared_ptr<DisplayObject>& o, std::initializer_list<const char*> types) {
    for (const char* type : types) {
        o->addEventListener(type, rt::Function::fromLambda([&log](std::shared_ptr<Event> e) {
                                // Without this check an event bubbling up from a child would be
                                // logged again at each recorded parent, under the same target
                                // name.
                                if (e->eventPhase != EventPhase::AT_TARGET) return;
                                std::string s = e->type + "@" + nameOf(e->target.get());
                                // The suffix names the object on the other side of the move:
                                // "mouseOut@a1<a2" is a1 left for a2, "mouseOver@a2<a1" is a2
                                // entered from a1. It is missing when there is no such object.
                                if (auto m = std::dynamic_pointer_cast<MouseEvent>(e))
                                    s += m->relatedObject ? "<" + nameOf(m->relatedObject.get()) : "";
                                log.push_back(s);
                            }));
    }
}

}  // namespace

TEST(Pointer, HitTestingThroughNestedTransforms) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setY(50);
    outer->setRotation(90);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = std::make_shared<Shape>();
    inner->setX(10);
    inner->graphics()->beginFill(0);
    inner->graphics()->drawCircle(0, 0, 5);
    inner->graphics()->endFill();
    outer->addChild(inner);
    stage->addChild(outer);
    // Inner origin: outer's (10, 0), scaled 2 and turned 90 degrees: 20 below the outer origin.
    Point centre = inner->localToGlobal({0, 0});
    EXPECT_NEAR(centre.x, 100, 1e-9);
    EXPECT_NEAR(centre.y, 70, 1e-9);
    // The point lies 28 below the outer origin. Turning back and halving gives (14, 0) in the
    // outer sprite, and taking off the inner x of 10 leaves 4.
    Point back = inner->globalToLocal({100, 70 + 8});
    EXPECT_NEAR(back.x, 4, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    struct Case {
        double x, y;
        bool shape, expected;
    };
    // On screen the circle has radius 10 around (100, 70). The point (108, 78) is 8 off on both
    // axes, about 11.3 from the centre, so it misses the circle but lies in the box from (90, 60)
    // to (110, 80).
    const Case cases[] = {
        {100, 70, true, true},   // centre
        {100, 79, true, true},   // inside: radius 5 is 10 on screen
        {100, 81, true, false},  // just outside
        {108, 78, true, false},  // inside the bounds, outside the circle
        {108, 78, false, true},  // the bounds
        {111, 70, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inner->hitTestPoint(c.x, c.y, c.shape), c.expected) << c.x << "," << c.y << " shape " << c.shape;
    // A quarter turn leaves a circle's box as it is, so only the scale counts: 10 wide becomes 20,
    // starting at 100 - 10.
    Rectangle b = inner->getBounds(stage.get());
    EXPECT_NEAR(b.x, 90, 1e-9);
    EXPECT_NEAR(b.width, 20, 1e-9);
}

TEST(Pointer, TargetingFollowsMouseEnabledAndMouseChildren) {
    struct Case {
        bool parentEnabled, parentChildren, childEnabled;
        const char* expected;  // target of a click on the child
    };
    const Case cases[] = {
        {true, true, true, "child"},   {true, true, false, "parent"},  // the parent's own drawing lies under the child
        {true, false, true, "parent"}, {false, true, true, "child"},
        {false, false, true, "back"},  // nothing in the parent takes it: it falls through
        {false, true, false, "back"},
    };
    for (const Case& c : cases) {
        auto stage = std::make_shared<Stage>(100, 100);
        auto back = box("back", 0, 0, 100, 100);
        auto parent = box("parent", 10, 10, 50, 50);
        auto child = box("child", 20, 20, 10, 10);
        parent->addChild(child);
        stage->addChild(back);
        stage->addChild(parent);
        parent->setMouseEnabled(c.parentEnabled);
        parent->setMouseChildren(c.parentChildren);
        child->setMouseEnabled(c.childEnabled);
        // Leaves the child as the only thing drawn inside the parent, so these cases show what the
        // flags do to the child alone, with "back" as the next object below.
        if (!c.parentEnabled) parent->graphics()->clear();
        // (25, 25) lies inside all three rectangles, so the flags alone decide the target.
        EXPECT_EQ(nameOf(stage->objectUnderPoint(25, 25)), c.expected)
            << c.parentEnabled << c.parentChildren << c.childEnabled;
    }
    // Shapes and bitmaps belong to their container; invisible objects take nothing; an empty spot is the stage.
    auto stage = std::make_shared<Stage>(100, 100);
    auto holder = std::make_shared<Sprite>();
    holder->setName("holder");
    auto shape = std::make_shared<Shape>();
    shape->graphics()->beginFill(0);
    shape->graphics()->drawRect(0, 0, 10, 10);
    holder->addChild(shape);
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10));
    // Leaves a gap from x 10 to 50 in which the holder has nothing drawn. The probe at x 30 is
    // inside the holder's bounds and still falls to the stage.
    bmp->setX(50);
    holder->addChild(bmp);
    stage->addChild(holder);
    EXPECT_EQ(nameOf(stage->objectUnderPoint(5, 5)), "holder");
    EXPECT_EQ(nameOf(stage->objectUnderPoint(55, 5)), "holder");
    EXPECT_EQ(nameOf(stage->objectUnderPoint(30, 5)), "stage");
    holder->setVisible(false);
    EXPECT_EQ(nameOf(stage->objectUnderPoint(5, 5)), "stage");
}

TEST(Pointer, OverOutAndRollEventsAsThePointerMoves) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = box("a", 0, 0, 40, 40);
    auto a1 = box("a1", 5, 5, 10, 10);
    auto a2 = box("a2", 20, 5, 10, 10);
    a->addChild(a1);
    a->addChild(a2);
    auto b = box("b", 60, 0, 40, 40);
    stage->addChild(a);
    stage->addChild(b);
    Log log;
    // The casts give the braced list a single element type, which the loop needs.
    for (auto o : {std::static_pointer_cast<DisplayObject>(a), std::static_pointer_cast<DisplayObject>(a1),
                   std::static_pointer_cast<DisplayObject>(a2), std::static_pointer_cast<DisplayObject>(b)})
        record(log, o, {"mouseOver", "mouseOut", "rollOver", "rollOut"});

    // rollOver goes to each object entered, outermost first; mouseOver goes only to the deepest
    // one and comes last. No object was under the pointer before, so no suffix appears.
    stage->injectMouseMove(10, 10);  // into a1, inside a
    EXPECT_EQ(log, (Log{"rollOver@a", "rollOver@a1", "mouseOver@a1"}));
    log.clear();
    stage->injectMouseMove(11, 11);  // still a1: nothing
    EXPECT_TRUE(log.empty());
    stage->injectMouseMove(25, 10);  // a1 to its sibling a2: the parent is neither left nor entered
    EXPECT_EQ(log, (Log{"mouseOut@a1<a2", "rollOut@a1<a2", "rollOver@a2<a1", "mouseOver@a2<a1"}));
    log.clear();
    // The pointer never left a while it was over a2, so a becomes the mouseOver target without a
    // new rollOver.
    stage->injectMouseMove(35, 35);  // back onto a's own drawing
    EXPECT_EQ(log, (Log{"mouseOut@a2<a", "rollOut@a2<a", "mouseOver@a<a2"}));
    log.clear();
    stage->injectMouseMove(70, 10);  // over to b
    EXPECT_EQ(log, (Log{"mouseOut@a<b", "rollOut@a<b", "rollOver@b<a", "mouseOver@b<a"}));
    log.clear();
    // The stage shows up only as the related object, since no listener was recorded on it.
    stage->injectMouseMove(50, 80);  // onto the bare stage
    EXPECT_EQ(log, (Log{"mouseOut@b<stage", "rollOut@b<stage"}));
    log.clear();
    stage->injectMouseMove(70, 10);
    // Entering from the bare stage names the stage as the related object, while leaving the window
    // names none. The log is not cleared in between, so both halves are checked together.
    stage->injectMouseLeave();
    EXPECT_EQ(log, (Log{"rollOver@b<stage", "mouseOver@b<stage", "mouseOut@b", "rollOut@b"}));
}

TEST(Pointer, ButtonsClicksAndReleaseOutside) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = box("a", 0, 0, 40, 40);
    auto b = box("b", 60, 0, 40, 40);
    stage->addChild(a);
    stage->addChild(b);
    Log log;
    for (auto o : {std::static_pointer_cast<DisplayObject>(a), std::static_pointer_cast<DisplayObject>(b)})
        record(log, o,
               {"mouseDown", "mouseUp", "click", "releaseOutside", "rightMouseDown", "rightMouseUp", "rightClick",
                "middleMouseDown", "middleMouseUp", "middleClick", "mouseWheel"});
    stage->injectMouseDown(MouseButton::LEFT, 10, 10);
    // Two pixels from the press but still on a, so it counts as a click.
    stage->injectMouseUp(MouseButton::LEFT, 12, 10);
    stage->injectMouseDown(MouseButton::RIGHT, 70, 10);
    stage->injectMouseUp(MouseButton::RIGHT, 70, 10);
    stage->injectMouseDown(MouseButton::MIDDLE, 10, 10);
    stage->injectMouseUp(MouseButton::MIDDLE, 10, 10);
    stage->injectMouseDown(MouseButton::LEFT, 10, 10);
    // The release goes to b and a is then told with releaseOutside; neither gets a click.
    stage->injectMouseUp(MouseButton::LEFT, 70, 10);  // released over another object
    stage->injectMouseWheel(70, 10, -3);
    EXPECT_EQ(log, (Log{"mouseDown@a", "mouseUp@a", "click@a", "rightMouseDown@b", "rightMouseUp@b", "rightClick@b",
                        "middleMouseDown@a", "middleMouseUp@a", "middleClick@a", "mouseDown@a", "mouseUp@b",
                        "releaseOutside@a", "mouseWheel@b"}));
    // The event carries stage and local positions, the wheel delta and the button state.
    std::shared_ptr<MouseEvent> seen;
    b->addEventListener("mouseMove", rt::Function::fromLambda([&](std::shared_ptr<MouseEvent> e) { seen = e; }));
    // The button has to go down first for the following move to report buttonDown.
    stage->injectMouseDown(MouseButton::LEFT, 65, 5);
    stage->injectMouseMove(75, 15, KeyModifiers{true, false, false, false});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->stageX, 75);
    // The sprite b sits at x 0 and only its drawing starts at 60, so the local position equals the
    // stage position.
    EXPECT_EQ(seen->localX, 75);
    EXPECT_TRUE(seen->buttonDown);
    EXPECT_TRUE(seen->shiftKey);
    EXPECT_EQ(stage->pointerX(), 75);
    EXPECT_EQ(b->mouseX(), 75);
}

TEST(Pointer, TouchPointsCarryTheirIds) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = box("a", 0, 0, 40, 40);
    stage->addChild(a);
    std::vector<std::string> log;
    for (const char* type : {"touchBegin", "touchMove", "touchEnd", "touchTap", "touchOver", "touchOut"}) {
        // Listening on the stage alone catches touches on a as they bubble up; the log names the
        // target, not the listening object.
        stage->addEventListener(type, rt::Function::fromLambda([&log](std::shared_ptr<TouchEvent> e) {
                                    log.push_back(e->type + "#" + std::to_string(e->touchPointID) +
                                                  (e->isPrimaryTouchPoint ? "p" : "") + "@" + nameOf(e->target.get()));
                                }));
    }
    // The first finger down is the primary one, whatever its id. Id 9 joins later and stays
    // secondary even after 7 has lifted.
    stage->injectTouch(TouchPhase::BEGIN, 7, 10, 10);
    stage->injectTouch(TouchPhase::BEGIN, 9, 80, 80);
    // Crossing from the stage onto a gives touchOut and touchOver first, then the move at its new
    // target.
    stage->injectTouch(TouchPhase::MOVE, 9, 20, 20);
    stage->injectTouch(TouchPhase::END, 7, 10, 10);
    // This touch began on the stage and ends on a, so there is no touchTap, unlike id 7, which
    // began and ended on a.
    stage->injectTouch(TouchPhase::END, 9, 20, 20);
    stage->injectTouch(TouchPhase::END, 4, 20, 20);  // never began: ignored
    EXPECT_EQ(log, (Log{"touchOver#7p@a", "touchBegin#7p@a", "touchOver#9@stage", "touchBegin#9@stage",
                        "touchOut#9@stage", "touchOver#9@a", "touchMove#9@a", "touchEnd#7p@a", "touchTap#7p@a",
                        "touchOut#7p@a", "touchEnd#9@a", "touchOut#9@a"}));
}

TEST(Pointer, KeyboardGoesToTheFocusAndBubbles) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto field = box("field", 0, 0, 10, 10);
    stage->addChild(field);
    Log log;
    for (auto o : {std::static_pointer_cast<DisplayObject>(stage), std::static_pointer_cast<DisplayObject>(field)}) {
        DisplayObject* self = o.get();  // not the shared pointer: the listener would keep its owner alive
        o->addEventListener("keyDown", rt::Function::fromLambda([&log, self](std::shared_ptr<KeyboardEvent> e) {
                                log.push_back(nameOf(self) + ":" + std::to_string(e->keyCode) + ":" +
                                              std::to_string(e->charCode) + (e->shiftKey ? "+shift" : "") +
                                              (e->keyLocation == KeyLocation::RIGHT ? "+right" : ""));
                            }));
        // The listeners sit on both objects, but the target phase check in record keeps focusIn to
        // one entry, at the field.
        record(log, o, {"focusIn", "focusOut"});
    }
    // With no focus set, keys go to the stage itself.
    stage->injectKey(true, 65, 97);
    stage->setFocus(field);
    stage->injectKey(true, 16, 0, KeyLocation::RIGHT, KeyModifiers{true, false, false, false});
    stage->injectKey(false, 16, 0);  // key up: nobody listens
    stage->removeChild(field);       // leaving the stage takes the focus with it
    EXPECT_EQ(stage->focus(), nullptr);
    stage->injectKey(true, 13, 13);
    // The shift key is logged at the field and then at the stage as it bubbles. Removing the field
    // adds no focusOut entry, and the next key falls back to the stage.
    EXPECT_EQ(log,
              (Log{"stage:65:97", "focusIn@field", "field:16:0+shift+right", "stage:16:0+shift+right", "stage:13:13"}));
}

TEST(Pointer, ResizeFullScreenAndLogicalSize) {
    auto stage = std::make_shared<Stage>(320, 520);
    int resizes = 0;
    bool fullScreen = false;
    stage->addEventListener("resize", rt::Function::fromLambda([&](std::shared_ptr<Event>) { ++resizes; }));
    stage->addEventListener("fullScreen", rt::Function::fromLambda([&](std::shared_ptr<Event> e) {
                                // The cast is unchecked, so it relies on "fullScreen" events being
                                // dispatched as FullScreenEvent.
                                fullScreen = std::static_pointer_cast<FullScreenEvent>(e)->fullScreen;
                            }));
    std::optional<StageDisplayState> asked;
    // Setting the display state passes the request to this handler, which only stores it;
    // injectFullScreen below plays the window's answer. The optional starts empty, so the
    // comparison fails if the handler is not called.
    stage->displayStateHandler = [&](StageDisplayState s) { asked = s; };
    stage->setSize(320, 520);  // unchanged: no event
    stage->setSize(640, 1040);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage->stageWidth(), 640);
    stage->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(asked, StageDisplayState::FULL_SCREEN_INTERACTIVE);
    stage->injectFullScreen(true);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(static_cast<int>(stage->displayState()), 1);
    // A logical size maps window pixels onto it.
    stage->setLogicalSize(320, 520);
    EXPECT_EQ(stage->stageWidth(), 320);
    stage->injectMouseMove(100, 100);
    // The window is still 640 wide and the logical width is 320, so window x 100 becomes 100 * 320
    // / 640 = 50.
    EXPECT_EQ(stage->pointerX(), 50);
}
