// A painter that reaches up into the game: the layer checker must refuse it.
#include "base/color.h"
#include "game/state/globall_obj.h"
