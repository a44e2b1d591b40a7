// The GL ES 3.0 API, included from this one place.
#pragma once

#include <GLES3/gl3.h>
