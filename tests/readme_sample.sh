#!/usr/bin/env bash
# The README shows the report of the sample world: that copy must be the
# report itself, byte for byte.
#   usage: readme_sample.sh README SAMPLE_REPORT
set -euo pipefail
# The lines of the fenced block that follows the line introducing it.
awk '/^The report of `examples\/sample\.wld`:$/ { found = 1; next }
     found && /^```$/ { if (inside) exit; inside = 1; next }
     inside' "$1" | cmp - "$2"
