// A stored run's track as GPX 1.1, which any GPX viewer or analysis tool opens.
//
// Kite's maps lie on no real ground, so each is placed on a fictitious georeference: its world origin (x = 0, z = 0)
// stands at latitude 0 and at the map's longitude in the table below, on the open sea of the Gulf of Guinea where no
// land is, with x east and z north on a plane tangent to the WGS 84 sphere of equatorial radius 6 378 137 m (one
// metre east is 1 / 6 378 137 radians of longitude, one metre north as much of latitude). Distances a GPX tool
// measures on the sphere are then the metres run on the map to within a few parts in a million. Heights are the
// world's metres. Times are the run's seconds from its start, which is the stored finish date less the run's time.
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/run_record.h"

namespace kite::app {

struct Georeference {
    double originLatitude = 0.0;
    double originLongitude = 0.0;
};

// The georeference of a map of the catalogue: "Study map" at longitude 0.00, "Three swamps" 0.05, "Three hills" 0.10,
// "Riverside" 0.15 (degrees east); any other name at 0.20.
Georeference GeoreferenceOf(std::string_view map);

// Latitude and longitude in degrees of world (x, z) on that georeference.
void ToLatitudeLongitude(const Georeference& reference, double x, double z, double& latitude, double& longitude);

// A UTC time of seconds since 1970 to the millisecond, as GPX writes it: "2026-12-26T11:23:20.250Z".
std::string UtcTime(double seconds);

// The GPX 1.1 document of the run: one track named after its course, one segment, a point for every sample with its
// height and time, and a waypoint for every punch.
std::string RunGpx(const engine::RunRecord& run);

}  // namespace kite::app
