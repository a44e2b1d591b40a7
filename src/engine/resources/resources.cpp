#include "engine/resources/resources.h"

namespace kite::engine {

Resources::~Resources() = default;

}  // namespace kite::engine
