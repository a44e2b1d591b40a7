/*
 * Writes a stored run as a GPX document. RunGpx picks the map's georeference and the start time,
 * then builds the text in order: metadata, a waypoint per punch, a track point per sample.
 * Waypoints and track points share PointBody, which converts the position through
 * ToLatitudeLongitude and the time through UtcTime. Nothing is kept between calls.
 */
#include "app/run_gpx.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/vector3.h"

namespace kite::app {

namespace {

constexpr double sphereRadius = 6378137.0;
constexpr double degreesPerRadian = 57.29577951308232;

struct MapPlace {
    std::string_view map;
    double longitude;
};

// Neighbouring maps stand 0.05 degrees apart, about 5.6 km at the equator. Names are compared
// exactly, case included.
constexpr MapPlace places[] = {{"Study map", 0.00}, {"Three swamps", 0.05}, {"Three hills", 0.10}, {"Riverside", 0.15}};
constexpr double otherLongitude = 0.20;

// Text with the five characters XML gives a meaning escaped.
std::string XmlText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there, pass for a control character and become a space.
            default:
                // Control characters have no place in XML 1.0 text.
                escaped += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? ' ' : c;
                break;
        }
    }
    return escaped;
}

// The eighth decimal of a degree is about a millimetre on this sphere, finer than the centimetres
// Metres gives for heights.
std::string Degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

std::string Metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A point's attributes and its height and time.
std::string PointBody(const Georeference& reference, base::Vector3 position, double start, double time) {
    double latitude = 0.0;
    double longitude = 0.0;
    ToLatitudeLongitude(reference, position.x, position.z, latitude, longitude);
    // Begins after the element's name and closes only its opening tag, so the caller writes "<wpt"
    // or "<trkpt" in front and the end tag behind, with room for a name between.
    return " lat=\"" + Degrees(latitude) + "\" lon=\"" + Degrees(longitude) + "\"><ele>" + Metres(position.y) +
           "</ele><time>" + UtcTime(start + time) + "</time>";
}

}  // namespace

Georeference GeoreferenceOf(std::string_view map) {
    for (const MapPlace& place : places) {
        if (place.map == map) {
            return {0.0, place.longitude};
        }
    }
    return {0.0, otherLongitude};
}

void ToLatitudeLongitude(const Georeference& reference, double x, double z, double& latitude, double& longitude) {
    latitude = reference.originLatitude + z / sphereRadius * degreesPerRadian;
    // A degree of longitude shrinks with the cosine of the latitude. GeoreferenceOf gives latitude
    // 0, so across is 1 and 100 m east adds about 0.000898 degrees.
    const double across = std::cos(reference.originLatitude / degreesPerRadian);
    longitude = reference.originLongitude + x / (sphereRadius * across) * degreesPerRadian;
}

std::string UtcTime(double seconds) {
    // floor rather than a plain cast keeps the fraction from going negative before 1970: -0.25
    // becomes second -1 and 750 ms.
    const double whole = std::floor(seconds);
    auto millis = static_cast<int>(std::lround((seconds - whole) * 1000.0));
    auto time = static_cast<std::time_t>(whole);
    // Rounding can reach a full second: 12.9996 gives 1000 ms, which is carried to 13.000 instead
    // of printing four digits.
    if (millis >= 1000) {
        millis -= 1000;
        ++time;
    }
    std::tm utc{};
    gmtime_r(&time, &utc);
    // Room for any year the field can hold.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

std::string RunGpx(const engine::RunRecord& run) {
    const Georeference reference = GeoreferenceOf(run.map);
    // A float near 1.7 billion seconds moves in steps of 128, so the subtraction is done in
    // double.
    const double start = static_cast<double>(run.date) - static_cast<double>(run.time);
    const std::string course = XmlText(run.map + ", " + run.distance);
    std::string gpx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"Kite\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "  <metadata><name>" +
        course + "</name><desc>Run " + std::to_string(run.id) +
        " on a fictitious georeference: the map's world origin at latitude " + Degrees(reference.originLatitude) +
        ", longitude " + Degrees(reference.originLongitude) + "</desc><time>" + UtcTime(start) + "</time></metadata>\n";
    // The punches as waypoints, where the runner was at each.
    size_t sample = 0;
    // sample only moves forward, so the walk relies on punches in time order. It stops at the
    // first sample not earlier than the punch, or at the last one: with samples at 0, 0.5 and 1.0,
    // a punch at 0.7 takes the place of 1.0 but keeps its own time. An empty track gives no
    // waypoints.
    for (size_t k = 0; k < run.punches.size() && !run.track.empty(); ++k) {
        while (sample + 1 < run.track.size() && run.track[sample].time < run.punches[k]) {
            ++sample;
        }
        // Four punches are named Start, 1, 2 and Finish; a single one is Start.
        const std::string name = k == 0 ? "Start" : k + 1 == run.punches.size() ? "Finish" : std::to_string(k);
        gpx += "  <wpt" + PointBody(reference, run.track[sample].position, start, run.punches[k]) + "<name>" + name +
               "</name></wpt>\n";
    }
    gpx += "  <trk><name>" + course + "</name><trkseg>\n";
    for (const engine::TrackSample& point : run.track) {
        gpx += "    <trkpt" + PointBody(reference, point.position, start, point.time) + "</trkpt>\n";
    }
    gpx += "  </trkseg></trk>\n</gpx>\n";
    return gpx;
}

}  // namespace kite::app
