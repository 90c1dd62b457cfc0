#pragma once

namespace tindral::graphics {

// A display object that lays itself out again after the engine scale changed; the engine walks its display tree
// (children before their container) and calls updateScale on each.
class EngineScaleUpdateListener {
public:
    virtual ~EngineScaleUpdateListener() = default;
    virtual void updateScale() = 0;
};

}  // namespace tindral::graphics
