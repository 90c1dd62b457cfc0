// The built game, opened as the program opens it: every name, number and picture its scripts rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/GameIds.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/io/mbs/scene/MbsScene.h"
#include "tindral/io/mbs/scene/layers/MbsImageBackground.h"
#include "tindral/io/mbs/scene/layers/MbsLayer.h"
#include "tindral/mbs/io/MbsReader.h"
#include "tindral/models/Font.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/GroupDef.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Resource.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/models/background/ImageBackground.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tools/content/PixelArt.h"

namespace tindral::test {
namespace {

using models::actor::ActorType;
using models::actor::Animation;
using models::actor::Sprite;
namespace actors = scripts::actors;
namespace fonts = scripts::fonts;
namespace sounds = scripts::sounds;

// The folder that contains "assets", fixed when the tests are compiled. The fixture installs it
// for lookups through Assets, and some cases join paths to it to read files straight from disk.
const std::filesystem::path ROOT = TINDRAL_BUILT_ASSETS;

// Behaviour IDs of the reusable behaviours (their class names carry them).
constexpr int ENEMY_PACKAGE = 22, SOUND = 107, ON_SCREEN_BUTTON = 3, ANIM_IN_OUT = 68, ENTRANCE = 32,
              CANNOT_EXIT_SCREEN = 11;

// Gives a case the loaded content without booting a game, so resources are fetched and their
// pictures loaded by hand.
class BuiltGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale and the folder are set before Data::get, which loads the content from what is
        // installed. If that fails, the fatal assertion keeps the case body from running.
        Engine::IMG_BASE = "4x";
        Engine::SCALE = 4;
        kit::GameKit::installFolder(ROOT);
        data = Data::get();
        ASSERT_TRUE(data);
    }
    void TearDown() override {
        kit::GameKit::uninstall();
        // Fonts, animations and the engine keep static state, and several cases switch the scale
        // to 1x, so all three are reset before another test uses them.
        models::Font::resetStatics();
        Animation::resetStatics();
        Engine::resetStatics();
    }

    std::shared_ptr<ActorType> type(int id) { return data->resources->get(id).as<ActorType>(); }
    // Animations are keyed by ID, so a name needs a walk through all of them. The result is null
    // when no name matches; if two shared a name, the one visited last would be returned.
    static std::shared_ptr<Animation> animation(const Sprite& sprite, const std::string& name) {
        std::shared_ptr<Animation> found;
        for (const auto& [id, a] : *sprite.animations)
            if (a->animName == name) found = a;
        return found;
    }

    std::shared_ptr<Data> data;
};

// One animation that a type must have. The frame count is a lower bound, so a picture may gain
// frames without a change here, while {"default", 3} fails if it shrinks to two.
struct Anim {
    const char* name;
    int minFrames = 1;
};

// One row of expectations for an actor type. A behaviour with an empty value map must still be
// attached; its values are just not compared.
struct TypeCase {
    int id;
    const char* name;
    // The collision group; the pairs that may touch are checked in LayersGroupsAndPairs.
    int group;
    // False for the shoot and ammo prompts alone: these two are not to stop with the rest of the
    // game when it pauses.
    bool pausable;
    std::vector<Anim> animations;                            // the first is the default
    std::map<int, std::map<std::string, double>> behaviors;  // behaviour ID -> number values the data gives
};

