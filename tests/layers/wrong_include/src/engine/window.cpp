// An engine file that opens a window itself: SDL belongs to the desktop platform alone.
#include <SDL.h>

#include "engine/core/engine.h"
