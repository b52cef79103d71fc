#!/usr/bin/env python3
"""difficulty.py OUT TRACE: the danger each area holds for the bot, from a campaign run's output
(its match lines) and its --trace file: per area the matches played and lost, the hits the hero
took a minute of match time, its lowest hit points, its deaths, and how present the fight is
(the enemies alive on average and the share of the bot's once-a-second samples with none alive);
then, per zone, the rank correlation (Spearman) of hits a minute with the order of the areas
(1: it climbs area by area), and the campaign's economy line.

  build/bin/gatebreaker-campaign --attempts 5 --skill casual --trace run.trace > run.out
  python3 tools/campaign/difficulty.py run.out run.trace
"""
import json
import re
import sys


def ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    r = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            r[order[k]] = (i + j) / 2 + 1
        i = j + 1
    return r


def spearman(xs, ys):
    if len(xs) < 2:
        return float("nan")
    rx, ry = ranks(xs), ranks(ys)
    mx, my = sum(rx) / len(rx), sum(ry) / len(ry)
    cov = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    vx = sum((a - mx) ** 2 for a in rx) ** 0.5
    vy = sum((b - my) ** 2 for b in ry) ** 0.5
    return cov / (vx * vy) if vx and vy else float("nan")


def main(out_path, trace_path):
    results = {}
    for line in open(out_path):
        m = re.match(r"^(Z0\dA0\d)\s+(cleared|lost)", line)
        if m:
            r = results.setdefault(m.group(1), {"matches": 0, "lost": 0})
            r["matches"] += 1
            r["lost"] += m.group(2) == "lost"
    stats = {}
    scene, start = None, 0.0
    for line in open(trace_path):
        if '"scene"' not in line and '"hit"' not in line and '"enemies"' not in line:
            continue
        j = json.loads(line)
        kind = j.get("kind")
        if kind == "scene":
            scene = j["name"] if re.match(r"^Z0\dA0\d$", j["name"]) else None
            start = j["t"]
            if scene:
                stats.setdefault(scene, {"hits": 0, "minutes": 0.0, "lowest": None, "deaths": 0,
                                         "samples": 0, "alive": 0, "empty": 0})
        elif kind == "autoplay" and scene and "enemies" in j:
            s = stats[scene]
            s["samples"] += 1
            s["alive"] += len(j["enemies"])
            s["empty"] += not j["enemies"]
        elif kind == "hit" and scene and j.get("name") == "Hero":
            s = stats[scene]
            s["hits"] += 1
            s["lowest"] = j["hP"] if s["lowest"] is None else min(s["lowest"], j["hP"])
            s["deaths"] += j["hP"] <= 0
        if scene:
            stats[scene]["minutes"] += (j["t"] - start) / 60
            start = j["t"]
    print("| area | matches | lost | hits a minute | lowest hP | deaths | alive | none alive |")
    print("|---|---|---|---|---|---|---|---|")
    zones = {}
    for area in sorted(stats):
        s, r = stats[area], results.get(area, {"matches": 0, "lost": 0})
        per = s["hits"] / s["minutes"] if s["minutes"] else 0
        zones.setdefault(area[:3], []).append((int(area[4:]), per))
        low = "-" if s["lowest"] is None else max(0, s["lowest"])
        n = max(1, s["samples"])
        print(f"| {area} | {r['matches']} | {r['lost']} | {per:.2f} | {low} | {s['deaths']} "
              f"| {s['alive'] / n:.2f} | {100 * s['empty'] / n:.0f} % |")
    print()
    for zone, rows in sorted(zones.items()):
        rho = spearman([a for a, _ in rows], [p for _, p in rows])
        print(f"{zone}: rank correlation of hits a minute with the area order {rho:.2f}"
              f" over {len(rows)} areas")
    for line in open(out_path):
        if line.startswith("economy:"):
            print(line.strip())
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
