#!/usr/bin/env python3
"""lane.py TRACE [TRACE ...]: how the fight reads on the screen, from the "lane" lines that the
autoplay bot writes ten times a second with --trace (src/bot/lane_trace.cpp).

For each trace it prints:
  - covered: the share of on-screen enemy samples whose body overlaps a touch control (the
    joystick or a button), each control's share, and the hero's;
  - slides: spells of an enemy's body moving sideways faster than 0.3 m/s while grounded for
    longer than 0.5 s (the walk moves the transform, not the body: a slide is the body's own);
  - stacks: spells of two enemies standing inside each other by more than half a body width
    for longer than 1 s.

Run a trace with, for example:
  build/bin/gatebreaker --headless --autoplay --scene Z01A01 --seconds 300 --seed 11 \\
      --screen 1280x720 --data-dir "$(mktemp -d)" --trace z01a01.trace
  python3 tools/lane/lane.py z01a01.trace
"""
import json
import sys

SLIDE_SPEED = 0.3   # m/s
SLIDE_TIME = 0.5    # s
STACK_TIME = 1.0    # s


def lane_lines(path):
    with open(path) as f:
        for line in f:
            if '"lane"' not in line:
                continue
            j = json.loads(line)
            if j.get("kind") == "lane":
                yield j


def screen_box(body, s):
    """A body [x, y, w, h, ...] (feet, metres) as a screen box (left, top, right, bottom), px."""
    x, y, w, h = body[:4]
    width, height = s["screen"]
    ex, ey = s["eye"]
    ppm = s["ppm"]
    left = width / 2 + (x - w / 2 - ex) * ppm
    right = width / 2 + (x + w / 2 - ex) * ppm
    top = height / 2 - (y + h - ey) * ppm
    bottom = height / 2 - (y - ey) * ppm
    return left, top, right, bottom


def intersects(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Spells:
    """Runs of consecutive samples in which a key holds, with their lengths in seconds."""

    def __init__(self, least):
        self.least = least
        self.open = {}
        self.done = []

    def step(self, t, keys):
        for k in keys:
            self.open.setdefault(k, [t, t])[1] = t
        for k in [k for k in self.open if k not in keys]:
            self.close(k)

    def close(self, k):
        start, end = self.open.pop(k)
        if end - start > self.least:
            self.done.append((start, end - start, k))

    def finish(self):
        for k in list(self.open):
            self.close(k)
        return self.done


def measure(path):
    on_screen = covered = 0
    hero_samples = hero_covered = 0
    per_control = {}
    slides = Spells(SLIDE_TIME)
    stacks = Spells(STACK_TIME)
    samples = 0
    for s in lane_lines(path):
        samples += 1
        width, height = s["screen"]
        screen = (0, 0, width, height)
        controls = [(c[0], (c[1], c[2], c[1] + c[3], c[2] + c[4])) for c in s["controls"]]
        hero = screen_box(s["hero"], s)
        hero_samples += 1
        if any(intersects(hero, r) for _, r in controls):
            hero_covered += 1
        sliding, stacked = set(), set()
        enemies = s["enemies"]
        for e in enemies:
            box = screen_box(e, s)
            if intersects(box, screen):
                on_screen += 1
                hit = [name for name, r in controls if intersects(box, r)]
                if hit:
                    covered += 1
                for name in hit:
                    per_control[name] = per_control.get(name, 0) + 1
            ident, vx, grounded = e[4], e[5], e[6]
            if grounded and abs(vx) > SLIDE_SPEED:
                sliding.add(ident)
        for i, a in enumerate(enemies):
            for b in enemies[i + 1:]:
                inside = (a[2] + b[2]) / 2 - abs(a[0] - b[0])
                level = abs(a[1] - b[1]) < min(a[3], b[3]) / 2
                if level and inside > min(a[2], b[2]) / 2:
                    stacked.add((min(a[4], b[4]), max(a[4], b[4])))
        slides.step(s["t"], sliding)
        stacks.step(s["t"], stacked)
    return {
        "samples": samples,
        "on_screen": on_screen,
        "covered": covered,
        "per_control": per_control,
        "hero_samples": hero_samples,
        "hero_covered": hero_covered,
        "slides": slides.finish(),
        "stacks": stacks.finish(),
    }


def share(part, whole):
    return 100.0 * part / whole if whole else 0.0


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in paths:
        try:
            m = measure(path)
        except (OSError, ValueError, KeyError, IndexError) as e:
            print(f"{path}: cannot read the lane lines: {e}", file=sys.stderr)
            return 1
        if not m["samples"]:
            print(f"{path}: no lane lines (was the trace written with --autoplay and --trace?)",
                  file=sys.stderr)
            return 1
        each = ", ".join(f"{k} {share(v, m['on_screen']):.1f} %"
                         for k, v in sorted(m["per_control"].items()))
        print(f"{path}: {m['samples']} samples")
        print(f"  covered: {share(m['covered'], m['on_screen']):.1f} % of {m['on_screen']} "
              f"on-screen enemy samples ({each or 'none'}); hero "
              f"{share(m['hero_covered'], m['hero_samples']):.1f} %")
        longest = max((d for _, d, _ in m["slides"]), default=0)
        print(f"  slides over {SLIDE_SPEED} m/s longer than {SLIDE_TIME} s: {len(m['slides'])}"
              f" (longest {longest:.1f} s)")
        longest = max((d for _, d, _ in m["stacks"]), default=0)
        print(f"  stacks over half a body longer than {STACK_TIME} s: {len(m['stacks'])}"
              f" (longest {longest:.1f} s)")
        for t, d, k in m["slides"][:5]:
            print(f"    slide of enemy {k} at {t:.1f} s for {d:.1f} s")
        for t, d, k in m["stacks"][:5]:
            print(f"    stack of enemies {k[0]} and {k[1]} at {t:.1f} s for {d:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