// Every actor type the scripts create, with what they count on. "default" is the name of an animation the
// scripts never switch to by name.
const std::vector<TypeCase>& typeCases() {
    // Built on the first call and shared by the cases that walk it. In each row the order of the
    // animations matters only for the first, which must be the default; the rest are looked up by
    // name.
    static const std::vector<TypeCase> cases = {
        // play
        {actors::SHIP, "Ship", 0, true, {{"Single"}, {"Double"}, {"Triple"}, {"Spread"}}, {}},
        {actors::ENEMY_SHOT, "EnemyShot", 4, true, {{"EnemyGreen"}}, {}},
        {actors::BOMBER,
         "Bomber",
         5,
         true,
         {{"default", 3}, {"Bomb"}},
         {{ENEMY_PACKAGE, {{"MaxHP", 2}, {"Score", 10}}}}},
        {actors::EXPLOSION, "Explosion", 3, true, {{"default", 2}}, {}},
        {actors::BEAMER, "Beamer", 5, true, {{"default", 3}}, {{ENEMY_PACKAGE, {{"MaxHP", 4}, {"Score", 25}}}}},
        {actors::LIVES, "Lives", 2, true, {{"default"}}, {}},
        {actors::LANCER,
         "Lancer",
         5,
         true,
         {{"Idle"}, {"Left"}, {"Right"}, {"Cooling"}},
         {{ENEMY_PACKAGE, {{"MaxHP", 3}, {"Score", 30}}}}},
        {actors::LANCE_BEAM, "LanceBeam", 9, true, {{"default"}}, {}},
        {actors::SPARK, "Spark", 3, true, {{"default", 2}}, {}},
        {actors::WAVE_BANNER, "WaveBanner", 3, true, {{"default"}}, {}},
        {actors::PUFF, "Puff", 3, true, {{"default", 2}}, {}},
        {actors::MINER, "Miner", 5, true, {{"Idle"}, {"Mine"}}, {{ENEMY_PACKAGE, {{"MaxHP", 3}, {"Score", 20}}}}},
        {actors::ENEMY_SHIELD, "EnemyShield", 4, true, {{"default"}, {"Beamer"}, {"Lancer"}, {"Miner"}}, {}},
        {actors::MINE, "Mine", 4, true, {{"Mine"}}, {}},
        {actors::PLAYER_SHIELD, "PlayerShield", 6, true, {{"1"}, {"2"}, {"3"}}, {}},
        {actors::CAPSULE,
         "Capsule",
         7,
         true,
         {{"default"},
          {"ExtraLife"},
          {"ScatterShot"},
          {"TripleShot"},
          {"DoubleShot"},
          {"FireRateUp"},
          {"SpeedUp"},
          {"ShieldPickup"},
          {"Invert"}},
         {}},
        {actors::SPREAD_BUTTON, "SpreadButton", 2, true, {{"off"}, {"on"}}, {}},
        {actors::SUPER_BEAMER,
         "SuperBeamer",
         5,
         true,
         {{"default"}},
         {{ENEMY_PACKAGE, {{"MaxHP", 8}, {"Score", 60}}}, {ENTRANCE, {}}}},
        {actors::TRIPLE_BUTTON, "TripleButton", 2, true, {{"off"}, {"on"}}, {}},
        {actors::DOUBLE_BUTTON, "DoubleButton", 2, true, {{"off"}, {"on"}}, {}},
        {actors::PLAYER_SHOT, "PlayerShot", 4, true, {{"PlayerBlue", 3}}, {}},
        {actors::CARRIER,
         "Carrier",
         5,
         true,
         {{"Full", 3}, {"Left"}, {"Right"}, {"Empty"}, {"SpawnFull"}, {"SpawnLeft"}, {"SpawnRight"}, {"SpawnEmpty"}},
         {{ENEMY_PACKAGE, {{"MaxHP", 16}, {"Score", 150}}}, {ENTRANCE, {}}, {CANNOT_EXIT_SCREEN, {}}}},
        // interface with events
        {actors::LEFT_ARROW, "LeftArrow", 2, true, {{"Normal"}, {"Pressed"}, {"Hover"}}, {{ON_SCREEN_BUTTON, {}}}},
        {actors::RIGHT_ARROW, "RightArrow", 2, true, {{"Normal"}, {"Pressed"}, {"Hover"}}, {{ON_SCREEN_BUTTON, {}}}},
        {actors::CORNER_ICON, "CornerIcon", 2, true, {{"default", 2}}, {}},
        {actors::RESUME_BUTTON, "ResumeButton", 2, true, {{"default"}}, {}},
        {actors::MUSIC_ROW, "MusicRow", 2, true, {{"default"}}, {}},
        {actors::EFFECT_ROW, "EffectRow", 2, true, {{"default"}}, {}},
        {actors::ABOUT_BUTTON, "AboutButton", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::PHOTOS_LINK, "PhotosLink", 2, true, {{"default"}}, {}},
        {actors::SOCIAL_LINK, "SocialLink", 2, true, {{"default"}}, {}},
        {actors::MESSAGES_LINK, "MessagesLink", 2, true, {{"default"}}, {}},
        {actors::CHAT_LINK, "ChatLink", 2, true, {{"default"}}, {}},
        {actors::RETURN_BUTTON, "ReturnButton", 2, true, {{"default"}}, {}},
        {actors::SCHEME_ITEM, "SchemeItem", 2, true, {{"arrow"}, {"touch"}, {"tilt"}}, {}},
        {actors::SITE_LINK, "SiteLink", 2, true, {{"default"}}, {}},
        {actors::KILLS_LABEL, "KillsLabel", 2, true, {{"default"}, {"static"}, {"exit"}}, {}},
        {actors::AD_FOR_LIFE_BUTTON, "AdForLifeButton", 2, true, {{"default"}}, {}},
        {actors::PLAY_AGAIN_BUTTON, "PlayAgainButton", 2, true, {{"default"}}, {}},
        {actors::EXTRA_LIFE_LABEL, "ExtraLifeLabel", 2, true, {{"default"}, {"static"}, {"exit"}}, {}},
        {actors::ENEMY_ICON,
         "EnemyIcon",
         2,
         true,
         {{"Bomber"}, {"Beamer"}, {"Miner"}, {"Lancer"}, {"Carrier"}, {"SuperBeamer"}, {"?"}},
         {}},
        {actors::STATS_BUTTON, "StatsButton", 2, true, {{"default"}}, {}},
        {actors::RETURN_TO_TITLE_BUTTON, "ReturnToTitleButton", 2, true, {{"default"}}, {}},
        {actors::EXIT_TO_TITLE_BUTTON,
         "ExitToTitleButton",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {}}}},
        {actors::MENU_BUTTON, "MenuButton", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::BLINKER, "Blinker", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {{"SelfExit", 4}}}}},
        {actors::VIBRATE_TOGGLE, "VibrateToggle", 2, true, {{"on"}, {"off"}}, {}},
        {actors::SLIDER_BUTTON, "SliderButton", 2, true, {{"minus"}, {"plus"}}, {}},
        {actors::TILT_ROW, "TiltRow", 2, true, {{"default"}}, {}},
        {actors::RESET_TUTORIALS_BUTTON, "ResetTutorialsButton", 2, true, {{"0"}, {"1"}}, {}},
        {actors::FEEDBACK_BUTTON, "FeedbackButton", 2, true, {{"default"}}, {}},
        {actors::FULL_SCREEN_TOGGLE, "FullScreenToggle", 2, true, {{"on"}, {"off"}}, {}},
        {actors::REMAP_LEFT, "RemapLeft", 2, true, {{"off"}, {"on"}}, {}},
        {actors::REMAP_RIGHT, "RemapRight", 2, true, {{"off"}, {"on"}}, {}},
        {actors::REMAP_FIRE, "RemapFire", 2, true, {{"off"}, {"on"}}, {}},
        {actors::REMAP_AMMO1, "RemapAmmo1", 2, true, {{"off"}, {"on"}}, {}},
        {actors::REMAP_AMMO2, "RemapAmmo2", 2, true, {{"off"}, {"on"}}, {}},
        {actors::REMAP_AMMO3, "RemapAmmo3", 2, true, {{"off"}, {"on"}}, {}},
        {actors::RESET_CONTROLS_BUTTON, "ResetControlsButton", 2, true, {{"off", 2}, {"on"}}, {}},
        {actors::SHOOT_PROMPT, "ShootPrompt", 2, false, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::AMMO_PROMPT, "AmmoPrompt", 2, false, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::ARROW_LAYOUT, "ArrowLayout", 2, true, {{"0"}, {"1"}, {"2"}, {"3"}}, {}},
        {actors::DONATE_LINK, "DonateLink", 2, true, {{"default"}}, {}},
        {actors::OTHER_GAME_LINK, "OtherGameLink", 2, true, {{"default"}}, {}},
        {actors::STORE_LINK, "StoreLink", 2, true, {{"static"}, {"flash"}}, {}},
        {actors::INFO_CARD, "InfoCard", 2, true, {{"rate"}, {"kofi"}, {"driftwood"}}, {}},
        // still elements
        {actors::SCORE_LABEL, "ScoreLabel", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::TITLE_LOGO, "TitleLogo", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::TITLE_PROMPT, "TitlePrompt", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::ABOUT_FOOTER, "AboutFooter", 2, true, {{"default"}}, {}},
        {actors::GAME_OVER_HEADING,
         "GameOverHeading",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {}}}},
        {actors::WAVES_LABEL, "WavesLabel", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::BEST_WAVES_LABEL, "BestWavesLabel", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::HI_SCORE_LABEL, "HiScoreLabel", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::BEST_KILLS_LABEL, "BestKillsLabel", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::DOUBLE_SHOT_LABEL,
         "DoubleShotLabel",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {{"SelfExit", 0.75}}}}},
        {actors::TRIPLE_SHOT_LABEL,
         "TripleShotLabel",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {{"SelfExit", 0.75}}}}},
        {actors::SCATTER_SHOT_LABEL,
         "ScatterShotLabel",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {{"SelfExit", 0.75}}}}},
        {actors::SPEED_UP_LABEL,
         "SpeedUpLabel",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {{"SelfExit", 0.75}}}}},
        {actors::FIRE_RATE_UP_LABEL,
         "FireRateUpLabel",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {{"SelfExit", 0.75}}}}},
        {actors::SHIELD_LABEL,
         "ShieldLabel",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {{"SelfExit", 0.75}}}}},
        {actors::INVERT_LABEL,
         "InvertLabel",
         2,
         true,
         {{"default"}, {"static"}, {"exit"}},
         {{ANIM_IN_OUT, {{"SelfExit", 0.75}}}}},
        {actors::LIFETIME_PANEL, "LifetimePanel", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::RECORDS_HEADING, "RecordsHeading", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::KILLS_ROW, "KillsRow", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::WAVES_ROW, "WavesRow", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::GAMES_ROW, "GamesRow", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::BEST_WAVES_ROW, "BestWavesRow", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::CONFIRM_PANEL, "ConfirmPanel", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
        {actors::TWINKLE, "Twinkle", 2, true, {{"default"}}, {}},
        {actors::DIVIDER, "Divider", 2, true, {{"default"}}, {}},
        {actors::POINTER, "Pointer", 2, true, {{"default"}}, {}},
        {actors::SPLASH, "Splash", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {{"SelfExit", 3.5}}}}},
        {actors::PAUSE_HEADING, "PauseHeading", 2, true, {{"default"}, {"static"}, {"exit"}}, {{ANIM_IN_OUT, {}}}},
    };
    return cases;
}

