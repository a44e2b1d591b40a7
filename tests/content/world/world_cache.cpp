/*
 * Generates a named world on the first request and returns the same stored result on later ones,
 * without any locking of its own.
 */
#include "content/world/world_cache.h"

#include <map>
#include <memory>

#include "base/assert.h"
#include "content/world/world_catalogue.h"

namespace kite::content::test {

namespace {

std::map<std::string, std::unique_ptr<WorldResult>>& Cache() {
    static std::map<std::string, std::unique_ptr<WorldResult>> cache;
    return cache;
}

}  // namespace

const WorldResult& GeneratedWorld(const std::string& name) {
    // Indexing inserts a null pointer for a new name, which marks the world as still to be
    // generated.
    std::unique_ptr<WorldResult>& slot = Cache()[name];
    if (slot == nullptr) {
        const std::optional<WorldDescription> description = DescribeWorld(name);
        KITE_ASSERT(description.has_value());
        slot = std::make_unique<WorldResult>(GenerateWorld(*description));
    }
    return *slot;
}

}  // namespace kite::content::test
