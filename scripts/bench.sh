#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them once, headless; prints each
# figure as a ratio of two benchmarks measured side by side in that run.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Drag).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
export QT_QPA_PLATFORM=offscreen
scripts/setup.sh bench
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUOBRINT_BENCH=ON -DQUOBRINT_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quobrint_bench

out="$build/bench.json"
"$build/bench/quobrint_bench" --benchmark_out="$out" --benchmark_out_format=json \
  --benchmark_min_time=0.5 "$@"

python3 - "$out" <<'PY'
import json, sys

runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("run_type", "iteration") == "iteration"}
unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def find(name):
    """The run of that name, or of that name with arguments (name/...)."""
    if name in runs:
        return runs[name]
    return next((b for n, b in runs.items() if n.startswith(name + "/")), None)

def t(name):
    """Seconds per iteration, or None when the benchmark did not run."""
    b = find(name)
    return None if b is None else b["real_time"] * unit[b["time_unit"]]

def ips(name):
    return counter(name, "items_per_second")

def counter(name, key):
    b = find(name)
    return None if b is None else b.get(key)

rows = []
def figure(what, value, goal, ok, fmt="{:.2f}"):
    if value is None:
        rows.append((what, "not run", goal, ""))
    else:
        rows.append((what, fmt.format(value), goal, "" if ok is None else ("met" if ok(value) else "MISSED")))

def ratio(a, b):
    return None if a is None or b is None else a / b

a1, a32 = ips("BM_AppendSteps/1000"), ips("BM_AppendSteps/32767")
figure("append: per-step cost 32,767 vs 1,000", ratio(a1, a32), "<= 1.5", lambda v: v <= 1.5)

wl, nl = t("BM_Redraw20k_WithList"), t("BM_Redraw20k_NullList")
figure("REDRAWSTEPS 20,000: list part / drawing part",
       None if wl is None or nl is None else (wl - nl) / nl, "< 1", lambda v: v < 1)

od, mem, oo = t("BM_OpenAndDraw32767"), t("BM_DrawFromMemory32767"), t("BM_OpenOnly32767")
figure("open 32,767 records and draw: file part / whole", ratio(oo, od), "<= 10 %", lambda v: v <= 0.10, "{:.1%}")
figure("  open and draw / draw from memory", ratio(od, mem), "(side by side)", None)

for n, label in ((1, "1 step"), (32767, "32,767 steps")):
    figure(f"save {label} over a file: safe writer / QSaveFile",
           ratio(t(f"BM_Save_AtomicFile/{n}"), t(f"BM_Save_QSaveFile/{n}")), "(report)", None)
saved = t("BM_Save_AtomicFile/32767")
figure("  save 32,767 steps with the safe writer, ms", None if saved is None else saved * 1000, "(report)", None,
       "{:.2f}")

for n, label in ((1, "1 step"), (32767, "32,767 steps")):
    figure(f"recovery copy of {label} / saving it", ratio(t(f"BM_RecoveryCopy/{n}"), t(f"BM_Save_AtomicFile/{n}")),
           "(report)", None)
figure("  of which the design's bytes for 32,767 steps, ms", None if t("BM_RecoveryCopyBytes/32767") is None
       else t("BM_RecoveryCopyBytes/32767") * 1000, "(report)", None)
rf, ru = t("BM_RecordSteps_Followed"), t("BM_RecordSteps_Unfollowed")
figure("1,000 steps recorded: window followed by the recovery copies / not", ratio(rf, ru), "(report)", None)
figure("  added to each recorded step, ns", None if rf is None or ru is None else (rf - ru) / 1000 * 1e9,
       "< 1,000", lambda v: v < 1000, "{:.0f}")

rep = t("BM_FullBoardRepaint")
for kind in ("Box", "Tail"):
    figure(f"1,000 drag moves ({kind.lower()} outline) / one full repaint",
           ratio(t(f"BM_Drag1000Moves_{kind}"), rep), "< 20", lambda v: v < 20)