TEST_F(BuiltGame, EveryActorTypeAsTheScriptsExpectIt) {
    // Guards the table itself: a row dropped by accident would otherwise just reduce what is
    // checked.
    ASSERT_EQ(typeCases().size(), 94u);
    std::set<int> ids;
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.name);
        // insert reports false for an ID already seen, so two names with the same ID fail here.
        EXPECT_TRUE(ids.insert(c.id).second);
        auto t = type(c.id);
        // Fatal, because the checks below dereference the type; the first missing one ends the
        // whole case.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->name, c.name);
        EXPECT_EQ(t->groupID, c.group);
        EXPECT_EQ(t->pausable, c.pausable);
        // A body for every type: a type without one never starts its scripts.
        EXPECT_EQ(t->physicsMode, models::PhysicsMode::NORMAL_PHYSICS);
        // Together with ignoreGravity this gives a body that can be moved by velocity but does not
        // fall.
        EXPECT_EQ(t->bodyDef->type, b2_dynamicBody);
        EXPECT_TRUE(t->ignoreGravity);

        auto sprite = t->getSprite();
        ASSERT_TRUE(sprite);
        // The equal count, together with the lookup of each name below, rules out extra animations
        // as well as missing ones.
        ASSERT_EQ(sprite->animations->count(), static_cast<rt::Int>(c.animations.size()));
        EXPECT_EQ(sprite->animations->get(sprite->defaultAnimation)->animName, c.animations.front().name);
        for (const Anim& a : c.animations) {
            auto anim = animation(*sprite, a.name);
            ASSERT_TRUE(anim) << a.name;
            EXPECT_GE(anim->frameCount, a.minFrames) << a.name;
            // Each animation needs its own shape, as one without any could not touch anything
            // while it plays. Sensors report an overlap but do not push the bodies apart, so a hit
            // never deflects an actor.
            ASSERT_GT(anim->physicsShapes->count(), 0) << a.name;
            for (const auto& [id, f] : *anim->physicsShapes) EXPECT_TRUE(f->isSensor) << a.name;
        }

        // Its event sheet, which keeps its constructor's defaults, then the reusable behaviours and their values.
        std::set<std::string> expected = {std::to_string(1000 + c.id)};
        // The keys are IDs written as text. A type with ID 12 and the enemy package must have
        // exactly "1012" and "22": its own event sheet at 1000 plus the ID, and the shared
        // behaviour.
        for (const auto& [id, values] : c.behaviors) expected.insert(std::to_string(id));
        std::set<std::string> attached;
        for (const auto& [key, instance] : *t->behaviorValues) attached.insert(key);
        // Comparing whole sets catches a behaviour attached by mistake as well as one left out.
        EXPECT_EQ(attached, expected);
        // The sheet's number, name and class name are all derived from the type's ID, so
        // renumbering a type in the content moves all three together.
        auto sheet = data->behaviors->get(1000 + c.id).as<behavior::Behavior>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->classname, "scripts.ActorEvents_" + std::to_string(c.id));
        EXPECT_EQ(sheet->name, "ActorEvents_" + std::to_string(c.id));
        EXPECT_TRUE(sheet->isEvent);
        for (const auto& [id, values] : c.behaviors) {
            auto def = data->behaviors->get(id).as<behavior::Behavior>();
            ASSERT_TRUE(def) << id;
            auto instance = t->behaviorValues->get(std::to_string(id));
            ASSERT_TRUE(instance) << id;
            for (const auto& [display, value] : values) {
                // The table gives display names such as "MaxHP", but an instance stores its values
                // by attribute key. The behaviour's definition links the two, so the key is
                // searched for there first.
                std::string key;
                for (const auto& [k, attribute] : *def->attributes)
                    if (attribute->fullName == display) key = k;
                // Still empty when the definition has no attribute of that display name; reading
                // on would look up a value under an empty key.
                ASSERT_FALSE(key.empty()) << display;
                EXPECT_DOUBLE_EQ(instance->values->get(key).toFloat(), value) << display;
            }
        }
    }
    // The arrows steer by the named controls.
    for (auto [id, control] : {std::pair{actors::LEFT_ARROW, "left"}, std::pair{actors::RIGHT_ARROW, "right"}}) {
        // Here the attributes are read by their raw keys: "4" must hold the control's name and "1"
        // the name of the animation for the normal state, which the arrow rows of the table list
        // as "Normal".
        auto values = type(id)->behaviorValues->get(std::to_string(ON_SCREEN_BUTTON))->values;
        EXPECT_EQ(values->get("4").toString(), control);
        EXPECT_EQ(values->get("1").toString(), "Normal");
    }
}

