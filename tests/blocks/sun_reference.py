#!/usr/bin/python3
# One-off generator of the reference table in sun_position_test.cpp. It needs the Debian
# package python3-ephem (an independent astronomy library, not part of the build). The local
# times are converted to universal time with the Europe/Warsaw zone of the system's tz
# database; none of the cases lies in the hour of a clock change.
import datetime
import math
import zoneinfo

import ephem

ZONE = zoneinfo.ZoneInfo("Europe/Warsaw")

PLACES = {
    "Warsaw": (21.0, 52.0),
    "Gdansk": (18.65, 54.35),
    "Krakow": (19.94, 50.06),
    "Lisbon": (-9.14, 38.72),
    "Tromso": (18.96, 69.65),
    "Sydney": (151.21, -33.87),
    "Quito": (-78.47, -0.18),
}

CASES = [
    ("Warsaw", 2003, 6, 21, 12, 0, 0),
    ("Warsaw", 2003, 6, 21, 6, 30, 0),
    ("Warsaw", 2003, 6, 21, 19, 45, 0),
    ("Warsaw", 2026, 1, 1, 12, 0, 0),
    ("Warsaw", 2026, 1, 15, 9, 0, 0),
    ("Warsaw", 2026, 12, 21, 15, 0, 0),
    ("Warsaw", 2026, 12, 21, 22, 0, 0),
    ("Gdansk", 2024, 2, 29, 12, 0, 0),
    ("Gdansk", 2024, 3, 30, 8, 15, 0),
    ("Gdansk", 2024, 3, 31, 8, 15, 0),
    ("Krakow", 2025, 4, 10, 7, 0, 0),
    ("Krakow", 2025, 9, 23, 13, 0, 0),
    ("Krakow", 2025, 10, 25, 17, 0, 0),
    ("Krakow", 2025, 10, 26, 17, 0, 0),
    ("Lisbon", 2010, 8, 1, 10, 20, 30),
    ("Lisbon", 2010, 11, 5, 16, 0, 0),
    ("Tromso", 2030, 6, 21, 1, 0, 0),
    ("Tromso", 2030, 5, 15, 12, 0, 0),
    ("Sydney", 2015, 7, 4, 3, 0, 0),
    ("Sydney", 2015, 12, 25, 1, 30, 0),
    ("Quito", 2020, 3, 20, 18, 0, 0),
    ("Quito", 2020, 9, 1, 20, 0, 0),
]

def observe(lon, lat, when, pressure, temp):
    o = ephem.Observer()
    o.lon, o.lat = str(lon), str(lat)
    o.elevation = 0
    o.pressure = pressure
    o.temp = temp
    o.date = ephem.Date(when)
    s = ephem.Sun(o)
    return math.degrees(s.alt), math.degrees(s.az)

for name, y, mo, d, h, mi, s in CASES:
    lon, lat = PLACES[name]
    local = datetime.datetime(y, mo, d, h, mi, s, tzinfo=ZONE)
    utc = local.astimezone(datetime.timezone.utc).replace(tzinfo=None)
    geometric, az = observe(lon, lat, utc, 0, 10)
    refracted, _ = observe(lon, lat, utc, 1013, 10)
    print(f"    {{{y}, {mo}, {d}, {h}, {mi}, {s}, {lon}, {lat}, {geometric:.4f}, {refracted:.4f}, {az:.4f}}},  // {name}")
