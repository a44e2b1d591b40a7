// A picture of a world for whoever builds it: hill shading tinted by ground class, contours, water, tracks, objects,
// every feature with its symbol number, the mapped edge and the catalogue positions numbered in order.
#pragma once

#include <string>
#include <vector>

#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::content {

struct DebugPictureDef {
    float pixelsPerMetre = 2.0f;
    float contourInterval = 2.5f;
    bool trees = true;
};

// Writes a PNG; false when the file cannot be written.
bool WriteDebugPicture(const World& world, const std::vector<CatalogueAnchor>& anchors, const std::string& path,
                       const DebugPictureDef& def = {});

}  // namespace kite::content