TEST_F(BuiltGame, EveryPictureLoadsAtBothScalesInTheSizeItsAnimationNeeds) {
    // Counts animations, once for each scale, so that the end of the case can tell that the loops
    // really had something to check.
    int checked = 0;
    for (int scale : {1, 4}) {
        // The folder name and the factor must change together: the folder decides which files are
        // read, the factor what size is expected of them.
        Engine::IMG_BASE = std::to_string(scale) + "x";
        Engine::SCALE = scale;
        for (const TypeCase& c : typeCases()) {
            auto sprite = type(c.id)->getSprite();
            for (const auto& [animID, a] : *sprite->animations) {
                // An animation keeps the pictures it has loaded, so without the unload the second
                // pass could measure those of the first scale again.
                a->unloadGraphics();
                a->loadGraphics();
                ASSERT_TRUE(a->graphicsLoaded) << c.id << " " << a->animName << " at " << scale;
                ASSERT_EQ(static_cast<rt::Int>(a->frames.size()), a->frameCount);
                for (const auto& frame : a->frames) {
                    ASSERT_NE(frame, Animation::UNLOADED);
                    // frameWidth and frameHeight are in 1x units, so a frame of 10 x 12 must be 40
                    // x 48 pixels at scale 4.
                    EXPECT_EQ(frame->width(), a->frameWidth * scale) << c.id << " " << a->animName;
                    EXPECT_EQ(frame->height(), a->frameHeight * scale) << c.id << " " << a->animName;
                }
                ++checked;
            }
        }
        // Backgrounds are not actor types, so the table does not cover them. Their first picture
        // is fetched by path, for example "assets/graphics/4x/background-400-0.png", and must fill
        // the logical screen: 320 x 520 at scale 4.
        for (int id : {400, 401, 402}) {
            auto background = data->resources->get(id).as<models::background::ImageBackground>();
            ASSERT_TRUE(background) << id;
            auto picture = platform::Assets::getBitmapData(
                "assets/graphics/" + Engine::IMG_BASE + "/background-" + std::to_string(id) + "-0.png", false);
            ASSERT_TRUE(picture) << id;
            EXPECT_EQ(picture->width(), 80 * scale);
            EXPECT_EQ(picture->height(), 130 * scale);
        }
    }
    // More than 200 animations at each of the two scales; if the sprites came back empty, the
    // loops above would pass without testing anything.
    EXPECT_GT(checked, 2 * 200);
}

