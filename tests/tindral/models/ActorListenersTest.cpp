/*
 * These tests check how an actor records listeners it has put on lists, its own or another
 * actor's, and takes them back again. The record is a pair of parallel containers:
 * allListenerReferences holds the lists, and allListeners holds, under the same index, the
 * functions registered on each. registerListener writes the record but does not add the function
 * to the list, so the tests push it separately. Removal works from the record, a reset also
 * empties most of the actor's own lists, and clearing drops the lists altogether. No engine is
 * needed, since the actors are default-constructed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/Function.h"
#include "tindral/models/Actor.h"

namespace {

using tindral::models::Actor;
using List = Actor::ListenerList;

// Functions from separate calls must compare unequal although their code is the same; the removal
// test tells f from other by that.
rt::Function noop() {
    return rt::Function::fromLambda([] {});
}

std::shared_ptr<List> listOf(std::initializer_list<rt::Function> fs) {
    auto list = std::make_shared<List>();
    for (const auto& f : fs) list->push(f);
    return list;
}

TEST(ActorListeners, RemovalTakesEveryOccurrenceOfWhatWasRecordedAndNothingElse) {
    Actor owner;
    const rt::Function f = noop(), other = noop();
    // f recorded twice on shared, once more put there without a record; other is never recorded.
    auto shared = listOf({f, other, f, f});
    auto untouched = listOf({f, other});
    owner.registerListener(shared, f);
    owner.registerListener(shared, f);
    // The list is recorded once however often it is used, while both registrations of f are kept
    // under its index 0.
    ASSERT_EQ(owner.allListenerReferences->length(), 1);
    EXPECT_EQ(owner.allListeners->get(0)->length(), 2);

    owner.removeAllListeners();
    // {f, other, f, f} shrinks to {other}: two registrations remove three occurrences, because
    // removal goes by function and not by count. The second list also contains f but was never
    // registered, so it keeps both entries.
    EXPECT_EQ(shared->items(), std::vector<rt::Function>{other});
    EXPECT_EQ(untouched->length(), 2);
    EXPECT_EQ(owner.allListenerReferences->length(), 0);

    // The next list recorded takes index 0 afresh.
    auto next = listOf({other});
    owner.registerListener(next, other);
    EXPECT_EQ(owner.allListenerReferences->get(0), next);
    EXPECT_EQ(owner.allListeners->get(0)->items(), std::vector<rt::Function>{other});
    owner.removeAllListeners();
    EXPECT_EQ(next->length(), 0);
}

TEST(ActorListeners, ResetKeepsTheCreationListenersOnly) {
    Actor actor;
    for (auto* list :
         {&actor.whenCreatedListeners, &actor.whenUpdatedListeners, &actor.whenDrawingListeners,
          &actor.whenKilledListeners, &actor.mouseOverListeners, &actor.positionListeners, &actor.collisionListeners}) {
        (*list)->push(noop());
    }
    // This function is recorded without being pushed, so the reset has a record to clear as well
    // as lists to empty.
    actor.registerListener(actor.whenUpdatedListeners, noop());
    // The counters are set by hand to values that differ from the list lengths of 1, which shows
    // that they are set to zero and not counted down per listener.
    actor.positionListenerCount = 2;
    actor.collisionListenerCount = 3;

    actor.resetListeners();
    // The creation listener is the one survivor among the seven lists filled above.
    EXPECT_EQ(actor.whenCreatedListeners->length(), 1);
    for (const auto& list : {actor.whenUpdatedListeners, actor.whenDrawingListeners, actor.whenKilledListeners,
                             actor.mouseOverListeners, actor.positionListeners, actor.collisionListeners}) {
        EXPECT_EQ(list->length(), 0);
    }
    EXPECT_EQ(actor.allListenerReferences->length(), 0);
    EXPECT_EQ(actor.allListeners->count(), 0);
    EXPECT_EQ(actor.positionListenerCount, 0);
    EXPECT_EQ(actor.collisionListenerCount, 0);
}

TEST(ActorListeners, ClearingTheReferencesTakesRegistrationsOffOthersAndLetsEveryListGo) {
    auto registrant = std::make_shared<Actor>();
    auto other = std::make_shared<Actor>();
    const rt::Function f = noop();
    other->whenKilledListeners->push(f);
    registrant->registerListener(other->whenKilledListeners, f);
    registrant->whenUpdatedListeners->push(noop());
    // A second owner keeps the list alive past the clearing, so the test can see that the list was
    // emptied and not merely let go.
    auto heldElsewhere = registrant->whenUpdatedListeners;
    registrant->collisionListenerCount = 1;

    registrant->clearListenerReferences();
    // The function sits on the other actor's list, and the registrant's record is what leads back
    // to it. Clearing therefore has to remove registrations before it drops the record.
    EXPECT_EQ(other->whenKilledListeners->length(), 0);
    EXPECT_EQ(heldElsewhere->length(), 0);
    EXPECT_FALSE(registrant->whenCreatedListeners);
    EXPECT_FALSE(registrant->collisionListeners);
    EXPECT_FALSE(registrant->allListenerReferences);
    EXPECT_FALSE(registrant->allListeners);
    EXPECT_EQ(registrant->collisionListenerCount, 0);

    // Afterwards nothing is recorded, and a second clearing is harmless.
    registrant->registerListener(other->whenKilledListeners, f);
    registrant->clearListenerReferences();
    // The record and the lists are null by now, so removal and reset have to cope with missing
    // lists too.
    registrant->removeAllListeners();
    registrant->resetListeners();
}

}  // namespace
