#!/usr/bin/env python3
"""A bot's run stored by `kite sim --store`, written by `kite export-run --gpx` and read back by gpxpy, an independent
GPX reader from Debian (python3-gpxpy, which scripts/deps.sh installs): its points, times and length match the run as
the history file holds it, read here straight from the SQLite file with a decoder of the track's own.

Usage: gpx_matches_stored_run.py KITE_BINARY. Exits 77 (skipped) with a line saying why when gpxpy is missing.
"""

import math
import sqlite3
import subprocess
import sys
import tempfile
import json
from datetime import datetime, timezone
from pathlib import Path

SKIPPED = 77
RADIUS = 6378137.0
# The maps' fictitious georeference, as kite export-run --help documents it.
LONGITUDES = {"Study map": 0.00, "Three swamps": 0.05, "Three hills": 0.10, "Riverside": 0.15}

try:
    import gpxpy
except ImportError:
    print("skipped: python3-gpxpy is not installed (scripts/deps.sh installs it)")
    sys.exit(SKIPPED)


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def varints(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte & 0x80 == 0:
            return value, at


def decode_track(blob):
    """The samples (seconds, x, y, z) of a stored track: a format byte, the count, zigzag varint deltas in ms and cm."""
    if blob[0] != 1:
        fail("unknown track format %d" % blob[0])
    count, at = varints(blob, 1)
    values, samples = [0, 0, 0, 0], []
    for _ in range(count):
        for k in range(4):
            raw, at = varints(blob, at)
            values[k] += (raw >> 1) ^ -(raw & 1)
        samples.append((values[0] / 1000.0, values[1] / 100.0, values[2] / 100.0, values[3] / 100.0))
    if at != len(blob):
        fail("bytes after the last sample")
    return samples


def main():
    kite = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="kite-gpx-") as folder:
        data = Path(folder) / "data"
        gpx_file = Path(folder) / "run.gpx"
        sim = subprocess.run([kite, "--data-dir", str(data), "sim", "--map", "Three hills", "--dist", "For beginer",
                              "--level", "1", "--store", "--json"], capture_output=True, text=True)
        if sim.returncode != 0:
            fail("kite sim: " + sim.stderr)
        run_id = json.loads(sim.stdout)["storedRun"]
        export = subprocess.run([kite, "--data-dir", str(data), "export-run", "--run", str(run_id), "--gpx",
                                 str(gpx_file)], capture_output=True, text=True)
        if export.returncode != 0:
            fail("kite export-run: " + export.stderr)

        with sqlite3.connect(str(data / "runs.sqlite3")) as database:
            map_name, date, run_time, blob = database.execute(
                "SELECT map, date, time, track FROM runs WHERE id = ?", (run_id,)).fetchone()
            punches = [row[0] for row in database.execute(
                "SELECT time FROM punches WHERE run = ? ORDER BY number", (run_id,))]
        samples = decode_track(blob)
        start = date - run_time

        with open(gpx_file) as stream:
            gpx = gpxpy.parse(stream)
        if gpx.version != "1.1":
            fail("GPX version %s" % gpx.version)
        points = [p for track in gpx.tracks for segment in track.segments for p in segment.points]
        if len(points) != len(samples):
            fail("%d points for %d samples" % (len(points), len(samples)))
        if len(gpx.waypoints) != len(punches):
            fail("%d waypoints for %d punches" % (len(gpx.waypoints), len(punches)))
        longitude0 = LONGITUDES[map_name]
        for point, (t, x, y, z) in zip(points, samples):
            seconds = point.time.replace(tzinfo=point.time.tzinfo or timezone.utc).timestamp()
            if abs(seconds - (start + t)) > 0.0015:
                fail("point at %.3f s of the run is timed %s" % (t, point.time))
            east = math.radians(point.longitude - longitude0) * RADIUS
            north = math.radians(point.latitude) * RADIUS
            if math.hypot(east - x, north - z) > 0.02 or abs(point.elevation - y) > 0.006:
                fail("point at %.3f s stands at (%.3f, %.3f, %.3f) for (%.3f, %.3f, %.3f)" %
                     (t, east, point.elevation, north, x, y, z))
        planar = sum(math.hypot(b[1] - a[1], b[3] - a[3]) for a, b in zip(samples, samples[1:]))
        length = gpx.length_2d()
        if abs(length - planar) > 0.001 * planar + 0.5:
            fail("gpxpy measures %.2f m where the run covers %.2f m" % (length, planar))
        duration = gpx.get_duration()
        if abs(duration - run_time) > 0.01:
            fail("the track lasts %.3f s for a run of %.3f s" % (duration, run_time))
        print("ok: %d points, %.1f m, %.1f s, %d punches" % (len(points), length, duration, len(punches)))


if __name__ == "__main__":
    main()