// Each link of the About screen names its page under its sign, centred, in the game's small type.
TEST_F(BuiltGame, EveryLinkShowsItsNameUnderItsSign) {
    // The expected lettering is drawn here from the font's source file and compared with the built
    // picture pixel by pixel, so a change to the glyphs needs the pictures built again.
    const auto fonts = content::GlyphFont::parse(
        content::readText(std::filesystem::path(TINDRAL_SOURCE_DIR) / "content/fonts/small.glyphs"), "small.glyphs");
    // A reference into the map above, which therefore has to live until the end of the case.
    const content::GlyphFont& small = fonts.at("small");
    const std::pair<int, const char*> links[] = {{actors::PHOTOS_LINK, "PICS"},         {actors::SOCIAL_LINK, "FANS"},
                                                 {actors::MESSAGES_LINK, "FEED"},       {actors::CHAT_LINK, "CHAT"},
                                                 {actors::SITE_LINK, "SITE"},           {actors::DONATE_LINK, "DONATE"},
                                                 {actors::OTHER_GAME_LINK, "DRIFTWOOD"}};
    // At 1x one cell of a glyph is one pixel, so grid and picture can be compared without scaling.
    Engine::IMG_BASE = "1x";
    Engine::SCALE = 1;
    for (const auto& [id, name] : links) {
        auto a = animation(*type(id)->getSprite(), "default");
        ASSERT_TRUE(a) << id;
        // Loads the picture afresh, as the scale has changed since the fixture set it to 4x.
        a->unloadGraphics();
        a->loadGraphics();
        ASSERT_FALSE(a->frames.empty()) << id;
        const auto& picture = a->frames[0];
        const int w = picture->width(), h = picture->height();
        // The name in silver, in the rows above the outline's last one; every cell around a letter is opaque (the
        // dark outline that keeps the starfield from joining the letters).
        const int top = h - small.height - 1;
        // With letters 5 rows high, a picture of 20 rows gives top = 14: the name fills rows 14 to
        // 18 and the outline's last row is 19. Requiring at least 12 leaves room for the sign
        // above.
        ASSERT_GE(top, 12) << id << ": a sign with its name below";
        content::Grid expected = content::Grid::blank(w, small.height);
        // Adding 1 puts the odd cell of the leftover space on the left: a name 15 wide in a
        // picture of 20 starts at (20 - 15 + 1) / 2 = 3, with 2 cells free on the right.
        small.draw(expected, (w - small.measure(name) + 1) / 2, 0, name, '#');
        // Both pictures become text, with '#' for ink and '/' after each row, so a failure prints
        // the two shapes and the place where they differ.
        std::string want, got;
        int bareNeighbours = 0;
        for (int y = 0; y < small.height; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool ink = expected.at(x, y) == '#';
                want += ink ? '#' : '.';
                // Only this exact colour counts as ink. Another shade in a letter reads as '.',
                // and the same colour outside the letters reads as '#'; either makes the strings
                // differ.
                got += picture->getPixel32(x, top + y) == 0xFF94B0C2u ? '#' : '.';
                // The outline is required around letters only, so empty cells skip the search
                // through neighbours.
                if (!ink) continue;
                // The columns are checked against the picture's edges, since a name may reach
                // them. The rows need no check: top is at least 12, and the row below the last
                // letter row is h - 1, still inside. The shift by 24 leaves the alpha byte, where
                // 0 means fully transparent.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (x + dx >= 0 && x + dx < w && (picture->getPixel32(x + dx, top + y + dy) >> 24) == 0)
                            ++bareNeighbours;
            }
            want += '/';
            got += '/';
        }
        EXPECT_EQ(got, want) << id << " " << name;
        EXPECT_EQ(bareNeighbours, 0) << id << " " << name;
    }
}

TEST_F(BuiltGame, LayersGroupsAndPairs) {
    // The scene file is read directly here, without starting the scene, so what is checked is the
    // stored data and not what the scripts later make of it.
    auto bytes = platform::Assets::getBytes("assets/data/scene-0.mbs");
    ASSERT_TRUE(bytes);
    auto reader = std::make_shared<::tindral::mbs::io::MbsReader>(io::mbs::Typedefs::get(), false, true);
    reader->readData(*bytes);
    auto scene = ::tindral::mbs::io::mbsAs<io::mbs::scene::MbsScene>(reader->getRoot());
    ASSERT_TRUE(scene);
    // The scene may be larger than the logical screen of 80 x 130 but not smaller.
    EXPECT_GE(scene->getWidth(), 80);
    EXPECT_GE(scene->getHeight(), 130);
    // With no gravity in either direction, actors move only as they are told to.
    EXPECT_EQ(scene->getGravityX(), 0);
    EXPECT_EQ(scene->getGravityY(), 0);
    // No actor is placed in the scene's own data; those that appear are created by scripts.
    EXPECT_EQ(scene->getActorInstances()->length(), 0);
    // The scene's event sheet and its sound behaviour, whose channel list the data gives: 0 and 1 taken.
    EXPECT_EQ(scene->getEventSnippetID(), 999);
    auto snippets = scene->getSnippets();
    std::map<int, std::vector<int>> scenePropertyIDs;
    // The lists are read with a cursor: each getNextObject call moves on by one, so it must run
    // exactly once for each element, and the length is taken before the loop.
    for (rt::Int i = 0, n = snippets->length(); i < n; ++i) {
        const auto& snippet = snippets->getNextObject();
        // Indexing the map creates the entry even if no property follows. That is how snippet 999
        // shows up with an empty list instead of being absent.
        auto& ids = scenePropertyIDs[snippet->getId()];
        auto properties = snippet->getProperties();
        // Collects the IDs of the values stored for this snippet. The sound behaviour must have
        // exactly one, with ID 1; its content is not read here.
        for (rt::Int k = 0, m = properties->length(); k < m; ++k) ids.push_back(properties->getNextObject()->getId());
    }
    EXPECT_EQ(scenePropertyIDs, (std::map<int, std::vector<int>>{{999, {}}, {SOUND, {1}}}));
    std::map<std::string, std::tuple<int, int, int>> layers;  // name -> ID, opacity, background resource
    auto list = scene->getLayers();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // Reading comes before the test for null, so an entry that is no layer is still consumed
        // and the next turn starts at the right place.
        auto layer = ::tindral::mbs::io::mbsAs<io::mbs::scene::layers::MbsLayer>(list->readObject());
        if (!layer) continue;  // the colour behind everything
        // An image background is a layer with a picture resource; -1 stands for a layer that has
        // none.
        auto image = ::tindral::mbs::io::mbsAs<io::mbs::scene::layers::MbsImageBackground>(layer);
        layers[layer->getName()] = {layer->getId(), layer->getOpacity(), image ? image->getResourceID() : -1};
    }
    // ScreenFlash is the one layer that starts at opacity 0: its picture is in place but cannot be
    // seen until something raises the opacity.
    const std::map<std::string, std::tuple<int, int, int>> expected = {
        {"Space", {0, 100, 400}},     {"Main", {2, 100, -1}},       {"Effect", {3, 100, -1}}, {"UI", {4, 100, -1}},
        {"ScreenFlash", {5, 0, 402}}, {"MenuSpace", {6, 100, 401}}, {"Menu", {1, 100, -1}},
    };
    EXPECT_EQ(layers, expected);
    // The picture test accepts resource 400 as any image background; here it must be the scrolling
    // kind.
    auto space = data->resources->get(400).as<models::background::ScrollingBackground>();
    EXPECT_TRUE(space) << "the Space background scrolls";

    auto model = models::GameModel::get();
    std::map<int, std::string> groups;
    for (const auto& g : model->groups->items()) groups[g->ID] = g->name;
    // These groups have to exist; others are allowed. ID 1 is left out, as it is in the pair check
    // below.
    for (int id : {0, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(groups.count(id)) << id;
    // Each pair is written once with the smaller ID first. By the type table, {0, 9} is the ship
    // and the lance beam, {4, 5} shots and enemies, {0, 7} the ship and a capsule. Groups 2 and 3,
    // the interface and the short effects, appear in no pair, so they touch nothing.
    const std::set<std::pair<int, int>> pairs = {{0, 4}, {0, 5}, {0, 7}, {0, 9}, {4, 4},
                                                 {4, 5}, {4, 6}, {4, 8}, {5, 6}};
    // Runs through both orders of each pair, so a rule entered in one direction only fails as well
    // as a pair that should not collide.
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            if (a == 1 || b == 1) continue;  // terrain: the game has none
            // Sorting the two IDs matches the way the set is written: 5 and 0 are looked up as {0,
            // 5}.
            const bool wanted = pairs.count({std::min(a, b), std::max(a, b)}) > 0;
            EXPECT_EQ(models::GameModel::collides(a, b), wanted) << a << "-" << b;
        }
    }
}

