/*
 * Describes the contents of each kind of game file as plain nested structs, which one function per
 * kind of file turns into bytes. Parents hold their children by value, so a Scene can be copied
 * and altered without touching the first. Records refer to one another by integer ids, and
 * matching those ids is up to the caller. For other files a caller takes a writer from newWriter
 * and fills it with writeValue and writeMap, while patchInt changes finished bytes.
 */
#pragma once

// Builders of MBS files over the writer: the caller states what a file holds ("a scene with these layers and
// this actor instance") and gets its bytes. Tests and the content build share them; every field has a plain default.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tools/mbs/MbsWriter.h"

namespace tindral::mbs::records {

// A dynamic value as game data stores it: attribute values, defaults, game attributes. A list is a list of dynamic
// values; a map is a list of MbsMapElement records.
struct Value;
using ValueList = std::vector<Value>;
using ValueMap = std::vector<std::pair<std::string, Value>>;
// The forward declaration and the two aliases make the type recursive: a std::vector may be named
// while its element type is still incomplete, so lists and maps can sit inside the variant. The
// constructors are implicit, so callers can pass plain bools, numbers and strings where a Value is
// expected.
struct Value {
    // std::monostate comes first so that a default Value holds nothing, which differs from false,
    // 0 or an empty string.
    std::variant<std::monostate, bool, std::int32_t, double, std::string, ValueList, ValueMap> v{};

    Value() = default;
    Value(bool b) : v(b) {}
    // A 64-bit argument converts equally well to bool, int and double, so the call is ambiguous
    // and does not compile; convert it to int first.
    Value(int i) : v(static_cast<std::int32_t>(i)) {}
    Value(double d) : v(d) {}
    // Needed besides the std::string constructor: without it a literal such as "abc" would be
    // stored as true, since pointer to bool is a built-in conversion and beats a user-defined one.
    // The pointer must not be null.
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(ValueList l) : v(std::move(l)) {}
    // Pairs in a vector keep the order given, and a repeated key stays as a second entry.
    Value(ValueMap m) : v(std::move(m)) {}
};

struct Point {
    double x = 0, y = 0;
};

// kind decides which of the other fields carry meaning. The factories fill the struct by position,
// so adding or moving a field means changing circle, polygon and polyRegion with it.
struct Shape {
    enum Kind { Circle, Polygon, PolyRegion, None };
    Kind kind = None;
    double radius = 0;
    Point position{};             // a circle's
    std::vector<Point> points{};  // a polygon's
    int width = 0, height = 0;    // a poly region's

