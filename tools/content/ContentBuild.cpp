/*
 * Turns a content folder into the game's asset tree. Content::load reads and checks the sources,
 * build makes a map from path to bytes out of them, and writeTree stores that map in a folder.
 * Within build, a resource has its files encoded, its ID claimed and its record appended to one
 * list. The claimed IDs become the members of the single atlas, so the game record is composed
 * after the resources, and the manifest is made last from the files gathered by then.
 */
#include "tools/content/ContentBuild.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "platform/display/BitmapData.h"
#include "tools/content/Synth.h"
#include "tools/mbs/GameRecords.h"

namespace tindral::content {

namespace rec = ::tindral::mbs::records;
using Json = nlohmann::ordered_json;

namespace {

// Resource IDs the content build gives out itself; the IDs the scripts name are written in game.json.
constexpr int SPRITE_BASE = 1000;        // sprite of actor type N: 1000 + N
// Lies just below the actor sheets, so it cannot meet 1000 + N for an N of 0 or more.
constexpr int SCENE_EVENTS_ID = 999;     // behaviour of the scene's event sheet
// May equal SPRITE_BASE because behaviour IDs do not go through claim in build: for actor type 3,
// both the sprite and the event sheet are number 1003.
constexpr int ACTOR_EVENTS_BASE = 1000;  // behaviour of actor type N's event sheet: 1000 + N

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

[[noreturn]] void fault(const std::string& what) {
    throw std::runtime_error("game.json: " + what);
}

// Converts JSON recursively. ordered_json yields object members in the order they were written,
// and the ValueMap is filled in that order.
rec::Value valueOf(const Json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return rec::Value(j.get<bool>());
    // Has to come before the is_number test, which is also true for integers: 3 becomes an int,
    // 3.0 a double.
    if (j.is_number_integer()) return rec::Value(j.get<int>());
    if (j.is_number()) return rec::Value(j.get<double>());
    if (j.is_string()) return rec::Value(j.get<std::string>());
    if (j.is_array()) {
        rec::ValueList list;
        for (const auto& e : j) list.push_back(valueOf(e));
        return rec::Value(std::move(list));
    }
    rec::ValueMap map;
    for (const auto& [k, v] : j.items()) map.emplace_back(k, valueOf(v));
    return rec::Value(std::move(map));
}

// "Normal Animation" is kept in the field "_NormalAnimation".
std::string fieldName(const std::string& display) {
    std::string out = "_";
    for (char c : display)
        if (c != ' ') out += c;
    return out;
}

// The first match wins. The result refers into game, which must outlive it, and as fault never
// returns there is no path without a result.
const Json& behaviorNamed(const Json& game, const std::string& name) {
    for (const auto& b : game.at("behaviors"))
        if (b.at("name") == name) return b;
    fault("no behaviour named " + name);
}

// The attribute values an actor type or the scene gives one behaviour.
rec::Snippet snippetOf(const Json& game, const std::string& name, const Json& values) {
    // Each value is stored under the ID and type from the behaviour's definition, not under its
    // display name. Attributes that values does not mention get no property here.
    const Json& def = behaviorNamed(game, name);
    rec::Snippet snippet{.id = def.at("id").get<int>()};
    for (const auto& [display, value] : values.items()) {
        const Json* attribute = nullptr;
        for (const auto& a : def.at("attributes"))
            if (a.at("name") == display) attribute = &a;
        // A misspelt attribute name stops the build instead of being dropped silently.
        if (!attribute) fault("behaviour " + name + " has no attribute " + display);
        snippet.properties.push_back({.id = attribute->at("id").get<int>(),
                                      .type = attribute->at("type").get<std::string>(),
                                      .value = valueOf(value)});
    }
    return snippet;
}

// The circle is tested first, so an entry holding both keys becomes a circle, and one with neither
// key gets a box of the full frame size.
rec::Shape shapeOf(const Json& s, int width, int height) {
    if (s.contains("circle")) {
        const auto c = s.at("circle");  // [centre x, centre y, radius]
        return rec::Shape::circle(c.at(2).get<double>(), {c.at(0).get<double>(), c.at(1).get<double>()});
    }
    if (s.contains("box")) {
        const auto b = s.at("box");  // [x, y, width, height]
        const double x = b.at(0), y = b.at(1), w = b.at(2), h = b.at(3);
        // Corners run around the box in order: [2, 3, 10, 5] gives (2, 3), (12, 3), (12, 8) and
        // (2, 8).
        return rec::Shape::polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    }
    return rec::Shape::box(width, height);
}

// The shapes of one animation: the type's "shapes" for that animation name (or for "*"), else one box the size of
// the frame. Every shape is a sensor, so nothing in the game bounces off anything.
std::vector<rec::AnimShape> shapesOf(const Json& type, const ArtAnimation& a, int group) {
    std::vector<rec::AnimShape> out;
    const Json* list = nullptr;
    if (type.contains("shapes")) {
        const Json& shapes = type.at("shapes");
        if (shapes.contains(a.name))
            list = &shapes.at(a.name);
        else if (shapes.contains("*"))
            list = &shapes.at("*");
    }
    // Only a missing entry falls back to the frame box. An empty list in game.json still counts as
    // a list, so it leaves the animation without shapes.
    if (!list) {
        out.push_back({.shape = rec::Shape::box(a.width(), a.height()), .id = 0, .groupID = group, .sensor = true});
        return out;
    }
    // IDs restart at 0 for each animation and follow the list's order. A shape may replace the
    // actor type's group with a "group" of its own.
    int id = 0;
    for (const auto& s : *list) {
        out.push_back({.shape = shapeOf(s, a.width(), a.height()),
                       .id = id++,
                       .groupID = s.value("group", group),
                       .sensor = true});
    }
    return out;
}

std::string folderOf(int scale) {
    return "assets/graphics/" + std::to_string(scale) + "x/";
}

// A BMFont description and its page: every glyph of the font in one row, a pixel apart, at the scale.
std::pair<std::string, Bytes> fontFiles(const GlyphFont& font, const std::string& chars, const Palette& palette,
                                        char ink, char shadow, const std::string& page, int scale, bool letterSpaced,
                                        const std::string& face) {
    // Characters without a glyph are skipped without a fault and repeated ones are kept once, so
    // chars may be any text. The order of first appearance becomes the order on the page.
    std::vector<char> used;
    for (char c : chars)
        if (font.glyphs.count(c) && std::find(used.begin(), used.end(), c) == used.end()) used.push_back(c);
    // '.' means no shadow. Otherwise the shadow falls one pixel right and down, so each glyph cell
    // grows by one column and one row.
    const int shadowRows = shadow == '.' ? 0 : 1;
    const int cellH = font.height + shadowRows;
    // Starts at 1 for the empty left column. Two glyphs 5 wide with a shadow need 1 + 7 + 7 = 15,
    // which is also where x ends in the drawing loop below, so the two sums must change together.
    int pageW = 1;
    for (char c : used) pageW += font.glyphs.at(c).width + 1 + shadowRows;
    // The two extra rows leave an empty one above and one below the glyphs.
    Grid sheet = Grid::blank(pageW, cellH + 2);
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n";
    // The grid stays unscaled while every pixel measure in the description is multiplied by scale,
    // because the page is rendered enlarged by the same factor.
    xml += "  <info face=\"" + face + "\" size=\"" + std::to_string(font.height * scale) +
           "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"0\" aa=\"1\" "
           "padding=\"0,0,0,0\" spacing=\"1,1\"" +
           std::string(letterSpaced ? " lspace=\"1\"" : "") + "/>\n";
    // One free row between lines, the same sum as the rowHeight build stores in the font's record.
    xml += "  <common lineHeight=\"" + std::to_string((font.height + 1) * scale) + "\" base=\"" +
           std::to_string(font.height * scale) + "\" scaleW=\"" + std::to_string(pageW * scale) + "\" scaleH=\"" +
           std::to_string((cellH + 2) * scale) + "\" pages=\"1\" packed=\"0\"/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"" + page + "\"/>\n  </pages>\n";
    xml += "  <chars count=\"" + std::to_string(used.size()) + "\">\n";
    int x = 1;
    for (char c : used) {
        const Grid& g = font.glyphs.at(c);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.at(gx, gy) == '#') {
                    // The shadow goes only onto empty cells, so it never covers ink already drawn,
                    // and ink drawn later replaces it. That lets a single pass draw both.
                    if (shadowRows && sheet.at(x + gx + 1, 1 + gy + 1) == '.')
                        sheet.set(x + gx + 1, 1 + gy + 1, shadow);
                    sheet.set(x + gx, 1 + gy, ink);
                }
        const int w = g.width + shadowRows;
        // The character code goes through unsigned char so that it cannot come out negative. The
        // advance leaves the shadow out: at scale 2 a glyph 5 wide is 10 wide without a shadow and
        // 12 with one, but advances by 12 either way.
        xml += "    <char id=\"" + std::to_string(static_cast<unsigned char>(c)) + "\" x=\"" +
               std::to_string(x * scale) + "\" y=\"" + std::to_string(scale) + "\" width=\"" +
               std::to_string(w * scale) + "\" height=\"" + std::to_string(cellH * scale) +
               "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string((g.width + 1) * scale) +
               "\" page=\"0\" chnl=\"15\"/>\n";
        x += w + 1;
    }
    xml += "  </chars>\n</font>\n";
    return {xml, render(sheet, palette, scale)->encodePNG()};
}

}  // namespace