TEST_F(BuiltGame, BehavioursByClassName) {
    // What the data must say about a behaviour: the class name has to fit a compiled script, and
    // the attribute names are the ones shown to an editor, not the keys used for storage.
    struct Case {
        int id;
        const char* name;
        const char* classname;
        const char* type;
        bool isEvent;
        std::vector<const char*> attributes;
    };
    // Covers the reusable behaviours once, apart from the types that use them. Number 106 is
    // attached to no type in the table above, so this is the one place where it is checked.
    const Case cases[] = {
        {999, "SceneEvents_0", "scripts.SceneEvents_0", "scene", true, {}},
        {22, "EnemyPackage", "scripts.Design_22_22_EnemyPackage", "actor", false, {"HP", "Score", "MaxHP", "Random"}},
        {107, "sound", "scripts.Design_107_107_sound", "scene", false, {"channels"}},
        {3,
         "OnScreenButton",
         "scripts.Design_3_3_OnScreenButton",
         "actor",
         false,
         {"Normal Animation", "Pressed Animation", "Hover Animation", "Control", "Show Only in Mobile Games", "Down",
          "Allow Slide", "On Self", "Was Touching", "Enable Multi-Touch", "Touching IDs", "Button Name"}},
        {68, "AnimInOut", "scripts.Design_68_68_AnimInOut", "actor", false, {"Duration", "SelfExit"}},
        {106,
         "VerticleShooterMovement",
         "scripts.Design_106_106_VerticleShooterMovement",
         "actor",
         false,
         {"Move", "Invert", "SpeedUp", "Control", "ShieldAnchor", "Shield"}},
        {32, "Entrance", "scripts.Design_32_32_Entrance", "actor", false, {}},
        {11, "CannotExitScreen", "scripts.Design_11_11_CannotExitScreen", "actor", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = data->behaviors->get(c.id).as<behavior::Behavior>();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->name, c.name);
        EXPECT_EQ(b->classname, c.classname);
        EXPECT_EQ(b->type, c.type);
        EXPECT_EQ(b->isEvent, c.isEvent);
        // Names are compared as sets, so their order in the data is free, but an added, missing or
        // renamed attribute fails.
        std::set<std::string> names, wanted(c.attributes.begin(), c.attributes.end());
        for (const auto& [key, a] : *b->attributes) names.insert(a->fullName);
        EXPECT_EQ(names, wanted);
    }
}

