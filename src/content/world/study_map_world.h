// "Study map": varied, gentle forest with a network of paths, a training ground where every common feature lies
// near a path. Its courses' catalogue positions are part of the description.
#pragma once

#include "content/world/world_description.h"

namespace kite::content {

WorldDescription StudyMapWorld();

}  // namespace kite::content
