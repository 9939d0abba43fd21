#!/usr/bin/env python3
"""Writes SAMPLE zone data for tests and demos: a zone chart ("zonedata.txt",
also written as "ZONEDATA.TXT" for zonekit) and five-digit exceptions
("zone_exceptions.txt"). The zones come from rough ZIP3 positions and
distance bands; they are NOT official postal zones.

usage: make_zonedata.py OUTPUT_DIR
"""
import math
import os
import sys

HEADER_DATE = "20260101"

# ZIP3 ranges with a rough centre (latitude, longitude) and a bulk mail
# centre id. Ranges left out have no chart row and no zone.
AREAS = [
    # first, last, lat, lon, bmc
    (5, 5, 40.8, -73.0, "NY"),
    (6, 7, 18.2, -66.5, "PR"), (8, 8, 18.3, -64.9, "PR"), (9, 9, 18.4, -66.1, "PR"),
    (10, 27, 42.3, -71.8, "SP"), (28, 29, 41.7, -71.5, "SP"),
    (30, 38, 43.2, -71.5, "SP"), (39, 49, 44.5, -69.5, "SP"),
    (50, 59, 44.0, -72.7, "SP"), (60, 69, 41.6, -72.7, "SP"),
    (70, 89, 40.2, -74.5, "NJ"), (90, 98, 40.7, -74.0, "NJ"),
    (100, 104, 40.7, -74.0, "NJ"), (105, 149, 42.5, -75.5, "NY"),
    (150, 196, 40.9, -77.8, "PH"), (197, 199, 39.0, -75.5, "PH"),
    (200, 212, 38.9, -76.9, "WA"), (214, 219, 39.0, -76.7, "WA"),
    (220, 246, 37.5, -78.5, "WA"), (247, 268, 38.6, -80.6, "PI"),
    (270, 289, 35.5, -79.5, "GR"), (290, 299, 33.8, -80.9, "GR"),
    (300, 319, 32.7, -83.4, "AT"), (398, 399, 31.6, -84.2, "AT"),
    (320, 342, 28.5, -82.0, "JX"), (344, 344, 29.6, -82.3, "JX"),
    (346, 347, 28.0, -82.5, "JX"), (349, 349, 27.0, -80.3, "JX"),
    (350, 352, 33.5, -86.8, "AT"), (354, 369, 32.8, -86.8, "AT"),
    (370, 385, 35.8, -86.3, "MM"), (386, 397, 32.7, -89.7, "MM"),
    (400, 418, 37.5, -85.3, "CN"), (420, 427, 37.3, -86.5, "CN"),
    (430, 459, 40.3, -82.8, "CN"), (460, 479, 39.9, -86.3, "CN"),
    (480, 499, 43.5, -84.6, "DE"), (500, 516, 42.0, -93.5, "DM"),
    (520, 528, 42.0, -91.6, "DM"), (530, 532, 43.0, -88.0, "CH"),
    (534, 535, 43.1, -89.4, "CH"), (537, 551, 44.5, -89.8, "MN"),
    (553, 567, 45.9, -94.3, "MN"), (570, 577, 44.4, -100.2, "MN"),
    (580, 588, 47.5, -100.5, "MN"), (590, 599, 47.0, -109.6, "DV"),
    (600, 620, 40.0, -89.2, "CH"), (622, 631, 38.6, -89.9, "SL"),
    (633, 641, 38.4, -92.5, "SL"), (644, 658, 38.9, -94.3, "KC"),
    (660, 662, 38.9, -94.7, "KC"), (664, 679, 38.5, -98.4, "KC"),
    (680, 681, 41.3, -96.0, "DM"), (683, 693, 41.5, -99.8, "DM"),
    (700, 701, 30.0, -90.1, "MM"), (703, 708, 30.5, -91.5, "MM"),
    (710, 714, 32.0, -93.0, "DA"), (716, 729, 34.9, -92.4, "MM"),
    (730, 731, 35.5, -97.5, "DA"), (733, 741, 35.6, -97.5, "DA"),
    (743, 749, 36.1, -96.0, "DA"), (750, 799, 31.5, -98.5, "DA"),
    (885, 885, 31.8, -106.4, "DA"),
    (800, 816, 39.0, -105.5, "DV"), (820, 831, 43.0, -107.5, "DV"),
    (832, 838, 44.2, -114.5, "SE"), (840, 847, 39.3, -111.7, "DV"),
    (850, 853, 33.4, -112.0, "PX"), (855, 857, 32.2, -110.9, "PX"),
    (859, 860, 34.3, -111.7, "PX"), (863, 865, 35.2, -111.7, "PX"),
    (870, 875, 35.1, -106.6, "DV"), (877, 884, 34.4, -106.1, "DV"),
    (889, 891, 36.2, -115.1, "LA"), (893, 895, 39.5, -119.8, "SF"),
    (897, 898, 40.8, -115.8, "SF"),
    (900, 908, 34.0, -118.2, "LA"), (910, 928, 34.2, -117.5, "LA"),
    (930, 961, 37.5, -121.0, "SF"),
    (962, 966, 37.8, -122.4, "SF"),
    (967, 968, 20.8, -157.5, "HI"), (969, 969, 13.4, 144.8, "GU"),
    (970, 979, 44.0, -120.5, "SE"), (980, 986, 47.4, -121.5, "SE"),
    (988, 994, 47.0, -119.5, "SE"), (995, 999, 61.5, -150.0, "AK"),
]