figure("start-up: Main / bare Qt main window with one child",
       ratio(t("BM_StartUp_Main"), t("BM_StartUp_BareQt")), "<= 2", lambda v: v <= 2)
figure("  the same / bare Qt main window with menus and four children",
       ratio(t("BM_StartUp_Main"), t("BM_StartUp_BareQtFourChildren")), "(for scale)", None)

figure("10,000 events to a name box: with the drop watcher / without",
       ratio(t("BM_Events_NameBox"), t("BM_Events_NameBoxUnwatched")), "<= 1.05", lambda v: v <= 1.05)

full = t("BM_Changes_FullRedraw")
for name, label, goal in (("ToggleLast", "switching the last step", 0.02), ("UndoLast", "taking it back", 0.02),
                          ("NudgeLast", "nudging it", 0.02), ("Edit16000", "editing step 16,000", 0.6),
                          ("Move16000", "moving step 16,000", 0.6)):
    figure(f"32,767 steps: {label} / a full redraw", ratio(t(f"BM_Changes_{name}"), full), f"<= {goal}",
           lambda v, g=goal: v <= g, "{:.4f}")
one, burst, heavy = t("BM_TwentyToggles_OneAtATime"), t("BM_TwentyToggles_AtOnce"), t("BM_HeavyRedraw")
figure("20 double-clicks on a heavy design: one at a time / all while busy", ratio(one, burst), "(report)", None, "{:.1f}")
figure("  all while busy / one redraw of the design", ratio(burst, heavy), "<= 1.5", lambda v: v <= 1.5)

st = t("BM_Raster20k_Straight")
figure("REDRAWSTEPS 20,000 on the image surface / straight QPainter",
       ratio(t("BM_Raster20k_ImageSurface"), st), "<= 1.2", lambda v: v <= 1.2)
figure("  the same figures replayed through the surface / straight",
       ratio(t("BM_Raster20k_Replay"), st), "(surface alone)", None)

hs = ips("BM_Hackle1k_ImageSurface")
figure("hackle spacing 1, whole shank: steps per second", hs, "(report)", None, "{:,.0f}")
figure("  share spent outside the raster work",
       ratio(t("BM_Hackle1k_NullSurface"), t("BM_Hackle1k_ImageSurface")), "(report)", None, "{:.1%}")

hard = t("BM_HardTails1000_OpenAndDraw/1000")
figure("1,000 tails of 32,767 fibres x 32,767 px: open and draw, seconds", hard, "a few s", lambda v: v <= 3, "{:.3f}")
ten = t("BM_HardTails1000_OpenAndDraw/10")
figure("  estimated from 10 of them, seconds", None if ten is None else ten * 100, "a few s", lambda v: v <= 3, "{:.1f}")
figure("  the same with the widest spreads, seconds", t("BM_HardTails1000_WidestSpread/1000"), "(report)", None, "{:.3f}")

crafted = ("curved, spreads 100/100, 190 long", "four styles, spreads 30/30, 100 long",
           "lengths and spreads 32,767", "  the same, opened and redrawn black",
           "slowest curved found: spreads 32,767, 202 long", "slowest straight found: 7,441 fibres, 379 long")
# The slowest two again with no two tails alike, for the outputs alone.
unlike = ("slowest curved, no two tails alike", "slowest straight, no two tails alike")
for kind, what in enumerate(crafted):
    figure(f"32,767 tails of 32,767 fibres, {what}: open and draw, s", t(f"BM_CraftedTails/{kind}/32767"),
           "< 5", lambda v: v < 5, "{:.2f}")
figure("  one tail over and over, slowest of the four crafted: open and draw, s",
       max((t(f"BM_CraftedTails_Same/{k}/32767") or 0) for k in range(4)) or None, "< 5", lambda v: v < 5, "{:.2f}")