Content Content::load(const std::filesystem::path& folder) {
    Content c;
    // The last two arguments make malformed JSON throw and allow comments in game.json.
    c.game = Json::parse(readText(folder / "game.json"), nullptr, true, true);
    c.palette = Palette::parse(readText(folder / "art" / "palette.txt"), "art/palette.txt");
    std::vector<std::filesystem::path> fonts, art;
    for (const auto& e : std::filesystem::directory_iterator(folder / "fonts"))
        if (e.path().extension() == ".glyphs") fonts.push_back(e.path());
    for (const auto& e : std::filesystem::directory_iterator(folder / "art"))
        if (e.path().extension() == ".px") art.push_back(e.path());
    // Directory iteration has no fixed order. Sorting makes the load order, and so which file a
    // duplicate is blamed on, the same on every machine.
    std::sort(fonts.begin(), fonts.end());
    std::sort(art.begin(), art.end());
    // merge keeps an entry that is already there, so a font name found in two files belongs to the
    // file that sorts first. The fonts must be complete before the art, because parseArt is given
    // them.
    for (const auto& p : fonts) c.glyphFonts.merge(GlyphFont::parse(readText(p), "fonts/" + p.filename().string()));
    for (const auto& p : art) {
        const std::string source = "art/" + p.filename().string();
        for (auto& s : parseArt(readText(p), source, c.glyphFonts)) {
            // Checked while the source file is still known, so the message can name the file, the
            // sprite and the letter instead of the problem surfacing later when a picture is
            // rendered.
            for (const auto& a : s.animations)
                for (const auto& f : a.frames)
                    for (char letter : f.cells)
                        if (!c.palette.has(letter))
                            throw std::runtime_error(source + ": sprite " + s.name + " uses '" + letter +
                                                     "', which the palette lacks");
            // Copied before s is moved from, since both the map key and the message below need the
            // name.
            const std::string name = s.name;
            if (!c.art.emplace(name, std::move(s)).second)
                throw std::runtime_error(source + ": sprite " + name + " defined twice");
        }
    }
    c.score = readText(folder / "sound" / "music.score");
    return c;
}

