#!/usr/bin/env bash
# The list benchmarks refuse to run without their rows instead of timing
# empty lists: a VIREO_BENCH_ROWS naming a missing file, or an empty one,
# gets one line naming the file and status 2, before any benchmark runs.
# Usage: bench_without_rows.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: >"$work/empty.txt"
failures=0
ran=0
for bench in bench_listbox bench_tabula bench_ferry; do
  program="$build/bin/$bench"
  [ -x "$program" ] || continue
  ran=$((ran + 1))
  for rows in "$work/missing.txt" "$work/empty.txt"; do
    VIREO_BENCH_ROWS="$rows" VIREO_BACKEND=headless "$program" --benchmark_filter=. \
      >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -ne 2 ] || ! grep -q "no rows to measure" "$work/err" || ! grep -qF "$rows" "$work/err" \
       || grep -q "^BM_" "$work/out"; then
      echo "bench_without_rows: $bench with VIREO_BENCH_ROWS=$rows: status $status" >&2
      cat "$work/err" "$work/out" >&2
      failures=$((failures + 1))
    fi
  done
done
[ "$ran" -gt 0 ] || echo "bench_without_rows: no benchmark is built; nothing to run"
[ "$failures" -eq 0 ] && echo "bench_without_rows: $ran benchmark programs refuse to run without their rows"
exit "$failures"
