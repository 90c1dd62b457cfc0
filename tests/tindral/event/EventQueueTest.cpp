/*
 * Checks how events are queued by kind and handed to listener functions. EventMaster files each
 * event into one of three lists, chosen by the add method used, and a NativeListener walks the
 * list of its kind and calls its function for the events of its type, in the order they were
 * filed. Delivery takes nothing out, so the same events come again on each check until clear()
 * empties the lists. The last test reaches the same classes by name through the class registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "tindral/event/EventMaster.h"
#include "tindral/event/NativeListener.h"
#include "tindral/event/TindralEvent.h"

namespace {

using tindral::event::EventMaster;
using tindral::event::NativeListener;
using tindral::event::TindralEvent;

// An event made without a text has an empty string in data1, not a null.
std::shared_ptr<TindralEvent> event(rt::Int type, std::optional<std::string> text = std::nullopt) {
    return std::make_shared<TindralEvent>(type, std::move(text));
}

// Notes each call by its first argument, or as "()" when there is none. The function holds a
// pointer to the recorder, so the recorder must stay alive and in place for as long as a listener
// may call it.
struct Recorder {
    std::vector<std::string> calls;
    rt::Function fn() {
        return rt::Function::variadic([this](std::span<const rt::Dynamic> args) {
            calls.push_back(args.empty() ? "()" : args[0].toString());
            return rt::Dynamic();
        });
    }
};

TEST(EventQueue, NewQueueHasThreeEmptyLists) {
    auto queue = std::make_shared<EventMaster>();
    EXPECT_EQ(queue->eventTable->count(), 3);
    for (rt::Int kind : {EventMaster::TYPE_ADS, EventMaster::TYPE_GAMECENTER, EventMaster::TYPE_KEYBOARD}) {
        ASSERT_TRUE(queue->eventTable->get(kind));
        EXPECT_EQ(queue->eventTable->get(kind)->length(), 0);
    }
    Recorder r;
    NativeListener(EventMaster::TYPE_KEYBOARD, TindralEvent::KEYBOARD_DONE, r.fn()).checkEvents(queue);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(event(TindralEvent::KEYBOARD_DONE)->data1, "");
}

TEST(EventQueue, DeliveryByKindAndType) {
    auto queue = std::make_shared<EventMaster>();
    queue->addKeyboardEvent(event(TindralEvent::KEYBOARD_DONE, "a"));
    queue->addKeyboardEvent(event(TindralEvent::KEYBOARD_SHOW, "x"));
    queue->addKeyboardEvent(event(TindralEvent::KEYBOARD_DONE, "b"));
    queue->addAdEvent(event(TindralEvent::AD_LOADED, "ignored"));
    queue->addGameCenterEvent(event(TindralEvent::GAME_CENTER_SCORE, "42"));

    // metaType picks the list and type is matched within it: of the three keyboard events filed
    // above, the first case gets "a" and "b" and passes over "x". A kind that has no list, such as
    // 9, delivers nothing instead of failing.
    struct Case {
        rt::Int metaType, type;
        std::vector<std::string> calls;
    } cases[] = {
        {EventMaster::TYPE_KEYBOARD, TindralEvent::KEYBOARD_DONE, {"a", "b"}},
        {EventMaster::TYPE_KEYBOARD, TindralEvent::KEYBOARD_HIDE, {}},
        {EventMaster::TYPE_ADS, TindralEvent::AD_LOADED, {"()"}},  // no arguments, whatever data1 holds
        {EventMaster::TYPE_GAMECENTER, TindralEvent::GAME_CENTER_SCORE, {"42"}},
        {9, TindralEvent::KEYBOARD_DONE, {}},  // not a service kind
    };
    for (const auto& c : cases) {
        Recorder r;
        NativeListener listener(c.metaType, c.type, r.fn());
        listener.checkEvents(queue);
        EXPECT_EQ(r.calls, c.calls) << c.metaType << "/" << c.type;
        // Emptied so that the second check is compared alone; otherwise the first case would hold
        // a, b, a, b.
        r.calls.clear();
        listener.checkEvents(queue);  // nothing is consumed
        EXPECT_EQ(r.calls, c.calls);
    }
}

TEST(EventQueue, ClearKeepsTheListObjects) {
    auto queue = std::make_shared<EventMaster>();
    // Taken before clear() so that the pointer comparison below shows the list was emptied in
    // place: whoever holds it still sees events filed later.
    auto keyboard = queue->eventTable->get(EventMaster::TYPE_KEYBOARD);
    queue->addKeyboardEvent(event(TindralEvent::KEYBOARD_DONE, "a"));
    queue->addAdEvent(event(TindralEvent::AD_CLICKED));
    queue->clear();
    Recorder r;
    NativeListener(EventMaster::TYPE_KEYBOARD, TindralEvent::KEYBOARD_DONE, r.fn()).checkEvents(queue);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(queue->eventTable->get(EventMaster::TYPE_ADS)->length(), 0);
    queue->addKeyboardEvent(event(TindralEvent::KEYBOARD_DONE, "c"));
    EXPECT_EQ(queue->eventTable->get(EventMaster::TYPE_KEYBOARD), keyboard);
    EXPECT_EQ(keyboard->length(), 1);
}

TEST(EventQueue, EventsFiledDuringDeliveryAreReachedAndAMissingFunctionFails) {
    auto queue = std::make_shared<EventMaster>();
    queue->addKeyboardEvent(event(TindralEvent::KEYBOARD_EVENT, "1"));
    std::vector<std::string> seen;
    auto fn = rt::Function::variadic([&](std::span<const rt::Dynamic> args) {
        seen.push_back(args[0].toString());
        // The bound ends the walk: the call for "1" files "2", the call for "2" files "3", and the
        // third files nothing. Without it each delivery would add another event to the list being
        // walked.
        if (seen.size() < 3)
            queue->addKeyboardEvent(event(TindralEvent::KEYBOARD_EVENT, std::to_string(seen.size() + 1)));
        return rt::Dynamic();
    });
    NativeListener(EventMaster::TYPE_KEYBOARD, TindralEvent::KEYBOARD_EVENT, fn).checkEvents(queue);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));

    // Three matching events are in the queue by now, so the walk gets as far as calling the empty
    // function, and only that call throws; making the listener does not.
    NativeListener silent(EventMaster::TYPE_KEYBOARD, TindralEvent::KEYBOARD_EVENT, rt::Function());
    EXPECT_THROW(silent.checkEvents(queue), rt::TextError);
    NativeListener other(EventMaster::TYPE_KEYBOARD, TindralEvent::KEYBOARD_HIDE, rt::Function());
    EXPECT_NO_THROW(other.checkEvents(queue));  // nothing matches, nothing is called
}

TEST(EventQueue, ReachableByName) {
    const rt::Class* cls = rt::ClassRegistry::find("com.tindral.event.TindralEvent");
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->getStatic("KEYBOARD_HIDE"), rt::Dynamic(403));
    rt::Dynamic args[] = {rt::Dynamic(401), rt::Dynamic()};
    auto made = std::dynamic_pointer_cast<TindralEvent>(cls->create(args));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type, 401);
    EXPECT_EQ(made->data1, "");
    EXPECT_EQ(rt::ClassRegistry::find("com.tindral.event.EventMaster")->getStatic("TYPE_GAMECENTER"), rt::Dynamic(3));
    EXPECT_TRUE(rt::ClassRegistry::find("com.tindral.event.NativeListener"));
}

}  // namespace
