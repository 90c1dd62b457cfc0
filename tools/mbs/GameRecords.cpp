/*
 * Serializes plain data structs into binary files, one function per kind of file. Each file
 * function makes its own writer, creates records or lists in it, fills them through typed views,
 * sets the root and calls finish for the bytes. References between records are positions in that
 * writer's buffer, so nothing obtained from one writer may be used with another. The helpers
 * between them share work across files: writeValue and writeMap call each other for nested values,
 * and the template helpers write points, numbers and snippets for different owners. Empty child
 * lists inside records are mostly left out rather than stored with length zero.
 */
#include "tools/mbs/GameRecords.h"

#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"

namespace tindral::mbs::records {

namespace views = ::tindral::io::mbs;
using ::tindral::mbs::core::MbsTypes;
using ::tindral::mbs::io::MbsDynamic;
using ::tindral::mbs::io::MbsObject;
using ::tindral::mbs::writer::MbsWriter;
using Writer = std::shared_ptr<MbsWriter>;

// Every call gives a fresh writer, while the type definitions come from Typedefs::get(). The file
// functions below depend on this: each one builds a separate buffer with its own root.
std::shared_ptr<MbsWriter> newWriter() {
    return std::make_shared<MbsWriter>(views::Typedefs::get());
}

// Overwrites four bytes in place, most significant first: 258 becomes 0, 0, 1, 2. The unsigned
// copy makes the shifts well defined in meaning for negatives, so -1 gives four 0xFF bytes. The
// vector is not grown: at() throws std::out_of_range if the position reaches past the end, and
// bytes before that point have then already been changed.
void patchInt(std::vector<std::uint8_t>& bytes, std::size_t position, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        bytes.at(position + static_cast<std::size_t>(k)) = static_cast<std::uint8_t>(v >> (24 - 8 * k));
}

namespace {

// The conversion to the base pointer happens when the argument is passed. It is used for list
// roots, whereas record roots go through dynamicOf.
std::shared_ptr<MbsObject> asObject(const std::shared_ptr<MbsObject>& view) {
    return view;
}

// A dynamic value pointing at the record the view stands on.
MbsDynamic dynamicOf(const std::shared_ptr<MbsObject>& view) {
    // Passing the argument already turned a derived view into a base pointer, so the return needs
    // one conversion more, from that pointer to MbsDynamic.
    return view;
}

}  // namespace

// Writes the map as a list of key and value elements, in the map's iteration order, and returns
// the block's position. The caller must store that position somewhere, or nothing refers to the
// block. An empty map still gets a block, unlike the optional lists further down.
std::int32_t writeMap(const Writer& writer, const ValueMap& map) {
    auto list = views::snippet::MbsMapElement::new_MbsMapElement_list(writer);
    const std::int32_t block = list->allocateNew(static_cast<std::int32_t>(map.size()));
    for (const auto& [key, value] : map) {
        const auto& element = list->getNextObject();
        element->setKey(key);
        // The value field is dynamic, so it is written by position: the element's address in the
        // buffer plus the field's offset within the record. Nested lists and maps recurse from
        // here.
        writeValue(writer, element->getAddress() + views::snippet::MbsMapElement::value->getAddress(), value);
    }
    return block;
}

// Fills the 8-byte dynamic slot at position, which must already be allocated. The case numbers are
// the order of the alternatives in Value's variant: reordering them makes std::get throw
// std::bad_variant_access, and a new alternative placed after the map would reach the default case
// and throw as well.
void writeValue(const Writer& writer, std::int32_t position, const Value& value) {
    switch (value.v.index()) {
        case 0:
            ::tindral::mbs::io::MbsDynamicHelper::writeDynamic(writer, position, MbsDynamic{});
            break;
        case 1:
            ::tindral::mbs::io::MbsDynamicHelper::writeDynamic(writer, position, std::get<bool>(value.v));
            break;
        case 2:
            ::tindral::mbs::io::MbsDynamicHelper::writeDynamic(writer, position, std::get<std::int32_t>(value.v));
            break;
        case 3:
            ::tindral::mbs::io::MbsDynamicHelper::writeDynamic(writer, position, std::get<double>(value.v));
            break;
        case 4:
            ::tindral::mbs::io::MbsDynamicHelper::writeDynamic(writer, position, std::get<std::string>(value.v));
            break;
        case 5: {
            const auto& items = std::get<ValueList>(value.v);
            const auto count = static_cast<std::int32_t>(items.size());
            // A list block is a 4-byte count, a 4-byte element type and then 8 bytes per item.
            // Three items take 32 bytes, with the items at block + 8, + 16 and + 24.
            const std::int32_t block = writer->allocate(8 + 8 * count);
            writer->writeInt(block, count);
            writer->writeTypecode(block + 4, MbsTypes::DYNAMIC);
            for (std::int32_t k = 0; k < count; ++k)
                writeValue(writer, block + 8 + 8 * k, items[static_cast<std::size_t>(k)]);
            // The slot gets its type and, 4 bytes on, the position of the block. This comes after
            // the items have been written, so position must still be valid after the allocations
            // made for nested values; it is a number, not a pointer, for that reason.
            writer->writeTypecode(position, MbsTypes::LIST);
            writer->writeInt(position + 4, block);
            break;
        }
        default: {
            // A map is marked LIST just like a list; the two differ in what the block holds, map
            // elements here and dynamic slots above.
            const std::int32_t block = writeMap(writer, std::get<ValueMap>(value.v));
            writer->writeTypecode(position, MbsTypes::LIST);
            writer->writeInt(position + 4, block);
        }
    }
}

namespace {

// The list parameter is a callable that creates the list for a given count and returns something
// to write through. Taking a callable lets one helper serve differently named fields, and it is
// not called at all for an empty vector, so the owner's field stays as the new record had it.
template <class List>
void writeInts(List&& list, const std::vector<int>& values) {
    if (values.empty()) return;  // an empty list is stored as no list
    auto cursor = list(static_cast<std::int32_t>(values.size()));
    for (int v : values) cursor->writeInt(v);
}

// Fills a point that already exists inside its owner or in a list; nothing is allocated here.
void writePoint(const std::shared_ptr<views::shape::MbsPoint>& view, const Point& p) {
    view->setX(p.x);
    view->setY(p.y);
}

// Works for any view with a createPoints method: polygons, regions, the game's shapes and terrain.
// The created count and the loop come from the same vector, so each allocated point is filled
// once.
template <class Owner>
void writePoints(Owner& owner, const std::vector<Point>& points) {
    if (points.empty()) return;
    const auto& list = owner.createPoints(static_cast<std::int32_t>(points.size()));
    for (const auto& p : points) writePoint(list->getNextObject(), p);
}

// Shared by actor types, actor instances and scenes. As with points, an owner without snippets
// gets no list.
template <class Owner>
void writeSnippets(Owner& owner, const std::vector<Snippet>& snippets) {
    if (snippets.empty()) return;
    const auto& list = owner.createSnippets(static_cast<std::int32_t>(snippets.size()));
    for (const auto& snippet : snippets) {
        const auto& view = list->getNextObject();
        view->setEnabled(snippet.enabled);
        view->setId(snippet.id);
        // The enabled flag and id are already written by now, so skipping here leaves out just the
        // property list.
        if (snippet.properties.empty()) continue;
        const auto& properties = view->createProperties(static_cast<std::int32_t>(snippet.properties.size()));
        for (const auto& attribute : snippet.properties) {
            const auto& a = properties->getNextObject();
            a->setId(attribute.id);
            a->setType(attribute.type);
            // No writer is passed in, so it is recovered from the record. The static cast is
            // unchecked: the owner must have been created by an MbsWriter. The attribute's type is
            // written as given above and is not compared with the kind of value stored here.
            writeValue(std::static_pointer_cast<MbsWriter>(a->getMbs()),
                       a->getAddress() + views::snippet::MbsAttribute::value->getAddress(), attribute.value);
        }
    }
}

// A new shape record; null for Shape::None.
MbsDynamic writeShape(const Writer& writer, const Shape& shape) {
    // The returned value refers to a separate record, which the caller stores in its own shape
    // field. Leaving the switch without a return gives an empty value. Polygons and regions with
    // no points still get a record, just without a point list.
    switch (shape.kind) {
        case Shape::Circle: {
            auto circle = writer->newRecord<views::shape::MbsCircle>();
            writePoint(circle->getPosition(), shape.position);
            circle->setRadius(shape.radius);
            return dynamicOf(circle);
        }
        case Shape::Polygon: {
            auto polygon = writer->newRecord<views::shape::MbsPolygon>();
            writePoints(*polygon, shape.points);
            return dynamicOf(polygon);
        }
        case Shape::PolyRegion: {
            auto region = writer->newRecord<views::shape::MbsPolyRegion>();
            writePoints(*region, shape.points);
            region->setWidth(shape.width);
            region->setHeight(shape.height);
            return dynamicOf(region);
        }
        case Shape::None:
            break;
    }
    return MbsDynamic{};
}

// Takes the common base view, so every writeResource overload below can call it with its own
// record.
void writeHead(views::MbsResource& view, const ResourceHead& head) {
    view.setAtlasID(head.atlasID);
    view.setDescription(head.description);
    view.setId(head.id);
    view.setName(head.name);
}

// The writeResource overloads are chosen at compile time by std::visit in resourcesFile. A new
// kind of resource therefore needs an overload here. All return the base pointer, which lets the
// caller treat the results alike.
std::shared_ptr<MbsObject> writeResource(const Writer& writer, const ActorType& r) {
    auto v = writer->newRecord<views::actortype::MbsActorType>();
    writeHead(*v, r.head);
    v->setAngularDamping(r.angularDamping);
    v->setAutoScale(r.autoScale);
    v->setBodyType(r.bodyType);
    v->setContinuous(r.continuous);
    v->setEventSnippetID(r.eventSnippetID);
    v->setFixedRotation(r.fixedRotation);
    v->setFriction(r.friction);
    v->setGroupID(r.groupID);
    v->setIgnoreGravity(r.ignoreGravity);
    v->setInertia(r.inertia);
    v->setLinearDamping(r.linearDamping);
    v->setMass(r.mass);
    v->setPausable(r.pausable);
    v->setPhysicsMode(r.physicsMode);
    v->setRestitution(r.restitution);
    v->setSprite(r.sprite);
    v->setIsStatic(r.isStatic);
    writeSnippets(*v, r.snippets);
    return v;
}

std::shared_ptr<MbsObject> writeResource(const Writer& writer, const Sprite& r) {
    auto v = writer->newRecord<views::actortype::MbsSprite>();
    writeHead(*v, r.head);
    v->setDefaultAnimation(r.defaultAnimation);
    v->setReadableImages(r.readableImages);
    v->setHeight(r.height);
    v->setWidth(r.width);
    // Everything but the animations is set before this early return, so a sprite without any is
    // still a full record. A scalar field added later must go above it.
    if (r.animations.empty()) return v;
    const auto& list = v->createAnimations(static_cast<std::int32_t>(r.animations.size()));
    for (const auto& a : r.animations) {
        const auto& view = list->getNextObject();
        view->setAcross(a.across);
        view->setDown(a.down);
        // The lambda captures the view by reference, which is fine because writeInts calls it
        // before returning. Durations and numFrames are independent fields: neither is derived
        // from the other, so the caller has to keep them in step.
        writeInts([&](std::int32_t n) -> decltype(auto) { return view->createDurations(n); }, a.durations);
        view->setHeight(a.height);
        view->setId(a.id);
        view->setLoop(a.loop);
        view->setName(a.name);
        view->setNumFrames(a.numFrames);
        view->setOriginX(a.originX);
        view->setOriginY(a.originY);
        view->setSync(a.sync);
        view->setVersion(a.version);
        view->setWidth(a.width);
        // This ends the work for one animation, not the sprite, so further fields of an animation
        // belong above this line.
        if (a.shapes.empty()) continue;
        const auto& shapes = view->createShapes(static_cast<std::int32_t>(a.shapes.size()));
        for (const auto& s : a.shapes) {
            const auto& shape = shapes->getNextObject();
            // The shape goes into a record of its own, of a type that depends on its kind, and the
            // field stores a reference to it. With Shape::None the field is set to an empty value.
            shape->setShape(writeShape(writer, s.shape));
            shape->setDensity(s.density);
            shape->setFriction(s.friction);
            shape->setGroupID(s.groupID);
            shape->setId(s.id);
            shape->setName(s.name);
            shape->setRestitution(s.restitution);
            shape->setSensor(s.sensor);
        }
    }
    return v;
}

std::shared_ptr<MbsObject> writeResource(const Writer& writer, const Font& r) {
    auto v = writer->newRecord<views::MbsFont>();
    writeHead(*v, r.head);
    v->setAlphabet(r.alphabet);
    v->setReadableImages(r.readableImages);
    v->setHeight(r.height);
    v->setOffsets(r.offsets);
    v->setPrerendered(r.prerendered);
    v->setRowHeight(r.rowHeight);
    return v;
}

std::shared_ptr<MbsObject> writeResource(const Writer& writer, const Music& r) {
    auto v = writer->newRecord<views::MbsMusic>();
    writeHead(*v, r.head);
    v->setLoop(r.loop);
    v->setPan(r.pan);
    v->setStream(r.stream);
    v->setType(r.type);
    v->setVolume(r.volume);
    return v;
}

std::shared_ptr<MbsObject> writeResource(const Writer& writer, const Tileset& r) {
    auto v = writer->newRecord<views::scene::MbsTileset>();
    writeHead(*v, r.head);
    v->setAcross(r.across);
    v->setDown(r.down);
    v->setReadableImages(r.readableImages);
    v->setTileWidth(r.tileWidth);
    v->setTileHeight(r.tileHeight);
    // As with sprites, the scalar fields come first and a tileset without tiles returns here.
    if (r.tiles.empty()) return v;
    const auto& list = v->createTiles(static_cast<std::int32_t>(r.tiles.size()));
    for (const auto& t : r.tiles) {
        const auto& tile = list->getNextObject();
        tile->setCollision(t.collision);
        tile->setMetadata(t.metadata);
        writeInts([&](std::int32_t n) -> decltype(auto) { return tile->createDurations(n); }, t.durations);
        tile->setFrames(t.frames);
        tile->setId(t.id);
        tile->setOrder(t.order);
        tile->setAutotile(t.autotile);
        // For an ordinary tile the merge list can be empty and is then left out, like the
        // durations above.
        writeInts([&](std::int32_t n) -> decltype(auto) { return tile->createAutotileMerge(n); }, t.autotileMerge);
    }
    return v;
}

std::shared_ptr<MbsObject> writeResource(const Writer& writer, const Background& r) {
    auto v = writer->newRecord<views::MbsBackground>();
    writeHead(*v, r.head);
    v->setReadableImages(r.readableImages);
    // A background without durations gets no list, while numFrames is still written from its own
    // field.
    writeInts([&](std::int32_t n) -> decltype(auto) { return v->createDurations(n); }, r.durations);
    v->setHeight(r.height);
    v->setNumFrames(r.numFrames);
    v->setRepeats(r.repeats);
    v->setResized(r.resized);
    v->setWidth(r.width);
    v->setXParallaxFactor(r.xParallaxFactor);
    v->setXVelocity(r.xVelocity);
    v->setYParallaxFactor(r.yParallaxFactor);
    v->setYVelocity(r.yVelocity);
    return v;
}

std::shared_ptr<MbsObject> writeResource(const Writer& writer, const CustomBlock& r) {
    auto v = writer->newRecord<views::MbsCustomBlock>();
    writeHead(*v, r.head);
    v->setBlocktag(r.blocktag);
    v->setBlocktype(r.blocktype);
    v->setCode(r.code);
    v->setGlobal(r.global);
    v->setGui(r.gui);
    v->setMessage(r.message);
    v->setReturnType(r.returnType);
    v->setSnippetID(r.snippetID);
    if (r.blanks.empty()) return v;
    const auto& list = v->createBlanks(static_cast<std::int32_t>(r.blanks.size()));
    // Blanks are name and type pairs, written in the order they are given.
    for (const auto& [name, type] : r.blanks) {
        const auto& blank = list->getNextObject();
        blank->setName(name);
        blank->setType(type);
    }
    return v;
}

// Turns one entry into one record, whose type depends on the entry. Colour and gradient
// backgrounds return early because they carry none of the fields set at the end for layers.
// Whatever is left must be a Layer: std::get throws if another alternative is added without a
// branch here.
std::shared_ptr<MbsObject> writeLayerEntry(const Writer& writer, const LayerEntry& entry) {
    if (const auto* color = std::get_if<ColorBackground>(&entry)) {
        auto v = writer->newRecord<views::scene::layers::MbsColorBackground>();
        v->setColor(color->color);
        return v;
    }
    if (const auto* gradient = std::get_if<GradientBackground>(&entry)) {
        auto v = writer->newRecord<views::scene::layers::MbsGradientBackground>();
        v->setColor1(gradient->color1);
        v->setColor2(gradient->color2);
        return v;
    }
    const auto& layer = std::get<Layer>(entry);
    // Held as the base type so that the fields common to the three layer records are set once
    // below. The fields special to a kind must be set in its branch, while the derived pointer is
    // still at hand.
    std::shared_ptr<views::scene::layers::MbsLayer> v;
    if (layer.kind == Layer::Interactive) {
        auto interactive = writer->newRecord<views::scene::layers::MbsInteractiveLayer>();
        interactive->setColor(layer.color);
        v = interactive;
    } else if (layer.kind == Layer::ImageBackground) {
        auto image = writer->newRecord<views::scene::layers::MbsImageBackground>();
        image->setResourceID(layer.resourceID);
        image->setCustomScroll(layer.customScroll);
        v = image;
    } else {
        // Any kind other than the two tested above is written as a plain layer.
        v = writer->newRecord<views::scene::layers::MbsLayer>();
    }
    v->setId(layer.id);
    v->setName(layer.name);
    v->setOrder(layer.order);
    v->setOpacity(layer.opacity);
    v->setBlendmode(layer.blendmode);
    v->setScrollFactorX(layer.scrollFactorX);
    v->setScrollFactorY(layer.scrollFactorY);
    v->setVisible(layer.visible);
    v->setLocked(layer.locked);
    return v;
}

std::shared_ptr<MbsObject> writeJoint(const Writer& writer, const Joint& joint) {
    // Starts null and is used without a check after the switch, so every joint kind needs a case
    // that assigns it.
    std::shared_ptr<views::scene::physics::MbsJoint> v;
    switch (joint.kind) {
        case Joint::Stick: {
            auto stick = writer->newRecord<views::scene::physics::MbsStickJoint>();
            stick->setDamping(joint.damping);
            stick->setFrequency(joint.frequency);
            v = stick;
            break;
        }
        case Joint::Hinge: {
            auto hinge = writer->newRecord<views::scene::physics::MbsHingeJoint>();
            hinge->setLimit(joint.limit);
            hinge->setMotor(joint.motor);
            hinge->setLower(joint.lower);
            hinge->setUpper(joint.upper);
            hinge->setTorque(joint.torque);
            hinge->setSpeed(joint.speed);
            v = hinge;
            break;
        }
        case Joint::Sliding: {
            auto sliding = writer->newRecord<views::scene::physics::MbsSlidingJoint>();
            sliding->setLimit(joint.limit);
            sliding->setMotor(joint.motor);
            sliding->setLower(joint.lower);
            sliding->setUpper(joint.upper);
            sliding->setForce(joint.force);
            sliding->setSpeed(joint.speed);
            // The record's x and y hold the joint's axis.
            sliding->setX(joint.axisX);
            sliding->setY(joint.axisY);
            v = sliding;
            break;
        }
        case Joint::Plain:
            v = writer->newRecord<views::scene::physics::MbsJoint>();
            break;
    }
    v->setId(joint.id);
    v->setName(joint.name);
    v->setActor1(joint.actor1);
    v->setActor2(joint.actor2);
    v->setCollide(joint.collide);
    return v;
}

// Takes the base view by reference so that it serves both plain regions and terrain regions; the
// latter add their group afterwards. The shape becomes a separate record, and x and y are written
// apart from it.
void writeRegion(const Writer& writer, views::scene::physics::MbsRegion& view, const Region& region) {
    view.setColor(region.color);
    view.setId(region.id);
    view.setName(region.name);
    view.setShape(writeShape(writer, region.shape));
    view.setX(region.x);
    view.setY(region.y);
}

}  // namespace

std::vector<std::uint8_t> behaviorsFile(const std::vector<SnippetDef>& definitions) {
    auto writer = newWriter();
    auto list = views::snippet::MbsSnippetDef::new_MbsSnippetDef_list(writer);
    // Called even for no definitions, so the root is a list in that case too. The count must match
    // the loop, which takes one record per definition.
    list->allocateNew(static_cast<std::int32_t>(definitions.size()));
    for (const auto& d : definitions) {
        const auto& v = list->getNextObject();
        v->setAttachedEvent(d.attachedEvent);
        v->setActorID(d.actorID);
        v->setClassname(d.classname);
        v->setDescription(d.description);
        v->setDesign(d.design);
        v->setDrawOrder(d.drawOrder);
        v->setId(d.id);
        v->setName(d.name);
        v->setPackageName(d.packageName);
        v->setSceneID(d.sceneID);
        v->setType(d.type);
        // Attributes, blocks and events are each created only when present; a definition without
        // them leaves those fields untouched.
        if (!d.attributes.empty()) {
            const auto& attributes = v->createAttributes(static_cast<std::int32_t>(d.attributes.size()));
            for (const auto& a : d.attributes) {
                const auto& view = attributes->getNextObject();
                view->setType(a.type);
                // A default value can be of any kind, including nested lists and maps, so it goes
                // through writeValue at the field's position rather than through a setter.
                writeValue(writer, view->getAddress() + views::snippet::MbsAttributeDef::defaultValue->getAddress(),
                           a.defaultValue);
                view->setDescription(a.description);
                view->setDropdown(a.dropdown);
                view->setFullname(a.fullname);
                view->setHidden(a.hidden);
                view->setId(a.id);
                view->setName(a.name);
                view->setOrder(a.order);
            }
        }
        if (!d.blocks.empty()) {
            const auto& blocks = v->createBlocks(static_cast<std::int32_t>(d.blocks.size()));
            for (const auto& b : d.blocks) {
                const auto& view = blocks->getNextObject();
                view->setType(b.type);
                view->setId(b.id);
                view->setBlockID(b.blockID);
            }
        }
        if (!d.events.empty()) {
            const auto& events = v->createEvents(static_cast<std::int32_t>(d.events.size()));
            for (const auto& e : d.events) {
                const auto& view = events->getNextObject();
                view->setDisplayName(e.displayName);
                view->setEnabled(e.enabled);
                view->setId(e.id);
                view->setName(e.name);
                view->setOrder(e.order);
                view->setRepeats(e.repeats);
            }
        }
    }
    // The root is set once the list is filled, and finish comes last, as it hands back the bytes.
    writer->setRoot(asObject(list));
    return writer->finish();
}

std::vector<std::uint8_t> gameFile(const Game& game) {
    auto writer = newWriter();
    // The game is a single record and becomes the root at the end. The sections between are
    // independent of each other, and each is left out when its source is empty.
    auto v = writer->newRecord<views::game::MbsGame>();
    if (!game.shapes.empty()) {
        const auto& list = v->createShapes(static_cast<std::int32_t>(game.shapes.size()));
        for (const auto& s : game.shapes) {
            const auto& shape = list->getNextObject();
            shape->setId(s.id);
            writePoints(*shape, s.points);
        }
    }
    if (!game.atlases.empty()) {
        const auto& list = v->createAtlases(static_cast<std::int32_t>(game.atlases.size()));
        for (const auto& a : game.atlases) {
            const auto& atlas = list->getNextObject();
            atlas->setId(a.id);
            atlas->setName(a.name);
            writeInts([&](std::int32_t n) -> decltype(auto) { return atlas->createMembers(n); }, a.members);
            atlas->setAllScenes(a.allScenes);
        }
    }
    if (!game.autotileFormats.empty()) {
        const auto& list = v->createAutotileFormats(static_cast<std::int32_t>(game.autotileFormats.size()));
        for (const auto& f : game.autotileFormats) {
            const auto& format = list->getNextObject();
            format->setId(f.id);
            format->setName(f.name);
            format->setAcross(f.across);
            format->setDown(f.down);
            if (!f.corners.empty()) {
                const auto& corners = format->createCorners(static_cast<std::int32_t>(f.corners.size()));
                for (const auto& c : f.corners) {
                    const auto& view = corners->getNextObject();
                    // The four corner points are taken by index in the order top left, top right,
                    // bottom left, bottom right. Another order in the source would swap corners
                    // without any error.
                    writePoint(view->getTopLeft(), c[0]);
                    writePoint(view->getTopRight(), c[1]);
                    writePoint(view->getBottomLeft(), c[2]);
                    writePoint(view->getBottomRight(), c[3]);
                }
            }
            writeInts([&](std::int32_t n) -> decltype(auto) { return format->createFlags(n); }, f.flags);
        }
    }
    if (!game.groups.empty()) {
        const auto& list = v->createGroups(static_cast<std::int32_t>(game.groups.size()));
        for (const auto& g : game.groups) {
            const auto& group = list->getNextObject();
            group->setId(g.id);
            group->setName(g.name);
        }
    }
    if (!game.collisionPairs.empty()) {
        const auto& list = v->createCgroups(static_cast<std::int32_t>(game.collisionPairs.size()));
        // Each pair is written once, as given; the reverse pair is not added.
        for (const auto& [g1, g2] : game.collisionPairs) {
            const auto& pair = list->getNextObject();
            pair->setGroup1(g1);
            pair->setGroup2(g2);
        }
    }
    if (!game.gameAttributes.empty()) {
        // The field holds just the position of the map's block, so no type is written beside it,
        // unlike the maps inside dynamic values in writeValue. The argument is evaluated first, so
        // the block is complete before its position is stored.
        writer->writeInt(v->getAddress() + views::game::MbsGame::gameAttributes->getAddress(),
                         writeMap(writer, game.gameAttributes));
    }
    writer->setRoot(dynamicOf(v));
    return writer->finish();
}

// Writes a list with a short header per scene; the contents of a scene go into its own file
// through sceneFile.
std::vector<std::uint8_t> scenesFile(const std::vector<SceneHeader>& headers) {
    auto writer = newWriter();
    auto list = views::scene::MbsSceneHeader::new_MbsSceneHeader_list(writer);
    list->allocateNew(static_cast<std::int32_t>(headers.size()));
    for (const auto& h : headers) {
        const auto& v = list->getNextObject();
        v->setId(h.id);
        v->setName(h.name);
        v->setDescription(h.description);
        v->setFormat(h.format);
    }
    writer->setRoot(asObject(list));
    return writer->finish();
}

std::vector<std::uint8_t> resourcesFile(const std::vector<Resource>& resources) {
    auto writer = newWriter();
    // Resources are records of different types, so the list holds dynamic references rather than
    // records laid out in a row.
    auto list = std::make_shared<::tindral::mbs::io::MbsDynamicList>(writer);
    list->allocateNew(static_cast<std::int32_t>(resources.size()));
    for (const auto& resource : resources) {
        // std::visit picks the overload for the resource's actual type. The record is written in
        // full before writeObject stores the reference, and dynamicOf gives all alternatives the
        // same return type, which std::visit requires.
        list->writeObject(std::visit([&](const auto& r) { return dynamicOf(writeResource(writer, r)); }, resource));
    }
    writer->setRoot(asObject(list));
    return writer->finish();
}

std::vector<std::uint8_t> sceneFile(const Scene& s) {
    auto writer = newWriter();
    // One scene becomes one root record. The scalars are written first, then each non-empty
    // collection as a list belonging to this record.
    auto v = writer->newRecord<views::scene::MbsScene>();
    v->setRetainAtlases(s.retainAtlases);
    v->setDepth(s.depth);
    v->setDescription(s.description);
    v->setEventSnippetID(s.eventSnippetID);
    v->setExtendedHeight(s.extendedHeight);
    v->setExtendedWidth(s.extendedWidth);
    v->setExtendedX(s.extendedX);
    v->setExtendedY(s.extendedY);
    v->setFormat(s.format);
    v->setGravityX(s.gravityX);
    v->setGravityY(s.gravityY);
    v->setHeight(s.height);
    v->setId(s.id);
    v->setName(s.name);
    v->setRevision(s.revision);
    v->setSavecount(s.savecount);
    v->setTileDepth(s.tileDepth);
    v->setTileHeight(s.tileHeight);
    v->setTileWidth(s.tileWidth);
    v->setType(s.type);
    v->setWidth(s.width);
    if (!s.actors.empty()) {
        const auto& list = v->createActorInstances(static_cast<std::int32_t>(s.actors.size()));
        for (const auto& a : s.actors) {
            const auto& view = list->getNextObject();
            view->setAngle(a.angle);
            view->setAid(a.aid);
            view->setCustomized(a.customized);
            view->setGroupID(a.groupID);
            // The record's id takes the actor's typeID, while the actor's aid has its own field.
            view->setId(a.typeID);
            view->setName(a.name);
            view->setScaleX(a.scaleX);
            view->setScaleY(a.scaleY);
            view->setX(a.x);
            view->setY(a.y);
            view->setZ(a.z);
            view->setOrderInLayer(a.orderInLayer);
            writeSnippets(*view, a.snippets);
        }
    }
    writeInts([&](std::int32_t n) -> decltype(auto) { return v->createAtlasMembers(n); }, s.atlasMembers);
    if (!s.layers.empty()) {
        // Layers differ in record type, so each is written as a separate record first and its
        // reference collected. The list is then created and filled in the same order as s.layers.
        std::vector<MbsDynamic> entries;
        for (const auto& entry : s.layers) entries.push_back(dynamicOf(writeLayerEntry(writer, entry)));
        const auto& list = v->createLayers(static_cast<std::int32_t>(entries.size()));
        for (const auto& entry : entries) list->writeObject(entry);
    }
    if (!s.joints.empty()) {
        // Joints take the same two steps as layers, because their record type also depends on the
        // kind.
        std::vector<MbsDynamic> entries;
        for (const auto& joint : s.joints) entries.push_back(dynamicOf(writeJoint(writer, joint)));
        const auto& list = v->createJoints(static_cast<std::int32_t>(entries.size()));
        for (const auto& entry : entries) list->writeObject(entry);
    }
    if (!s.regions.empty()) {
        const auto& list = v->createRegions(static_cast<std::int32_t>(s.regions.size()));
        // Regions share one record type, so they are written directly into the list, with no
        // references to collect.
        for (const auto& r : s.regions) writeRegion(writer, *list->getNextObject(), r);
    }
    // These are the scene's own snippets; those of the actors were written with each actor above.
    writeSnippets(*v, s.snippets);
    if (!s.terrain.empty()) {
        const auto& list = v->createTerrain(static_cast<std::int32_t>(s.terrain.size()));
        for (const auto& w : s.terrain) {
            const auto& view = list->getNextObject();
            // The outline is a list of its own, created when there are points, while the position
            // is a point inside the record and is written in either case.
            writePoints(*view, w.points);
            writePoint(view->getPosition(), w.position);
        }
    }
    if (!s.terrainRegions.empty()) {
        const auto& list = v->createTerrainRegions(static_cast<std::int32_t>(s.terrainRegions.size()));
        for (const auto& r : s.terrainRegions) {
            const auto& view = list->getNextObject();
            // The shared region fields come from the common helper; the group is the one addition
            // for terrain regions.
            writeRegion(writer, *view, r);
            view->setGroupID(r.groupID);
        }
    }
    writer->setRoot(dynamicOf(v));
    return writer->finish();
}

}  // namespace tindral::mbs::records
