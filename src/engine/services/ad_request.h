// An advert request: what is asked of the ad network with one load, as string key/value extras.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kite::engine {

struct AdRequest {
    // Extras in the order they were added; a key added twice keeps both entries, as the network sees them.
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& AddExtra(std::string_view key, std::string_view value) {
        extras.emplace_back(std::string(key), std::string(value));
        return *this;
    }
};

}  // namespace kite::engine
