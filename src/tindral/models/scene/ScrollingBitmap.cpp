/*
 * Moves a background by setting the positions of one bitmap, or of nine sharing a picture. Each
 * update derives xPos and yPos from the camera (parallax), adds the distance scrolled so far (xP,
 * yP), and has resetPositions place the bitmaps. Stopping halts the scroll distance but not the
 * parallax.
 */
#include "tindral/models/scene/ScrollingBitmap.h"

#include <cmath>

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"

namespace tindral::models::scene {

namespace {
// The offsets of image2 … image9 from image1, in picture sizes.
constexpr int OFFSETS[8][2] = {{-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}};
}  // namespace

ScrollingBitmap::ScrollingBitmap(const std::shared_ptr<platform::BitmapData>& picture, rt::Float xVelocity,
                                 rt::Float yVelocity, rt::Float parallaxX, rt::Float parallaxY, rt::Int backgroundID,
                                 bool repeats)
    : repeats(repeats) {
    images[0] = std::make_shared<platform::Bitmap>(picture);
    addChild(images[0]);
    cacheWidth = images[0]->width();
    cacheHeight = images[0]->height();
    // Spanning one picture size beyond the first copy on each side, the block still covers the
    // first copy's original area at any shift from -cacheWidth to cacheWidth, and likewise
    // vertically.
    if (repeats) {
        for (int i = 0; i < 8; ++i) {
            images[i + 1] = std::make_shared<platform::Bitmap>(picture);
            images[i + 1]->setX(OFFSETS[i][0] * cacheWidth);
            images[i + 1]->setY(OFFSETS[i][1] * cacheHeight);
            addChild(images[i + 1]);
        }
    }
    this->xVelocity = xVelocity;
    this->yVelocity = yVelocity;
    this->parallaxX = parallaxX;
    this->parallaxY = parallaxY;
    this->backgroundID = backgroundID;
    // Both flags are worked out once; a velocity or parallax factor changed from 0 later takes
    // effect only if its flag is set too.
    scrolling = xVelocity != 0 || yVelocity != 0;
    parallax = parallaxX != 0 || parallaxY != 0;
}

void ScrollingBitmap::update(rt::Float cameraX, rt::Float cameraY, rt::Float) {
    if (parallax) {
        xPos = -rt::toInt(parallaxX * cameraX);
        yPos = -rt::toInt(parallaxY * cameraY);
    } else if (running) {
        xPos = yPos = 0;
    } else {
        xPos = xP;
        yPos = yP;
    }
    if (scrolling && running) {
        // Velocity counts tenths of an unscaled pixel per call: 5 at scale 2 adds 1 screen pixel.
        // Fractions gather in xP and yP, and only the floored value reaches the position.
        xP += xVelocity / 10 * Engine::SCALE;
        yP += yVelocity / 10 * Engine::SCALE;
        if (repeats) {
            if (xP < -cacheWidth || xP > cacheWidth) xP = 0;
            if (yP < -cacheHeight || yP > cacheHeight) yP = 0;
        }
        xPos += std::floor(xP);
        yPos += std::floor(yP);
        curStep += 1;
        curStep -= std::floor(curStep);
        resetPositions();
    } else if (parallax) {
        resetPositions();
    }
}

void ScrollingBitmap::resetPositions() {
    cacheWidth = images[0]->width();
    cacheHeight = images[0]->height();
    if (repeats) {
        // Far parallax offsets are folded back into the block's reach: -250 with a 100-pixel
        // picture becomes -50, which looks the same. The size check keeps fmod from dividing by
        // zero and yielding NaN.
        if (xPos < -cacheWidth && cacheWidth > 0) xPos = std::fmod(xPos, cacheWidth);
        if (yPos < -cacheHeight && cacheHeight > 0) yPos = std::fmod(yPos, cacheHeight);
    }
    images[0]->setX(xPos);
    images[0]->setY(yPos);
    if (!repeats) return;
    for (int i = 0; i < 8; ++i) {
        images[i + 1]->setX(xPos + OFFSETS[i][0] * cacheWidth);
        images[i + 1]->setY(yPos + OFFSETS[i][1] * cacheHeight);
    }
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::ScrollingBitmap)
    RT_FIELD(speed);
    RT_FIELD(curStep);
    RT_FIELD(running);
    RT_FIELD(parallax);
    RT_FIELD(scrolling);
    RT_FIELD(cacheWidth);
    RT_FIELD(cacheHeight);
    RT_FIELD(xP);
    RT_FIELD(yP);
    RT_FIELD(xPos);
    RT_FIELD(yPos);
    RT_FIELD(xVelocity);
    RT_FIELD(yVelocity);
    RT_FIELD(parallaxX);
    RT_FIELD(parallaxY);
    RT_FIELD(backgroundID);
    RT_FIELD(repeats);
    RT_METHOD(start);
    RT_METHOD(stop);
    RT_METHOD(resetPositions);
RT_CLASS_END()
