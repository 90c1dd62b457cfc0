#include <gtest/gtest.h>

#include <stdexcept>

#include "CustomControls.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/StoreFixture.h"
#include "platform/system/Files.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/Input.h"
#include "tindral/utils/Utils.h"

namespace {

using tindral::Input;
using tindral::utils::Utils;

std::vector<rt::Int> keysOf(const std::string& control) {
    auto keys = Input::getKeys(control);
    return keys ? keys->items() : std::vector<rt::Int>{};
}

// The built-in mapping of three controls, and the saved game attributes in the store "mySave".
class Remapping : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Input::resetStatics();
        Input::define("left", {37, 65});
        Input::define("fire", {32, 83});
        Input::define("right", {39, 68});
    }
    void TearDown() override {
        Input::resetStatics();
        StoreFixture::TearDown();
    }
    void save() {
        auto attributes = std::make_shared<rt::StringMap<rt::Dynamic>>();
        auto texts = rt::DynamicArray::make();
        const auto config = CustomControls::getControlConfig();
        for (const auto& t : config->items()) texts->push(rt::Dynamic(t));
        attributes->set("Controls", rt::Dynamic(texts));
        Utils::saveMap(attributes, "mySave", rt::Function());
    }
    std::shared_ptr<rt::ArrayBase> saved() {
        platform::SharedObject::closeAll();
        auto attributes = std::make_shared<rt::StringMap<rt::Dynamic>>();
        Utils::loadMap(attributes, "mySave", rt::Function::fromLambda([](bool) {}));
        return attributes->get("Controls").as<rt::ArrayBase>();
    }
    rt::TraceCapture traces;
};

TEST_F(Remapping, SetAndAddMoveKeysBetweenControlsWithTheirTraces) {
    CustomControls::setControl("left", 81);
    EXPECT_EQ(keysOf("left"), (std::vector<rt::Int>{81}));
    EXPECT_FALSE(Input::_keyControlMap->exists(37));  // the old keys drive nothing
    CustomControls::setControl("bomb", 66);           // a new control
    EXPECT_EQ(keysOf("bomb"), (std::vector<rt::Int>{66}));
    CustomControls::addKeyToControl("left", 32);  // taken from "fire"
    EXPECT_EQ(keysOf("left"), (std::vector<rt::Int>{81, 32}));
    EXPECT_EQ(keysOf("fire"), (std::vector<rt::Int>{83}));
    CustomControls::addKeyToControl("left", 81);  // moves to the end
    EXPECT_EQ(keysOf("left"), (std::vector<rt::Int>{32, 81}));
    CustomControls::setControlByName("fire", "NUMBER_1");
    CustomControls::setControlByName("fire", "number_1");
    CustomControls::addKeyToControlByName("fire", "SPACE");
    CustomControls::addKeyToControlByName("fire", "SPACEBAR");
    EXPECT_EQ(keysOf("fire"), (std::vector<rt::Int>{49, 32}));
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{
                                  "CustomControls:0: Set control left to key code 81.",
                                  "CustomControls:0: Set control bomb to key code 66.",
                                  "CustomControls:0: Add key code 32 to control left.",
                                  "CustomControls:0: Add key code 81 to control left.",
                                  "CustomControls:0: Set control fire to key NUMBER_1.",
                                  "CustomControls:0: Set control fire to key number_1.",
                                  "CustomControls:0: Failed to set control fire to unknown key number_1.",
                                  "CustomControls:0: Add key SPACE to control fire.",
                                  "CustomControls:0: Add key SPACEBAR to control fire.",
                                  "CustomControls:0: Failed to add unknown key SPACEBAR to control fire.",
                              }));
}

TEST_F(Remapping, ASavedMappingComesBackAndACrashMidSaveKeepsThePreviousOne) {
    CustomControls::setControl("left", 81);
    CustomControls::addKeyToControl("left", 90);
    save();
    // Stores are written on a worker thread, where a newer save replaces one still waiting: this one must land.
    platform::SaveWriter::instance().waitAll();
    // The next save dies between writing and replacing: the last good save must stay.
    CustomControls::setControl("left", 1);
    platform::Files::setBeforeRenameHook([](const std::string&) { throw std::runtime_error("power cut"); });
    save();
    // The cut must meet the write before the power comes back.
    platform::SaveWriter::instance().waitAll();
    platform::Files::setBeforeRenameHook(nullptr);

    Input::define("left", {37, 65});  // the game starts again with the built-in keys
    auto config = saved();
    ASSERT_NE(config, nullptr);
    CustomControls::applyControlConfig(config);
    EXPECT_EQ(keysOf("left"), (std::vector<rt::Int>{81, 90}));
    EXPECT_EQ(keysOf("fire"), (std::vector<rt::Int>{32, 83}));
    EXPECT_EQ(Input::_keyControlMap->get(90), Input::_controlMap->get("left"));
}

TEST_F(Remapping, AppliedTextsAreReadForgivingly) {
    // Key 0 drives one control at a time: the last text that maps it keeps it.
    auto config = rt::DynamicArray::of(
        {rt::Dynamic("left;37,65"), rt::Dynamic("ghost;70,x,7a"), rt::Dynamic("fire;"), rt::Dynamic("right")});
    CustomControls::applyControlConfig(config);
    EXPECT_EQ(keysOf("left"), (std::vector<rt::Int>{37, 65}));
    EXPECT_EQ(keysOf("ghost"), (std::vector<rt::Int>{70, 7}));  // an unknown name is made, not a crash
    EXPECT_EQ(keysOf("fire"), (std::vector<rt::Int>{}));        // its 0 went on to "right"
    EXPECT_EQ(keysOf("right"), (std::vector<rt::Int>{0}));      // saved without keys
    EXPECT_EQ(traces.lines().front(), "CustomControls:0: Set control left to keys [37,65].");

    // An entry that is no text stops there; what came before stays applied.
    auto bad = rt::DynamicArray::of({rt::Dynamic("left;81"), rt::Dynamic(5), rt::Dynamic("fire;90")});
    try {
        CustomControls::applyControlConfig(bad);
        ADD_FAILURE() << "no error";
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Invalid Cast");
    }
    EXPECT_EQ(keysOf("left"), (std::vector<rt::Int>{81}));
    EXPECT_EQ(keysOf("right"), (std::vector<rt::Int>{0}));
    CustomControls::applyControlConfig(nullptr);
}

}  // namespace