# Distance bands in miles: zone 1 up to 50, ... zone 8 beyond 1800.
BANDS = [(50, 1), (150, 2), (300, 3), (600, 4), (1000, 5), (1400, 6), (1800, 7)]
PACIFIC = 969


def positions():
    pos = {}
    for first, last, lat, lon, bmc in AREAS:
        for z in range(first, last + 1):
            # Spread the ZIP3s of one area a little so neighbours differ.
            pos[z] = (lat + ((z % 7) - 3) * 0.3, lon + ((z % 5) - 2) * 0.5, bmc)
    return pos


def miles(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 3959 * 2 * math.asin(math.sqrt(h))


def zone_of(o, d, pos):
    if o == d:
        return 1
    dist = miles(pos[o], pos[d])
    for limit, zone in BANDS:
        if dist <= limit:
            return zone
    return 8


def indicator_of(o, d, pos):
    """Chart indicator: '*' same BMC, 'e' Pacific destination with
    exceptions, '1'/'a' pairs with five-digit exceptions, 'b' a few
    marked pairs, else blank."""
    if d == PACIFIC and o != PACIFIC:
        return "e"
    if pos[o][2] == pos[d][2]:
        return "*"
    h = (o * 31 + d * 17) % 139
    if h == 0:
        return "1"
    if h == 1:
        return "a"
    if h == 2:
        return "b"
    return " "


def build(outdir):
    pos = positions()
    lines = [HEADER_DATE + "  SAMPLE ZONE CHART - NOT OFFICIAL POSTAL DATA"]
    exceptions = []
    for o in sorted(pos):
        cells = []
        for d in range(1, 1000):
            if d not in pos:
                cells.append("0 ")
                continue
            zone = zone_of(o, d, pos)
            ind = indicator_of(o, d, pos)
            cells.append("%d%s" % (zone, ind))
            if ind in "1a":
                # The lower half of the origin's ZIPs lies one zone nearer (kind 01).
                exceptions.append((o * 100, o * 100 + 49, d * 100, d * 100 + 99,
                                   max(1, zone - 1), 1))
        lines.append("%03d%s" % (o, "".join(cells)))

    chart = "\r\n".join(lines) + "\r\n"
    for name in ("zonedata.txt", "ZONEDATA.TXT"):
        with open(os.path.join(outdir, name), "w", newline="") as f:
            f.write(chart)

    # Pacific destinations (blank kind): Guam's own ZIPs zone 8, the outer islands 9.
    exceptions.append((500, 99999, 96910, 96932, 8, 0))
    exceptions.append((500, 99999, 96933, 96999, 9, 0))
    recs = [(HEADER_DATE + "  SAMPLE EXCEPTIONS").ljust(30)]
    for lo_o, hi_o, lo_d, hi_d, zone, kind in exceptions:
        recs.append("%05d%05d%05d%05d%02d%s      " % (lo_o, hi_o, lo_d, hi_d, zone,
                                                   "01" if kind else "  "))
    with open(os.path.join(outdir, "zone_exceptions.txt"), "w", newline="") as f:
        f.write("".join(r + "\r\n" for r in recs))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1])