# The crafted designs through every output, each within 10 s and 100 MB: the
# designs of 32,767 tails of 32,767 fibres that froze the program, and the
# slowest tails a search found.
outputs = ("crop measurement", "PNG", "SVG", "PDF", "printed board", "sheet PDF", "sheet SVG", "sheet PNG pages",
           "printed sheet")
for kind, what in enumerate(crafted + unlike):
    for o, out in enumerate(outputs):
        name = f"BM_CraftedOutput/design:{kind}/output:{o}/steps:32767/scale:1"
        figure(f"crafted, {what.strip()}: {out}, s", t(name), "< 10", lambda v: v < 10, "{:.2f}")
        if o > 0:
            figure("  its files, MB", counter(name, "file_MB"), "< 100", lambda v: v < 100, "{:.1f}")
            figure("  memory added at the peak, MiB", counter(name, "added_MiB"), "(report)", None, "{:.0f}")
    for o in (1, 2, 3):
        name = f"BM_CraftedOutput/design:{kind}/output:{o}/steps:32767/scale:8"
        if find(name) is not None:
            figure(f"crafted, {what.strip()}: {outputs[o]} at 8x, s", t(name), "< 10", lambda v: v < 10, "{:.2f}")
            figure("  its file, MB", counter(name, "file_MB"), "< 100", lambda v: v < 100, "{:.1f}")

png, svg = t("BM_Export32767_Png"), t("BM_Export32767_Svg")
figure("SVG export of 32,767 steps / its PNG export", ratio(svg, png), "<= 2", lambda v: v <= 2)
figure("  SVG export: resident memory at its peak, MiB", counter("BM_Export32767_Svg", "peak_MiB"),
       "<= 150", lambda v: v <= 150, "{:.0f}")
figure("  of which the export added, MiB", counter("BM_Export32767_Svg", "added_MiB"), "(report)", None, "{:.0f}")
figure("  PNG export: resident memory at its peak, MiB", counter("BM_Export32767_Png", "peak_MiB"),
       "(for scale)", None, "{:.0f}")
figure("  SVG file, MB", counter("BM_Export32767_Svg", "file_MB"), "(report)", None, "{:.1f}")
for name, label in (("PngCrop", "PNG cropped to the fly"), ("PngSmooth", "smooth PNG"), ("Png8x", "PNG at 8x"),
                    ("Pdf", "PDF")):
    figure(f"  {label} / the plain PNG", ratio(t(f"BM_Export32767_{name}"), png), "(report)", None)
figure("  PDF file, MB", counter("BM_Export32767_Pdf", "file_MB"), "(report)", None, "{:.1f}")
figure("  PDF export: resident memory at its peak, MiB", counter("BM_Export32767_Pdf", "peak_MiB"), "(report)",
       None, "{:.0f}")

for n, label in ((200, "200"), (2000, "2,000"), (32767, "32,767")):
    base = t(f"BM_Sheet_ExportPng/{n}")
    for fmt in ("Pdf", "Svg", "Png"):
        figure(f"tying sheet of {label} steps, {fmt.upper()} / the design's PNG export",
               ratio(t(f"BM_Sheet_{fmt}/{n}"), base), "(report)", None, "{:.1f}")
    figure("  its PNG export, ms", None if base is None else base * 1000, "(report)", None, "{:.1f}")
    figure("  the sheet's pages", counter(f"BM_Sheet_Png/{n}", "pages"), "(report)", None, "{:.0f}")
    figure("  its panels", counter(f"BM_Sheet_Png/{n}", "panels"), "(report)", None, "{:.0f}")
for fmt in ("Pdf", "Svg", "Png"):
    figure(f"tying sheet, {fmt.upper()}: 32,767 steps / 200 steps",
           ratio(t(f"BM_Sheet_{fmt}/32767"), t(f"BM_Sheet_{fmt}/200")), "(report)", None)
