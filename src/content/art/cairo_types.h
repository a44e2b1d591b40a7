// Cairo's context and surface types, declared as Cairo itself declares them, so that content's headers can hand
// them between content's painters without their users including Cairo: only content's .cpp files draw with them,
// and only they include Cairo.
#pragma once

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