TEST_F(BuiltGame, SoundsByNameAndIDWithLengthsThatSuitTheirUse) {
    // The length must lie between the two bounds, both included. The music flag settles four
    // things together: streaming, looping, the folder and the way the file is opened.
    struct Case {
        int id;
        const char* name;
        double minMs, maxMs;
        bool music;
    };
    // The bounds follow the use: a laser that is fired again and again stays within 250 ms, while
    // the music, which repeats, must last at least 30 seconds and at most two minutes.
    const Case cases[] = {
        {sounds::AMMO_PICKUP, "AmmoPickup", 100, 600, false},
        {sounds::SHIELD_PICKUP, "ShieldPickup", 100, 600, false},
        {sounds::LIFE_PICKUP, "LifePickup", 100, 700, false},
        {sounds::CONTROLS_INVERTED, "ControlsInverted", 100, 700, false},
        {sounds::PLAYER_EXPLODE, "PlayerExplode", 400, 1500, false},
        {sounds::BOMBER_EXPLOSION1, "BomberExplosion1", 200, 1000, false},
        {sounds::PLAYER_LASER, "PlayerLaser", 50, 250, false},
        {sounds::SHIELD_HIT, "ShieldHit", 50, 400, false},
        {sounds::LASER_HIT, "LaserHit", 30, 250, false},
        {sounds::ENEMY_LASER, "EnemyLaser", 50, 300, false},
        {sounds::BOMB_ATTACK, "BombAttack", 100, 700, false},
        {sounds::LANCER_SHOT, "LancerShot", 100, 600, false},
        {sounds::SELECT1, "Select1", 30, 200, false},
        {sounds::ENEMY_DESTROYED, "EnemyDestroyed", 200, 900, false},
        {sounds::ENEMY_HIT, "EnemyHit", 30, 200, false},
        {sounds::BUTTON_PRESS, "ButtonPress", 30, 250, false},
        {sounds::VIGIL, "Vigil", 30000, 120000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = data->resources->get(c.id).as<models::Sound>();
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->name, c.name);
        // Looking up by name and by ID must lead to the same object, not to two copies of the
        // sound.
        EXPECT_EQ(data->resourceMap->get(c.name).as<models::Sound>(), sound);
        EXPECT_EQ(sound->streaming, c.music);
        EXPECT_EQ(sound->looping, c.music);
        // A sound effect with ID 50 would be "assets/sfx/sound-50.ogg"; music takes the other
        // folder with the same pattern.
        const std::string path =
            std::string(c.music ? "assets/music/" : "assets/sfx/") + "sound-" + std::to_string(c.id) + ".ogg";
        // The file is opened from disk rather than through the resource, so this proves that the
        // file exists and can be decoded, and its length comes from the audio itself.
        auto clip = c.music ? platform::Sound::streamFromFile((ROOT / path).string())
                            : platform::Sound::fromFile((ROOT / path).string());
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), c.minMs);
        EXPECT_LE(clip->length(), c.maxMs);
    }
}

// The scripts are compiled with the ids the content build wrote from game.json: the data the game loads gives
// each name that id, whatever form the name's constant took.
TEST_F(BuiltGame, TheScriptsIdsAreThoseTheDataGivesTheirNames) {
    // A sample from each kind of constant: actors, sounds and fonts, among them names with a digit
    // at the end or several words, where the constant's spelling differs most from the name.
    const std::pair<const char*, int> resources[] = {
        {"Ship", actors::SHIP},
        {"EnemyShield", actors::ENEMY_SHIELD},
        {"AdForLifeButton", actors::AD_FOR_LIFE_BUTTON},
        {"RemapAmmo1", actors::REMAP_AMMO1},
        {"BomberExplosion1", sounds::BOMBER_EXPLOSION1},
        {"ButtonPress", sounds::BUTTON_PRESS},
        {"Vigil", sounds::VIGIL},
        {"Figures", fonts::FIGURES},
        {"WaveNumber", fonts::WAVE_NUMBER},
    };
    for (const auto& [name, id] : resources) {
        // Taken as the common base class, because the list mixes actor types, sounds and fonts and
        // only the ID is needed.
        auto resource = data->resourceMap->get(name).as<models::Resource>();
        ASSERT_TRUE(resource) << name;
        EXPECT_EQ(resource->ID, id) << name;
    }
    // The engine reads the scene list when it starts; there is none here.
    auto model = models::GameModel::get();
    // No engine is started in this fixture, so the list has to be loaded by hand before scenes can
    // be read.
    model->loadScenes();
    auto scenes = model->scenes;
    ASSERT_TRUE(scenes);
    auto scene = scenes->get(scripts::scenes::VIGIL);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name, "Vigil");
}

TEST_F(BuiltGame, FontsHaveTheirGlyphsAtBothScales) {
    // A font and the characters it has to draw.
    struct Case {
        int id;
        std::string chars;
        int height;  // at 1x
    };
    // The wave number needs digits only; the figures also need "K", the point and the minus sign.
    const Case cases[] = {{fonts::FIGURES, "0123456789K.-", 5}, {fonts::WAVE_NUMBER, "0123456789", 7}};
    for (int scale : {1, 4}) {
        Engine::IMG_BASE = std::to_string(scale) + "x";
        Engine::SCALE = scale;
        for (const Case& c : cases) {
            auto font = data->resources->get(c.id).as<models::Font>();
            ASSERT_TRUE(font);
            // As with the animations, the glyphs of the previous scale have to go before those of
            // the current one can be loaded.
            font->unloadGraphics();
            font->loadGraphics();
            // Both are needed: the flag says that loading was carried out, the pointer that a font
            // came of it, and the lines below use the pointer.
            ASSERT_TRUE(font->graphicsLoaded && font->font) << c.id;
            EXPECT_TRUE(font->isBitmapFont(nullptr)) << c.id;
            // Figures must have 13 glyphs and WaveNumber 10. As each character is also looked up
            // below, the equal count leaves no room for glyphs beyond those listed.
            EXPECT_EQ(font->font->get_numLetters(), static_cast<rt::Int>(c.chars.size()));
            for (char ch : c.chars) {
                // Going through unsigned char keeps the character code from turning negative where
                // char is signed.
                auto glyph = font->font->glyph(static_cast<unsigned char>(ch));
                ASSERT_TRUE(glyph) << c.id << " '" << ch << "'";
                // A glyph with no advance would leave the next one drawn on top of it.
                EXPECT_GT(glyph->xadvance, 0);
            }
            // A font without a height counts as 0 and fails. Otherwise it must be at least as tall
            // as its digits: 20 pixels for Figures at scale 4.
            EXPECT_GE(font->getHeight().value_or(0), c.height * scale) << c.id;
        }
    }
    // Built by hand with ID -1, so it belongs to none of the content's resources, yet it must come
    // with a usable set of glyphs right after construction.
    auto defaultFont = std::make_shared<models::Font>(-1, 0, "", true);
    ASSERT_TRUE(defaultFont->font);
    EXPECT_GE(defaultFont->font->get_numLetters(), 60);
}

