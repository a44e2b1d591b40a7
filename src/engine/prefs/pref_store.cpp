#include "engine/prefs/pref_store.h"

namespace kite::engine {

// Defined here so that the interface's vtable lives in one object file.
PrefStore::~PrefStore() = default;

}  // namespace kite::engine
