#pragma once

#include "runtime/Class.h"
#include "tindral/models/Background.h"
#include "tindral/models/Resource.h"

namespace tindral::models::background {

// The solid colour behind a scene's layers.
class ColorBackground : public Resource, public Background {
public:
    RT_CLASS()

    static constexpr rt::Int WHITE = -1;
    static constexpr rt::Int TRANSPARENT = -2;

    explicit ColorBackground(rt::Int color = 0);

    // TRANSPARENT leaves the surface as it is; any other colour clears it and fills (0, 0, width, height).
    void draw(const std::shared_ptr<platform::Graphics>& g, rt::Int x, rt::Int y, rt::Int width,
              rt::Int height) override;

    rt::Int bgColor = 0;
};

// A vertical two-colour gradient behind a scene's layers.
class GradientBackground : public Resource, public Background {
public:
    RT_CLASS()

    GradientBackground(rt::Int topColor = 0, rt::Int bottomColor = 0);

    void draw(const std::shared_ptr<platform::Graphics>& g, rt::Int x, rt::Int y, rt::Int width,
              rt::Int height) override;

    rt::Int topColor = 0;
    rt::Int bottomColor = 0;
};

}  // namespace tindral::models::background
