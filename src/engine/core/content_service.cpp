/*
 * Defines the virtual destructor through which an owner can delete the game's content.
 */
#include "engine/core/content_service.h"

namespace kite::engine {

ContentService::~ContentService() = default;

}  // namespace kite::engine
