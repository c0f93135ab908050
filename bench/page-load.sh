#!/usr/bin/env bash
# The shared page's size and its load time in chromium (headless, from the
# disk, no network) for designs of 20, 200 and 2,000 mixed steps: the time
# from the start of the navigation to the end of the load event, and of one
# step shown by the page's script, as the page measures them itself. Each
# figure is the middle one of five loads. Usage: bench/page-load.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
render="$build/quobrint-render"
command -v chromium >/dev/null || { echo "chromium is not installed (scripts/setup.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys
# hackle, body, tail in turn, as a tier records them
cycle = [(0, 2900, 1200, 3200, 1800, 0, 140, 70, 20, 20, 2),
         (1, 1600, 1400, 2399, 1600, 0, 0, 160, 0, 0, 0),
         (2, 1500, 1500, 20, 20, 100, 230, 200, 0, 1, 5)]
for n in (20, 200, 2000):
    name = b"bench"
    b = b"QRW10\r\n" + struct.pack("<hh", len(name), 0) + name
    for i in range(n):
        b += struct.pack("<11h", *cycle[i % 3])
    open(f"{sys.argv[1]}/steps{n}.qrw", "wb").write(b)
PY
printf '%-6s %12s %14s %14s\n' steps bytes load_ms step_ms
for n in 20 200 2000; do
  "$render" --sheet "$work/steps$n.qrw" "$work/steps$n.html"
  size=$(stat -c %s "$work/steps$n.html")
  # What the page says of itself once loaded, put where --dump-dom shows it.
  sed 's|</body>|<script>window.addEventListener("load", function () { setTimeout(function () {\
var nav = performance.getEntriesByType("navigation")[0], t0 = performance.now();\
document.getElementById("next").click(); var t1 = performance.now();\
var out = document.createElement("pre"); out.id = "timing";\
out.textContent = nav.loadEventEnd.toFixed(1) + " " + (t1 - t0).toFixed(2);\
document.body.appendChild(out); }, 0); });</script></body>|' "$work/steps$n.html" > "$work/timed$n.html"
  loads=() steps=()
  for run in 1 2 3 4 5; do
    line=$(chromium --headless --no-sandbox --disable-gpu --no-first-run --host-resolver-rules="MAP * ~NOTFOUND" \
      --user-data-dir="$work/profile$n-$run" --virtual-time-budget=5000 --dump-dom "file://$work/timed$n.html" \
      2>/dev/null | sed -n 's|.*<pre id="timing">\([^<]*\)</pre>.*|\1|p')
    loads+=("${line%% *}") steps+=("${line##* }")
  done
  mid() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
  printf '%-6s %12s %14s %14s\n' "$n" "$size" "$(mid "${loads[@]}")" "$(mid "${steps[@]}")"
done
