// The tween classes by name: their members in declaration order, a tween started by name, and the manager's
// lists read by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "tindral/RegisterAll.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenManager.h"

namespace {

using tindral::utils::motion::TweenFloat;
using tindral::utils::motion::TweenManager;
using tindral::utils::motion::TweenObject;

class TweenTables : public ::testing::Test {
protected:
    void SetUp() override {
        tindral::registerAll();
        TweenManager::resetStatics();
    }
    void TearDown() override { TweenManager::resetStatics(); }

    // The tweens of a list read by name.
    static std::vector<TweenObject*> listed(const char* list) {
        std::vector<TweenObject*> out;
        auto array = TweenManager::staticClass().getStatic(list).as<rt::Array<std::shared_ptr<TweenObject>>>();
        if (array) {
            for (const auto& t : *array) out.push_back(t.get());
        }
        return out;
    }
};

TEST_F(TweenTables, MembersInDeclarationOrder) {
    const rt::Class& tween = TweenObject::staticClass();
    EXPECT_EQ(tween.listFields(), (std::vector<std::string>{"easing", "time", "duration", "active", "paused", "updated",
                                                            "finished", "onUpdate", "onComplete"}));
    EXPECT_EQ(tween.listMethods(), (std::vector<std::string>{"_tween", "doOnUpdate", "doOnComplete", "update"}));
    EXPECT_EQ(TweenManager::staticClass().listStatics(),
              (std::vector<std::string>{"activeObjects", "finishedObjects", "markActive", "cancel", "finish", "timer",
                                        "update", "resetStatics"}));
}

// _tween by name starts the tween (a null easing is linear); the manager's lists read by name follow it from
// running to finished.
TEST_F(TweenTables, StartedByNameAndListedByName) {
    auto t = std::make_shared<TweenFloat>();
    t->endValue = 8;
    const std::vector<rt::Dynamic> args{rt::Dynamic(), rt::Dynamic(20)};
    rt::reflect::callMethod(rt::Dynamic(t), "_tween", args);
    EXPECT_TRUE(t->active);
    EXPECT_EQ(t->duration, 20);
    EXPECT_EQ(t->easing, tindral::utils::motion::Easing::linear);
    EXPECT_EQ(listed("activeObjects"), (std::vector<TweenObject*>{t.get()}));
    EXPECT_TRUE(listed("finishedObjects").empty());
    TweenManager::update(10);
    EXPECT_DOUBLE_EQ(t->value, 4);
    TweenManager::update(10);
    EXPECT_TRUE(listed("activeObjects").empty());
    EXPECT_EQ(listed("finishedObjects"), (std::vector<TweenObject*>{t.get()}));
    // Copies: changing what was read changes nothing in the manager.
    TweenManager::staticClass().getStatic("finishedObjects").as<rt::Array<std::shared_ptr<TweenObject>>>()->clear();
    EXPECT_EQ(TweenManager::finishedObjects.size(), 1u);
}

}  // namespace