TEST_F(BuiltGame, InitialGameAttributes) {
    auto attributes = models::GameModel::get()->gameAttributes;
    // The values of a first start, before any saved game: counters at zero, three lives and both
    // volumes at 50.
    const std::pair<const char*, double> numbers[] = {
        {"Score", 0},
        {"Lives", 3},
        {"TopScore", 0},
        {"HighestWave", 0},
        {"MostKills", 0},
        {"LifetimeKills", 0},
        {"LifetimeWavesCleared", 0},
        {"LifetimeGames", 0},
        {"LifetimeScore", 0},
        {"BomberKills", 0},
        {"BeamerKills", 0},
        {"LancerKills", 0},
        {"MinerKills", 0},
        {"CarrierKills", 0},
        {"SuperBeamerKills", 0},
        {"MusicVolume", 50},
        {"EffectVolume", 50},
        {"TiltSensitivity", 5},
        {"ArrowMode", 0},
    };
    for (const auto& [name, value] : numbers) {
        // Existence is asserted first, so that a misspelt or missing attribute is not mistaken for
        // one whose value is zero.
        ASSERT_TRUE(attributes->exists(name)) << name;
        EXPECT_DOUBLE_EQ(attributes->get(name).toFloat(), value) << name;
    }
    // The switches all start off, which includes the flags of the three tutorials.
    for (const char* name : {"FullScreen", "Vibrate", "ArrowControl", "TouchControl", "CustomControls",
                             "ControlsTutorial", "MoreOptionsTutorial", "ToggleAmmoTutorial", "SpawnProtect"}) {
        ASSERT_TRUE(attributes->exists(name)) << name;
        EXPECT_EQ(attributes->get(name), rt::Dynamic(false)) << name;
    }
    // An empty array, not a missing value: scripts can ask for its length before any control has
    // been set.
    auto controls = attributes->get("Controls").as<rt::DynamicArray>();
    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->length(), 0);
    auto infolist = attributes->get("infolist").as<rt::StringMap<rt::Dynamic>>();
    ASSERT_TRUE(infolist);
    // Besides "global", the keys are the names of the InfoCard animations in the type table, so a
    // new card needs an entry in both places.
    for (const char* key : {"global", "rate", "kofi", "driftwood"}) EXPECT_EQ(infolist->get(key).toFloat(), 0) << key;
    // 19 numbers, 9 switches, Controls and infolist make 30. An attribute added to the game
    // without being listed here fails on this line.
    EXPECT_EQ(attributes->count(), 30);
}

TEST_F(BuiltGame, ManifestListsEveryFileAndThePreloadList) {
    // Filled with the files found on disk and used again below to tell whether a preload folder
    // has anything in it.
    std::set<std::string> listed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ROOT / "assets")) {
        // Folders are not assets, and ".built" files are left out because the manifest is not
        // expected to name them.
        if (!entry.is_regular_file() || entry.path().filename() == ".built") continue;
        // Asset names start at "assets/" and use forward slashes on every platform, as in
        // "assets/data/links.json", so the path on disk is brought into that form first.
        const std::string path = std::filesystem::relative(entry.path(), ROOT).generic_string();
        EXPECT_TRUE(platform::Assets::exists(path)) << path;
        listed.insert(path);
    }
    // Fails if the folder is nearly empty, in which case the loop above would have had little to
    // complain about.
    EXPECT_GT(listed.size(), 400u);
    // Every line of the built-in preload list, at both scale folders, is an asset of the library, or, ending in
    // "/", a folder of listed assets (the preloader takes every asset under it).
    std::ifstream preload(std::filesystem::path(TINDRAL_SOURCE_DIR) / "resources/config/preloadPaths.txt");
    // Streams do not throw by default, so without this a missing file would look like an empty
    // list.
    ASSERT_TRUE(preload);
    int lines = 0;
    for (std::string line; std::getline(preload, line);) {
        if (line.empty()) continue;
        ++lines;
        for (const char* scale : {"1x", "4x"}) {
            std::string path = line;
            // 8 is the length of "IMG_BASE", so "assets/graphics/IMG_BASE/" becomes
            // "assets/graphics/4x/". Only the first occurrence is replaced; a line without it is
            // simply checked twice.
            if (auto at = path.find("IMG_BASE"); at != std::string::npos) path.replace(at, 8, scale);
            if (path.ends_with('/')) {
                // A folder is no asset by itself, so it is enough that one listed file lies under
                // it.
                EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const std::string& asset) {
                    return asset.starts_with(path);
                })) << path;
            } else {
                EXPECT_TRUE(platform::Assets::exists(path)) << path;
            }
        }
    }
    // Blank lines are not counted, so a list that is blank or cut short cannot pass unnoticed.
    EXPECT_GE(lines, 6);
    for (const char* link : {"80", "82", "84", "86", "94", "231", "233", "235"}) {
        auto text = platform::Assets::getText("assets/data/links.json");
        ASSERT_TRUE(text);
        // A plain text search, not a JSON parse: the quoted number must be followed by a colon,
        // exactly one space and a value that starts with the https scheme. Writing the file with
        // other spacing would fail here although the data were the same.
        EXPECT_NE(text->find(std::string("\"") + link + "\": \"https://"), std::string::npos) << link;
    }
}

}  // namespace
}  // namespace tindral::test
