// Names features by symbol and count, "knoll 1", "knoll 2", in the order they are registered.
#pragma once

#include <array>
#include <string>

#include "content/world/feature.h"

namespace kite::content {

class FeatureNamer final {
public:
    std::string Next(Symbol symbol);

private:
    std::array<int, lastFeatureSymbol + 1> counts_{};
};

}  // namespace kite::content
