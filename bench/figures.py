#!/usr/bin/env python3
"""Runs the benchmarks and prints one line per figure of the performance
budget: "<figure>  <median> ms  budget <budget> ms  ok" (or OVER), memory in
MB. Called by bench/run, which builds the programs and provides a display:
    figures.py BUILD_DIR WORK_DIR RUNS
"""
import json
import os
import struct
import subprocess
import sys
import time
import zlib

build, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
over = 0


def report(figure, value, budget, unit="ms", below=False):
    """One line of the budget; below: the value must stay under the budget."""
    global over
    if value is None:
        over += 1
        print(f"{figure:<52} {'not measured':>12}  budget {budget:g} {unit}  OVER", flush=True)
        return
    ok = value < budget if below else value <= budget
    over += not ok
    print(f"{figure:<52} {value:9.3f} {unit}  budget {'<' if below else ''}{budget:g} {unit}  "
          f"{'ok' if ok else 'OVER'}", flush=True)


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


# ---- Core paths: Google Benchmark, the median of the repetitions ----

def core_medians(pattern):
    out = subprocess.run(
        [os.path.join(build, "tilmora_bench"), f"--benchmark_filter={pattern}",
         f"--benchmark_repetitions={runs}", "--benchmark_min_time=0.05",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            if b.get("error_occurred"):
                sys.exit(f"{b['run_name']}: {b.get('error_message')}")
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            medians[b["run_name"]] = b["real_time"] * scale
    return medians


ZOOMS = [1, 2, 3, 4, 6, 8, 12, 16, 20, 25, 32, 40, 48]
core = core_medians(".")
# ---- The window: repaints and a drag step up to the X server ----
window = {}
paint = subprocess.run([os.path.join(build, "tilmora_ui_bench"), "paint", work, str(runs)],
                       capture_output=True, text=True)
for line in paint.stdout.splitlines():
    name, value = line.split()
    window[name] = float(value)
# What went wrong in the window harness (a zoom that did not paint, a canvas
# area of the wrong size) is told, and its figures show as not measured.
for line in paint.stderr.splitlines():
    if "Debug:" not in line:
        print(f"window harness: {line}", flush=True)
mapview = subprocess.run([os.path.join(build, "tilmora_ui_bench"), "map", work, str(runs)],
                         capture_output=True, text=True)
for line in mapview.stdout.splitlines():
    name, value = line.split()
    window[name] = float(value)
for line in mapview.stderr.splitlines():
    if "Debug:" not in line:
        print(f"window harness (map): {line}", flush=True)

for i, zoom in enumerate(ZOOMS):
    report(f"full repaint x{zoom}, command to X server", window.get(f"repaint.x{zoom}"), 5)
for i, zoom in enumerate(ZOOMS):
    report(f"  core render of it x{zoom}", core[f"BM_FullRedraw/{i}"], 2)
report("drag step x48, on the X server", window.get("drag-step.x48"), 1)
report("  core part of it", core["BM_DragStep"], 1)
report("rectangle drag step x48, on the X server", window.get("shape-drag-step.x48"), 1)
report("  core part of it", core["BM_RectangleDragStep"], 1)
report("solid fill, empty 256x192", core["BM_SolidFillOfAnEmptyScreen"], 5)
report("solid fill, maze 256x192", core["BM_SolidFillOfAMaze"], 5)
report("auto mask, full screen", core["BM_AutoMaskOfAFullScreen"], 5)
EFFECTS = ["invert", "flip X", "flip Y", "move left", "move right", "move up", "move down",
           "turn clockwise", "turn anticlockwise"]
for i, name in enumerate(EFFECTS):
    report(f"{name}, full 256x192", core[f"BM_EffectOnAFullScreen/command:{2039 + i}"], 2)
report("undo of a turn, full 256x192", core["BM_UndoRedoOfAnEffect/redo:0"], 2)
report("redo of a turn, full 256x192", core["BM_UndoRedoOfAnEffect/redo:1"], 2)
report("import 256x192 photograph (tilmora-image)", core["BM_ImportPhotograph/width:256"], 30)
report("import 2048x1536 photograph, rescaled", core["BM_ImportPhotograph/width:2048"], 150)
report("  the helper entering its sandbox", core["BM_EnterHelperSandbox/manual_time"], 1,
       below=True)
for m, name in enumerate(["Spectrum fit", "No dithering", "Ordered 4x4", "Ordered 8x8",
                          "Floyd-Steinberg", "Atkinson"]):
    report(f"fit 256x192 photograph, {name}", core[f"BM_FitMethod/method:{m}"], 10)
report("import dialog preview after a change, 256x192", core["BM_PreviewAfterAChange"], 50)
report("import 32-frame 16x16 sheet, Spectrum fit", core["BM_SheetOf32Frames/method:0"], 100)
report("import 32-frame 16x16 sheet, Floyd-Steinberg", core["BM_SheetOf32Frames/method:4"], 100)
for w, writer in enumerate(["asm", "C", "binary"]):
    report(f"export {writer}, 256x192 3 frames + mask",
           core[f"BM_Export/writer:{w}/sprite:0"], 5)
    report(f"export {writer}, 16x16 32 frames + mask",
           core[f"BM_Export/writer:{w}/sprite:1"], 5)
report("make tiles 8x8 from a 256x192 screen", core["BM_MakeTilesFromScreen/8"], 5)
report("make tiles 16x16 from a 256x192 screen", core["BM_MakeTilesFromScreen/16"], 5)
report("open a 256x256-tile map (.tmx, .tsx, .tlm)", core["BM_OpenMap256"], 100)
report("export a 256x256-tile map with its tiles", core["BM_ExportMap256"], 10)
report("map view full repaint x4, on the X server", window.get("map-repaint.x4"), 5)
report("  core part of it", core["BM_MapFullRepaintX4"], 5)
report("map view tile-drawing drag step x4, on the X server", window.get("map-drag-step.x4"), 1)
report("  core part of it", core["BM_MapTileDragStep"], 1)
for b, direction in enumerate(["forward", "backwards"]):
    report(f"ZX0 pack 6912-byte screen, {direction}", core[f"BM_PackScreen/backwards:{b}"], 30)
    report(f"ZX0 pack 256x192 3 frames + mask, {direction}",
           core[f"BM_PackThreeFramesWithMask/backwards:{b}"], 500)
    report(f"ZX0 unpack 6912-byte screen, {direction}", core[f"BM_UnpackScreen/backwards:{b}"], 1)

# ---- Whole processes ----

def startup(files):
    """Seconds from starting the program to its first window painted on the
    X server, and its resident kB then."""
    start = time.perf_counter()
    child = subprocess.Popen([os.path.join(build, "tilmora_ui_bench"), "startup", *files],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = child.stdout.readline()
    elapsed = time.perf_counter() - start
    child.wait()
    if not line.startswith("painted"):
        sys.exit("the start-up harness never painted")
    return elapsed, int(line.split()[1])


times = [startup([os.path.join(work, "screen.tlm")])[0] for _ in range(runs)]
report("start-up to first painted window, 256x192 file", median(times) * 1e3, 300)
big = [os.path.join(work, f"big{i}.tlm") for i in range(1, 13)]
resident = [startup(big)[1] for _ in range(max(3, runs // 6))]
report("resident, 12 graphics 256x192 x3 frames + masks", median(resident) / 1024, 150, "MB",
       below=True)


def process(args):
    """Wall time in ms of a whole process, started from here."""
    start = time.perf_counter()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, _ = os.wait4(child.pid, 0)
    elapsed = (time.perf_counter() - start) * 1e3
    if status != 0:
        sys.exit(f"{' '.join(args)} failed: {child.stderr.read().decode()}")
    return elapsed


def peak_resident(args):
    """Peak resident MB of a whole process and of the processes it waited
    for, as GNU time reports it. A child of this script would carry the
    script's own resident size from before its exec into the figure."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *args], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(args)} failed: {result.stderr}")
    return int(result.stderr.split()[-1]) / 1024


def write_png(path, w, h):
    rows = b"".join(b"\0" + bytes((x * 7 + y * 3) % 256 if c == 0 else (x ^ y) % 256 if c == 1
                                  else (x * y) % 256 for x in range(w) for c in range(3))
                    for y in range(h))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


export = os.path.join(build, "tilmora-export")
png = os.path.join(work, "picture.png")
write_png(png, 256, 192)
tlm = os.path.join(work, "picture.tlm")
process([export, png, tlm])
for label, src, dst, ms_budget, mb_budget in [
        ("tilmora-export .tlm to .asm", tlm, "out.asm", 10, 15),
        ("tilmora-export 256x192 PNG to .scr", png, "out.scr", 60, 30)]:
    args = [export, src, os.path.join(work, dst)]
    report(label, median([process(args) for _ in range(runs)]), ms_budget)
    report(f"  peak resident", max(peak_resident(args) for _ in range(5)), mb_budget, "MB")

print(f"{over} figure(s) over budget" if over else "every figure within budget", flush=True)