    static Shape circle(double radius, Point position = {}) { return {Circle, radius, position, {}, 0, 0}; }
    static Shape polygon(std::vector<Point> points) { return {Polygon, 0, {}, std::move(points), 0, 0}; }
    static Shape polyRegion(std::vector<Point> points, int width, int height) {
        return {PolyRegion, 0, {}, std::move(points), width, height};
    }
    // A rectangle polygon from (0, 0) to (w, h).
    static Shape box(double w, double h) { return polygon({{0, 0}, {w, 0}, {w, h}, {0, h}}); }
};

// ---- behaviours

struct Attribute {
    int id = 0;
    // Kept apart from the alternative that value holds: changing one leaves the other as it was,
    // so set both together.
    std::string type = "number";
    Value value{};
};

struct Snippet {
    int id = 0;
    bool enabled = true;
    std::vector<Attribute> properties{};
};

struct AttributeDef {
    int id = 0;
    std::string name = "_Attribute";
    std::string fullname = "Attribute";
    std::string type = "number";
    Value defaultValue{};
    bool hidden = false;
    std::string description{}, dropdown{};
    int order = 0;
};

struct Block {
    std::string type{};
    int id = 0, blockID = 0;
};

struct Event {
    std::string displayName{}, name{};
    bool enabled = true, repeats = false;
    int id = 0, order = 0;
};

struct SnippetDef {
    int id = 0;
    std::string name = "Behavior";
    std::string classname = "scripts.Design_0_0_Behavior";
    std::string type = "actor";
    bool attachedEvent = false;
    std::vector<AttributeDef> attributes{};
    int actorID = -1, sceneID = -1, drawOrder = 0;
    bool design = false;
    std::string description{}, packageName{};
    std::vector<Block> blocks{};
    std::vector<Event> events{};
};

// "assets/data/behaviors.mbs": a list of snippet definitions.
std::vector<std::uint8_t> behaviorsFile(const std::vector<SnippetDef>& definitions);

// ---- game.mbs

struct CollisionShape {
    int id = 0;
    std::vector<Point> points{};
};
struct Atlas {
    int id = 0;
    std::string name = "Atlas";
    std::vector<int> members{};
    bool allScenes = false;
};
struct AutotileFormat {
    int id = 0;
    std::string name = "Format";
    int across = 1, down = 1;
    std::vector<std::array<Point, 4>> corners{};  // top left, top right, bottom left, bottom right
    std::vector<int> flags{};
};
struct Group {
    // Default actor types, actor instances and animation shapes carry groupID 3, so a group meant
    // for them needs its id set.
    int id = 0;
    std::string name = "Group";
};
struct Game {
    std::vector<CollisionShape> shapes{};
    std::vector<Atlas> atlases{};
    std::vector<AutotileFormat> autotileFormats{};
    std::vector<Group> groups{};
    std::vector<std::pair<int, int>> collisionPairs{};
    ValueMap gameAttributes{};
};

std::vector<std::uint8_t> gameFile(const Game& game);

// ---- scenes.mbs

struct SceneHeader {
    int id = 0;
    std::string name = "Scene";
    std::string description{}, format{};
};

std::vector<std::uint8_t> scenesFile(const std::vector<SceneHeader>& headers);

// ---- resources.mbs: a list of dynamic values, each a resource record

struct ResourceHead {
    // This struct is the first member of every alternative of Resource, so positional
    // initialization of a resource starts with the head.
    int id = 0;
    std::string name = "Resource";
    int atlasID = 0;
    std::string description{};
};

struct ActorType {
    ResourceHead head{};
    // A SnippetDef has id 0 by default, so -1 keeps an untouched eventSnippetID from naming it.
    int sprite = 0, groupID = 3, bodyType = 2, physicsMode = 0, eventSnippetID = -1;
    double angularDamping = 0, friction = 0, inertia = 0, linearDamping = 0, mass = 1, restitution = 0;
    bool autoScale = true, continuous = false, fixedRotation = false, ignoreGravity = false, pausable = true,
         isStatic = false;
    std::vector<Snippet> snippets{};
};

struct AnimShape {
    Shape shape{};
    int id = 0, groupID = 3;
    std::string name{};
    double density = 1, friction = 0, restitution = 0;
    bool sensor = false;
};

struct Animation {
    int id = 0;
    std::string name = "Animation";
    int across = 1, down = 1, numFrames = 1, width = 16, height = 16, originX = 0, originY = 0, version = 0;
    // One entry to go with the default numFrames of 1. Raising numFrames does not lengthen this
    // list.
    std::vector<int> durations = {100};
    bool loop = true, sync = false;
    std::vector<AnimShape> shapes{};
};

struct Sprite {
    ResourceHead head{};
    int defaultAnimation = 0, width = 16, height = 16;
    bool readableImages = false;
    std::vector<Animation> animations{};
};

struct Font {
    ResourceHead head{};
    std::string alphabet{}, offsets{};
    bool readableImages = false, prerendered = false;
    int height = 8, rowHeight = 8;
};

struct Music {
    ResourceHead head{};
    bool loop = false, stream = false;
    int pan = 0, volume = 100;
    std::string type = "ogg";
};

struct Tile {
    int id = 0, collision = -1, frames = 0, order = 0, autotile = -1;
    std::string metadata{};
    std::vector<int> durations{};
    std::vector<int> autotileMerge{};
};

struct Tileset {
    ResourceHead head{};
    int across = 1, down = 1, tileWidth = 32, tileHeight = 32;
    bool readableImages = false;
    std::vector<Tile> tiles{};
};

struct Background {
    ResourceHead head{};
    bool readableImages = false, repeats = false, resized = false;
    std::vector<int> durations{};
    int width = 0, height = 0, numFrames = 0;
    double xParallaxFactor = 0, xVelocity = 0, yParallaxFactor = 0, yVelocity = 0;
};

struct CustomBlock {
    ResourceHead head{};
    std::string blocktag, blocktype, code, gui, message, returnType;
    bool global = false;
    int snippetID = -1;
    std::vector<std::pair<std::string, std::string>> blanks{};  // name, type
};

using Resource = std::variant<ActorType, Sprite, Font, Music, Tileset, Background, CustomBlock>;

// One list may mix the kinds, and an ActorType or a Sprite converts to Resource without a cast.
std::vector<std::uint8_t> resourcesFile(const std::vector<Resource>& resources);

// ---- scene-N.mbs

struct Layer {
    enum Kind { Interactive, ImageBackground, Plain };
    Kind kind = Interactive;
    int id = 0;
    std::string name = "Layer";
    int order = 0, opacity = 100;
    std::string blendmode = "normal";
    double scrollFactorX = 1, scrollFactorY = 1;
    bool visible = true, locked = false;
    int color = 0;              // interactive layers
    int resourceID = 0;         // image backgrounds
    bool customScroll = false;  // image backgrounds
};
// Unlike Layer it has no id, name or order, so its index in Scene::layers is the only place it
// has.
struct ColorBackground {
    int color = 0;
};
struct GradientBackground {
    int color1 = 0, color2 = 0;
};
using LayerEntry = std::variant<Layer, ColorBackground, GradientBackground>;

struct ActorInstance {
    int aid = 0;
    int typeID = 0;  // the record's id: the actor type's resource id
    // groupID is the instance's own, with the same default as ActorType::groupID; changing the
    // type's group does not change it here.
    int x = 0, y = 0, z = 0, orderInLayer = 0, groupID = 3;
    double angle = 0, scaleX = 1, scaleY = 1;
    std::string name{};
    bool customized = false;
    std::vector<Snippet> snippets{};
};

struct Joint {
    enum Kind { Stick, Hinge, Sliding, Plain };
    Kind kind = Stick;
    int id = 0, actor1 = 0, actor2 = -1;
    std::string name{};
    bool collide = false;
    double damping = 0, frequency = 0;  // stick
    bool limit = false, motor = false;  // hinge, sliding
    double lower = 0, upper = 0, torque = 0, force = 0, speed = 0;
    double axisX = 1, axisY = 0;  // sliding
};

struct Region {
    int id = 0;
    std::string name = "Region";
    int x = 0, y = 0, color = 0;
    // Set here because a default Shape has kind None. The points and the last two arguments state
    // the same size and must change together: for 20 by 5, pass (0, 0), (20, 0), (20, 5), (0, 5),
    // then 20 and 5.
    Shape shape = Shape::polyRegion({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10, 10);
    int groupID = 1;  // terrain regions only
};

struct Wireframe {
    Point position{};
    std::vector<Point> points{};
};

struct Scene {
    int id = 0;
    std::string name = "Scene";
    int width = 320, height = 480, tileWidth = 32, tileHeight = 32, depth = 0;
    double gravityX = 0, gravityY = 0;
    int eventSnippetID = -1;
    bool retainAtlases = false;
    std::vector<int> atlasMembers{};
    // Layers and background fills share this list, so code that walks it has to ask each entry
    // which alternative it holds.
    std::vector<LayerEntry> layers{};
    std::vector<ActorInstance> actors{};
    std::vector<Joint> joints{};
    std::vector<Region> regions{};
    // Same type as regions, but this is the list where Region::groupID counts.
    std::vector<Region> terrainRegions{};
    std::vector<Wireframe> terrain{};
    std::vector<Snippet> snippets{};
    std::string description{}, format{}, revision{}, type{};
    int extendedX = 0, extendedY = 0, extendedWidth = 0, extendedHeight = 0, savecount = 0, tileDepth = 0;
};

std::vector<std::uint8_t> sceneFile(const Scene& scene);

// ---- lower level, for files the builders above do not cover

std::shared_ptr<::tindral::mbs::writer::MbsWriter> newWriter();
// Writes the value as a dynamic value at the position.
void writeValue(const std::shared_ptr<::tindral::mbs::writer::MbsWriter>& writer, std::int32_t position,
                const Value& value);
// A list block of map elements; returns its position.
std::int32_t writeMap(const std::shared_ptr<::tindral::mbs::writer::MbsWriter>& writer, const ValueMap& map);

// Changes the big-endian integer at the position of finished bytes (damaged-file tests).
void patchInt(std::vector<std::uint8_t>& bytes, std::size_t position, std::int32_t value);

}  // namespace tindral::mbs::records