figure("PNG sheet's panels (200 mixed steps): each drawn afresh / grown from the one before",
       ratio(t("BM_SheetPanels_Fresh"), t("BM_SheetPanels_Grown")), "(report)", None, "{:.1f}")

# In the order of kHostilePictures (tests/support/CraftedPictures.h).
hostile = ("PNG of 61 bytes declaring a 2 GiB chunk", "PNG with a 400 MB design chunk",
           "PNG with text inflating to 100 MB", "SVG of 100 MB, its design never closed",
           "SVG of 100 MB of groups never closed", "SVG of 100 MB, a comment never closed",
           "SVG with 400 MB of base64", "SVG of entities that multiply", "SVG declaring 4,000 namespaces",
           "SVG element of 200,000 attributes", "PDF with 400 MB of metadata", "PDF with metadata inflating to 100 MB",
           "PDF whose table lists 100 million objects")
for k, what in enumerate(hostile):
    v = t(f"BM_HostilePicture/{k}")
    figure(f"refusing a {what}, ms", None if v is None else v * 1000, "< 1,000", lambda v: v < 1000, "{:.2f}")
    figure("  resident memory it added at its peak, MiB", counter(f"BM_HostilePicture/{k}", "added_MiB"), "<= 64",
           lambda v: v <= 64, "{:.1f}")
for k, fmt in enumerate(("PNG", "SVG", "PDF")):
    v = t(f"BM_OpenPictureOfTheLargestDesign/{k}")
    figure(f"opening the largest design from a {fmt} carrying it, ms", None if v is None else v * 1000, "(for scale)",
           None, "{:.2f}")

# Measured in processes of its own; one that failed leaves no figures.
mem = find("BM_Memory_FullDesign")
mem = None if mem is None or mem.get("error_occurred") else mem
figure("resident memory added by a full design (32,767 steps) / its step data",
       None if mem is None else mem["added_per_step_byte"], "<= 2", lambda v: v <= 2)
figure("  added, MB (mean of the processes)", None if mem is None else mem["added_bytes"] / 1e6, "(report)", None)
figure("  the largest, / its step data", None if mem is None else mem["added_most_bytes"] / mem["step_bytes"],
       "<= 2", lambda v: v <= 2)

b1, b8 = t("BM_Batch240/1"), t("BM_Batch240/8")
figure("240 designs into a folder: 1 thread / 8 threads", ratio(b1, b8), ">= 4", lambda v: v >= 4)

for warm, label in ((0, "cache empty"), (1, "cache holding them")):
    name = f"BM_PatternBook1000/{warm}"
    figure(f"pattern book, 1,000 designs of 200 steps, {label}: first screen, ms",
           counter(name, "first_screen_ms"), "< 500", lambda v: v < 500, "{:.0f}")
    figure("  all of them, ms", counter(name, "all_ms"), "(report)", None, "{:.0f}")
    figure("  the window's longest wait, ms", counter(name, "longest_wait_ms"), "< 50", lambda v: v < 50, "{:.0f}")
    figure("  thumbnails the cache gave", counter(name, "cached"), "(report)", None, "{:.0f}")
for size in (128, 256):
    v = t(f"BM_Thumbnailer200_Process/{size}")
    figure(f"thumbnailer, a design of 200 steps at {size} px, as a file manager runs it, ms",
           None if v is None else v * 1000, "<= 20", lambda v: v <= 20, "{:.1f}")
    figure("  of which the program's start, ms", None if t("BM_Renderer_Start") is None
           else t("BM_Renderer_Start") * 1000, "(report)", None, "{:.1f}")
    w = t(f"BM_Thumbnailer200_Work/{size}")
    figure("  its work in one process, ms", None if w is None else w * 1000, "(report)", None, "{:.1f}")

w = max(len(r[0]) for r in rows)
print()
for what, value, goal, verdict in rows:
    print(f"{what:<{w}}  {value:>10}  goal {goal:<16} {verdict}")
PY
