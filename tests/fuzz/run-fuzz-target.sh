#!/bin/sh
# Runs one fuzz target for a bounded time:
#   run-fuzz-target.sh <executable> <seed folder> <work folder> <seconds> [dictionary]
# TAVRUNE_FUZZ_SECONDS, when set, takes the place of <seconds>. The run starts from the committed seeds
# and from what earlier runs in the work folder found, writes new inputs to the work folder only, and
# keeps an input that breaks the target there as crash-* (or leak-*, timeout-*, oom-*). A crash, leak,
# sanitizer report, hang or broken property fails the run and prints the fuzzer's whole report; a
# passing run prints its figures. The whole report stays in <work folder>/last-run.log.
set -u
executable=$1 seeds=$2 work=$3 seconds=${TAVRUNE_FUZZ_SECONDS:-$4} dictionary=${5:-}
mkdir -p "$work/corpus"
# The target's game folder lives in memory where it can (every save pushes a file to the disk), in a
# folder of this run's own that goes even when the target dies before cleaning up.
memory=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && memory=/dev/shm
TMPDIR=$(mktemp -d "$memory/tavrune-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
"$executable" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" ${dictionary:+"-dict=$dictionary"} "$work/corpus" "$seeds" >"$work/last-run.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/last-run.log"
else
  grep -E '^#[0-9]+[[:space:]]+DONE|^Done|^stat::' "$work/last-run.log"
fi
exit "$status"