const ArtSprite& Content::sprite(const std::string& name) const {
    auto it = art.find(name);
    if (it == art.end()) throw std::runtime_error("game.json: no art named " + name);
    return it->second;
}

FileTree build(const Content& content) {
    const Json& game = content.game;
    FileTree files;
    const std::vector<int> scales = game.at("scales").get<std::vector<int>>();
    std::vector<rec::Resource> resources;
    std::vector<int> members;
    std::set<int> ids;
    // Sprites, actor types, backgrounds, fonts, sounds and music share one ID space, so an actor
    // type numbered 1003 would clash with the sprite of actor type 3. An accepted ID also joins
    // members, the atlas list, in the order of the calls.
    auto claim = [&](int id, const std::string& what) {
        if (!ids.insert(id).second) fault("resource ID " + std::to_string(id) + " used twice (" + what + ")");
        members.push_back(id);
    };

    // ---- behaviours: the reusable ones, the scene's event sheet and one event sheet per actor type
    std::vector<rec::SnippetDef> behaviors;
    for (const auto& b : game.at("behaviors")) {
        rec::SnippetDef def{
            .id = b.at("id"), .name = b.at("name"), .classname = b.at("class"), .type = b.value("type", "actor")};
        // An attribute keeps both spellings: name is the field made by fieldName, fullname the
        // text from game.json. Without a "default" the null Json turns into an empty Value.
        for (const auto& a : b.at("attributes")) {
            def.attributes.push_back({.id = a.at("id"),
                                      .name = fieldName(a.at("name")),
                                      .fullname = a.at("name"),
                                      .type = a.at("type"),
                                      .defaultValue = valueOf(a.value("default", Json()))});
        }
        behaviors.push_back(std::move(def));
    }
    // Event sheets keep the defaults their constructors set: they are marked as attached events and carry no
    // attribute definitions.
    behaviors.push_back({.id = SCENE_EVENTS_ID,
                         .name = "SceneEvents_0",
                         .classname = "scripts.SceneEvents_0",
                         .type = "scene",
                         .attachedEvent = true});
    for (const auto& t : game.at("actors")) {
        const int id = t.at("id");
        // Actor type 3 gets behaviour 1003 with the class scripts.ActorEvents_3, so changing an ID
        // in game.json also changes the class name written for it.
        const std::string cls = "ActorEvents_" + std::to_string(id);
        behaviors.push_back({.id = ACTOR_EVENTS_BASE + id,
                             .name = cls,
                             .classname = "scripts." + cls,
                             .type = "actor",
                             .attachedEvent = true});
    }

    // ---- actor types and their sprites
    for (const auto& t : game.at("actors")) {
        const int id = t.at("id");
        const int group = t.at("group");
        const ArtSprite& art = content.sprite(t.at("art"));
        rec::Sprite sprite;
        sprite.head = {.id = SPRITE_BASE + id, .name = t.at("name").get<std::string>()};
        int animID = 0;
        for (const auto& a : art.animations) {
            // The frames form a single row, and width covers all of it while height is that of one
            // frame: 4 frames of 16 by 20 give 64 by 20. IDs count from 0 in the art's order, so
            // reordering the animations there renumbers them and their pictures.
            rec::Animation anim{.id = animID++,
                                .name = a.name,
                                .across = static_cast<int>(a.frames.size()),
                                .down = 1,
                                .numFrames = static_cast<int>(a.frames.size()),
                                .width = a.width() * static_cast<int>(a.frames.size()),
                                .height = a.height(),
                                .durations = a.durations,
                                .loop = a.loop,
                                .shapes = shapesOf(t, a, group)};
            for (int scale : scales) {
                // For example, assets/graphics/2x/sprite-1003-0.png is the first animation of
                // actor type 3 at scale 2.
                files[folderOf(scale) + "sprite-" + std::to_string(sprite.head.id) + "-" + std::to_string(anim.id) +
                      ".png"] = renderStrip(a.frames, content.palette, scale)->encodePNG();
            }
            sprite.animations.push_back(std::move(anim));
        }
        sprite.defaultAnimation = 0;
        // The size comes from the first animation, which is also the default one, so the art must
        // hold at least one.
        sprite.width = art.animations.front().width();
        sprite.height = art.animations.front().height();
        // Claimed before the move on the next line, after which sprite's contents can no longer be
        // relied on. The other resources keep the same order.
        claim(sprite.head.id, "sprite of " + t.at("name").get<std::string>());
        resources.emplace_back(std::move(sprite));

        rec::ActorType type;
        type.head = {.id = id, .name = t.at("name").get<std::string>()};
        type.sprite = SPRITE_BASE + id;
        type.groupID = group;
        type.bodyType = 2;     // dynamic: every scripted type needs a body to run its behaviours
        type.physicsMode = 0;  // normal physics
        type.fixedRotation = true;
        type.ignoreGravity = true;
        type.pausable = t.value("pausable", true);
        type.eventSnippetID = ACTOR_EVENTS_BASE + id;
        type.mass = t.value("mass", 1.0);
        if (t.contains("behaviors"))
            for (const auto& [name, values] : t.at("behaviors").items())
                type.snippets.push_back(snippetOf(game, name, values));
        claim(id, "actor type " + type.head.name);
        resources.emplace_back(std::move(type));
    }

    // ---- backgrounds
    for (const auto& b : game.at("backgrounds")) {
        const ArtSprite& art = content.sprite(b.at("art"));
        // Only the first animation of the art is used for a background.
        const ArtAnimation& a = art.animations.front();
        rec::Background bg;
        bg.head = {.id = b.at("id"), .name = b.at("name")};
        bg.repeats = b.value("repeats", false);
        bg.width = a.width();
        bg.height = a.height();
        bg.numFrames = static_cast<int>(a.frames.size());
        // A still background gets an empty list, whatever duration its art gives.
        bg.durations = a.frames.size() > 1 ? a.durations : std::vector<int>{};
        bg.xVelocity = b.value("xVelocity", 0.0);
        bg.yVelocity = b.value("yVelocity", 0.0);
        // The one "parallax" value sets both axes.
        bg.xParallaxFactor = b.value("parallax", 0.0);
        bg.yParallaxFactor = b.value("parallax", 0.0);
        // Unlike a sprite's strip, each frame becomes a picture of its own, with the frame index
        // last in its name.
        for (int scale : scales)
            for (std::size_t f = 0; f < a.frames.size(); ++f)
                files[folderOf(scale) + "background-" + std::to_string(bg.head.id) + "-" + std::to_string(f) + ".png"] =
                    render(a.frames[f], content.palette, scale)->encodePNG();
        claim(bg.head.id, "background " + bg.head.name);
        resources.emplace_back(std::move(bg));
    }

    // ---- fonts: the default font of the engine, and the game's bitmap fonts per scale
    {
        const GlyphFont& small = content.glyphFonts.at(game.at("defaultFont").at("glyphs"));
        std::string all;
        // The 95 printable ASCII characters, 32 to 126. fontFiles leaves out those the font has no
        // glyph for.
        for (int c = 32; c < 127; ++c) all += static_cast<char>(c);
        // Made once at scale 1, without a shadow, and stored outside the scale folders.
        auto [xml, png] = fontFiles(small, all, content.palette, game.at("defaultFont").at("ink").get<std::string>()[0],
                                    '.', "default-font.png", 1, false, "Default");
        files["assets/graphics/default-font.fnt"] = bytesOf(xml);
        files["assets/graphics/default-font.png"] = png;
    }
    for (const auto& f : game.at("fonts")) {
        rec::Font font;
        font.head = {.id = f.at("id"), .name = f.at("name")};
        // Looked up with find rather than at, so that the fault can name the missing font.
        const auto glyphsIt = content.glyphFonts.find(f.at("glyphs"));
        if (glyphsIt == content.glyphFonts.end()) fault("no glyph font " + f.at("glyphs").get<std::string>());
        const GlyphFont& glyphs = glyphsIt->second;
        font.alphabet = f.at("chars");
        font.height = glyphs.height;
        font.rowHeight = glyphs.height + 1;
        const char ink = f.at("ink").get<std::string>()[0];
        const char shadow = f.value("shadow", std::string("."))[0];
        const std::string base = "font-" + std::to_string(font.head.id);
        for (int scale : scales) {
            // The page is named without a folder because it is stored beside its .fnt file, in the
            // folder of the same scale.
            auto [xml, png] = fontFiles(glyphs, font.alphabet, content.palette, ink, shadow, base + ".png", scale,
                                        f.value("letterSpaced", true), font.head.name);
            files[folderOf(scale) + base + ".fnt"] = bytesOf(xml);
            files[folderOf(scale) + base + ".png"] = png;
        }
        claim(font.head.id, "font " + font.head.name);
        resources.emplace_back(std::move(font));
    }

    // ---- sounds and music
    for (const auto& s : game.at("sounds")) {
        rec::Music sound;
        sound.head = {.id = s.at("id"), .name = s.at("name")};
        sound.volume = s.value("volume", 100);
        const std::vector<float> samples = synthEffect(s.at("synth"));
        files["assets/sfx/sound-" + std::to_string(sound.head.id) + ".ogg"] = encodeOgg(samples, 1, RATE, 0.2f);
        claim(sound.head.id, "sound " + sound.head.name);
        resources.emplace_back(std::move(sound));
    }
    {
        const Json& m = game.at("music");
        rec::Music music;
        music.head = {.id = m.at("id"), .name = m.at("name")};
        music.stream = true;
        music.loop = true;
        music.volume = m.value("volume", 100);
        const std::vector<float> samples = synthMusic(content.score, "sound/music.score", m.value("minSeconds", 30.0));
        // Stored under assets/music/, which the manifest's test at the end of build does not
        // accept, unlike assets/sfx/.
        files["assets/music/sound-" + std::to_string(music.head.id) + ".ogg"] = encodeOgg(samples, 1, RATE, 0.0f);
        claim(music.head.id, "music " + music.head.name);
        resources.emplace_back(std::move(music));
    }

    // ---- game.mbs: groups, collision pairs, one atlas for everything, the initial game attributes
    rec::Game g;
    for (const auto& grp : game.at("groups")) g.groups.push_back({.id = grp.at("id"), .name = grp.at("name")});
    for (const auto& p : game.at("pairs")) g.collisionPairs.emplace_back(p.at(0).get<int>(), p.at(1).get<int>());
    // Reads members, so every claim must have run before this line. A resource added further down
    // would be missing from the atlas.
    g.atlases.push_back({.id = 0, .name = "Everything", .members = members, .allScenes = true});
    for (const auto& [name, value] : game.at("gameAttributes").items())
        g.gameAttributes.emplace_back(name, valueOf(value));

    // ---- scene 0
    const Json& sj = game.at("scene");
    rec::Scene scene;
    scene.id = sj.at("id");
    scene.name = sj.at("name");
    scene.width = sj.at("width");
    scene.height = sj.at("height");
    scene.tileWidth = sj.at("tileSize");
    scene.tileHeight = sj.at("tileSize");
    scene.eventSnippetID = SCENE_EVENTS_ID;
    scene.atlasMembers = {0};
    // The colour is bare hexadecimal: "ff8000" gives 16744448, while a leading '#' makes stoi
    // throw. Its layer is pushed ahead of the ones from game.json.
    if (sj.contains("color"))
        scene.layers.push_back(
            rec::ColorBackground{.color = std::stoi(sj.at("color").get<std::string>(), nullptr, 16)});
    // game.json lists the layers bottom to top; the scene data lists them front first (order 0 is the front).
    int order = static_cast<int>(game.at("layers").size());
    for (const auto& l : game.at("layers")) {
        // The decrement comes before the use: three layers get the orders 2, 1 and 0, so the last
        // one in game.json ends up in front.
        rec::Layer layer{.id = l.at("id"), .name = l.at("name"), .order = --order, .opacity = l.value("opacity", 100)};
        if (l.contains("background")) {
            layer.kind = rec::Layer::ImageBackground;
            layer.resourceID = l.at("background");
            layer.customScroll = l.value("customScroll", false);
        }
        layer.visible = l.value("visible", true);
        scene.layers.push_back(layer);
    }
    scene.snippets.push_back({.id = SCENE_EVENTS_ID});
    // The scene must have a "behaviors" object, even an empty one, whereas an actor type may leave
    // it out.
    for (const auto& [name, values] : sj.at("behaviors").items())
        scene.snippets.push_back(snippetOf(game, name, values));

    files["assets/data/game.mbs"] = rec::gameFile(g);
    files["assets/data/scenes.mbs"] = rec::scenesFile({{.id = scene.id, .name = scene.name}});
    files["assets/data/resources.mbs"] = rec::resourcesFile(resources);
    files["assets/data/behaviors.mbs"] = rec::behaviorsFile(behaviors);
    files["assets/data/scene-" + std::to_string(scene.id) + ".mbs"] = rec::sceneFile(scene);
    files["assets/data/scene-" + std::to_string(scene.id) + ".scn"] = tileFile({});
    files["assets/data/links.json"] = bytesOf(game.at("links").dump(1) + "\n");

    // Data, fonts and sound effects are loaded before the game starts; the pictures of the scale the game
    // chooses come through the built-in preload list ("assets/graphics/IMG_BASE/"), so no frame decodes one.
    files["manifest/default.json"] = manifestFile(files, [](const std::string& path) {
        // rfind with position 0 can match only at the start, which makes each of these a prefix
        // test.
        return path.rfind("assets/data/", 0) == 0 || path.rfind("assets/graphics/default-font", 0) == 0 ||
               path.rfind("assets/sfx/", 0) == 0;
    });
    return files;
}

void writeTree(const FileTree& files, const std::filesystem::path& folder) {
    // Files in the folder that the tree does not contain are left in place, so output of removed
    // content stays until it is deleted by other means.
    for (const auto& [path, bytes] : files) {
        const auto target = folder / path;
        std::filesystem::create_directories(target.parent_path());
        {
            // The enclosing block closes the old file before the rename below, which Windows can
            // refuse while the target is open.
            std::ifstream in(target, std::ios::binary);
            if (in) {
                Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // Skipping the write also keeps the file's modification time.
                if (old == bytes) continue;
            }
        }
        // Written beside and renamed over, so a stopped build never leaves half a file.
        const auto temporary = target.string() + ".part";
        {
            // This block closes the stream, and so flushes it, before the file is renamed.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + temporary);
        }
        std::filesystem::rename(temporary, target);
    }
}

}  // namespace tindral::content
