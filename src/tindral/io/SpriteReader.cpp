/*
 * Builds a sprite from its record, one animation at a time. For each animation the frame size is
 * worked out from the sheet, then the record's shapes are read twice: once into plain integer
 * hitboxes and once into Box2D fixture definitions, the latter through ShapeReader. Both results
 * are keyed by shape ID and handed to Animation::create with the frame durations. The reader holds
 * no state; everything passes through arguments and return values.
 */
#include "tindral/io/SpriteReader.h"

#include <algorithm>
#include <cmath>

#include "runtime/Number.h"
#include "tindral/io/ShapeReader.h"
#include "tindral/io/mbs/actortype/MbsAnimShape.h"
#include "tindral/io/mbs/actortype/MbsAnimation.h"
#include "tindral/io/mbs/actortype/MbsSprite.h"
#include "tindral/io/mbs/shape/MbsCircle.h"
#include "tindral/io/mbs/shape/MbsPolygon.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::io {

using models::actor::Animation;
using models::actor::Sprite;
using ::tindral::mbs::io::mbsAs;

namespace {

// The size of one cell in a sheet of count cells, in whole pixels: 100 pixels over 3 cells give
// 33. A count of zero or less gives 0 instead of a division by zero.
rt::Int cellSize(rt::Int size, rt::Int count) {
    return count > 0 ? rt::toInt(static_cast<rt::Float>(size) / count) : 0;
}

}  // namespace

bool SpriteReader::accepts(const std::string& typeName) {
    return typeName == "MbsSprite";
}

std::shared_ptr<models::Resource> SpriteReader::read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) {
    auto r = std::dynamic_pointer_cast<mbs::actortype::MbsSprite>(record);
    // The cast fails for a null record as well as for another kind, and both give null.
    if (!r) return nullptr;
    auto sprite = std::make_shared<Sprite>(r->getId(), r->getAtlasID(), r->getName(), r->getDefaultAnimation(),
                                           r->getReadableImages());
    auto list = r->getAnimations();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // The sprite is made before its animations because each one is given the sprite it belongs
        // to; the sprite's map is filled as they are finished.
        auto animation = readAnimation(*list->getNextObject(), sprite);
        sprite->animations->set(animation->animID, animation);
    }
    return sprite;
}

std::shared_ptr<Animation> SpriteReader::readAnimation(mbs::actortype::MbsAnimation& r,
                                                       const std::shared_ptr<Sprite>& sprite) {
    const rt::Int animID = r.getId();
    const std::string animName = r.getName();
    const rt::Int imgWidth = r.getWidth(), imgHeight = r.getHeight();
    const rt::Float originX = r.getOriginX(), originY = r.getOriginY();
    const rt::Int frameCount = r.getNumFrames(), across = r.getAcross(), down = r.getDown();
    // Width and height of a single frame, not of the sheet; fixtures are centred on this size.
    const rt::Int fw = cellSize(imgWidth, across), fh = cellSize(imgHeight, down);
    // The two maps need not hold the same IDs: circles and polygons without exactly four points
    // have a fixture entry but no hitbox.
    auto simpleShapes = readSimpleShapes(r, fw, fh);
    auto physicsShapes = readShapes(r, fw, fh);
    const bool looping = r.getLoop(), sync = r.getSync();
    auto durations = std::make_shared<rt::Array<rt::Int>>();
    auto list = r.getDurations();
    // Each duration is rounded down to a multiple of 10: 47 becomes 40, and anything from 0 to 9
    // becomes 0.
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // Whole logic steps of 10 ms.
        durations->push(rt::toInt(std::floor(list->readInt() / 10.0) * 10));
    }
    return Animation::create(animID, animName, sprite, simpleShapes, physicsShapes, looping, sync, imgWidth, imgHeight,
                             originX, originY, durations, frameCount, across, down);
}

