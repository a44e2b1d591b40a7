// The game's generated content (its worlds, maps, sounds and templates), made on first use and kept while the app
// that owns it runs. The engine only holds it for the game to reach from its objects: the game defines what it
// holds and reaches its own kind through one typed accessor.
#pragma once

namespace kite::engine {

class ContentService {
public:
    virtual ~ContentService();

protected:
    ContentService() = default;
    ContentService(const ContentService&) = default;
    ContentService& operator=(const ContentService&) = default;
};

}  // namespace kite::engine