std::shared_ptr<Animation::Fixtures> SpriteReader::readShapes(mbs::actortype::MbsAnimation& r, rt::Int fw, rt::Int fh) {
    auto out = std::make_shared<Animation::Fixtures>();
    auto list = r.getShapes();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // Everything needed from s is taken before the loop asks the list for its next object.
        auto& s = *list->getNextObject();
        const rt::Int id = s.getId();
        const bool sensor = s.getSensor();
        auto shapeRecord = mbsAs<::tindral::mbs::io::MbsObject>(s.getShape());
        std::shared_ptr<b2Shape> shape;
        // Circles are told apart by their view type and take their own path; the remaining records
        // go to createPolygon, which decides by type name.
        if (auto circle = std::dynamic_pointer_cast<mbs::shape::MbsCircle>(shapeRecord)) {
            const auto& at = circle->getPosition();
            shape = ShapeReader::createCircle(circle->getRadius(), at->getX(), at->getY(), fw, fh);
        } else if (shapeRecord) {
            // Stays empty for a record that is not an MbsPolygon, so createPolygon gets no points
            // for it.
            std::vector<platform::Point> points;
            if (auto polygon = std::dynamic_pointer_cast<mbs::shape::MbsPolygon>(shapeRecord)) {
                points = ShapeReader::readPoints(*polygon->getPoints());
            }
            // Only polygons come through here: asPolygon turns an edge chain, or a polygon that
            // was refused, into null.
            shape = ShapeReader::asPolygon(
                ShapeReader::createPolygon(shapeRecord->getMbsType()->getName(), points, fw, fh));
        }
        // Made for each shape record, whether or not a Box2D shape came of it, so the ID has an
        // entry even when shape is null.
        auto def = std::make_shared<physics::B2FixtureDef>();
        def->setShape(shape);
        def->density = static_cast<float>(s.getDensity());
        def->friction = static_cast<float>(s.getFriction());
        def->restitution = static_cast<float>(s.getRestitution());
        def->isSensor = sensor;
        def->groupID = s.getGroupID();
        out->set(id, def);
    }
    return out;
}

std::shared_ptr<Animation::Hitboxes> SpriteReader::readSimpleShapes(mbs::actortype::MbsAnimation& r, rt::Int fw,
                                                                    rt::Int fh) {
    (void)fw;
    (void)fh;
    auto out = std::make_shared<Animation::Hitboxes>();
    auto list = r.getShapes();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& s = *list->getNextObject();
        const rt::Int id = s.getId();
        const rt::Int groupID = s.getGroupID();
        const bool sensor = s.getSensor();
        // Null for a shape that is not a polygon, such as a circle; it gets no hitbox.
        auto polygon = mbsAs<mbs::shape::MbsPolygon>(s.getShape());
        if (!polygon) continue;
        auto points = ShapeReader::readPoints(*polygon->getPoints());
        // Only the number of points is tested, not that they form a rectangle: any four points are
        // replaced by the box around them.
        if (points.size() != 4) continue;
        // The box over the four points, placed at its own top-left corner (whichever point the list starts at).
        rt::Int minX = rt::toInt(points[0].x), maxX = minX, minY = rt::toInt(points[0].y), maxY = minY;
        // Coordinates are cut to whole pixels before they are compared. The points (40, 8), (8,
        // 8), (8, 56), (40, 56) give a box 32 wide and 48 high at (8, 8).
        for (const auto& p : points) {
            minX = std::min(minX, rt::toInt(p.x));
            maxX = std::max(maxX, rt::toInt(p.x));
            minY = std::min(minY, rt::toInt(p.y));
            maxY = std::max(maxY, rt::toInt(p.y));
        }
        // The sensor flag is passed on inverted: a sensor's hitbox gets false here.
        out->set(id,
                 std::make_shared<models::collision::Hitbox>(maxX - minX, maxY - minY, minX, minY, !sensor, groupID));
    }
    return out;
}

}  // namespace tindral::io
