#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given number of seconds, starting from
# the seed corpus that fuzz_seeds writes with our own writers, the minimised corpus of
# earlier long runs (fuzz/corpus) and the inputs that once failed (fuzz/regressions). New
# inputs go to the build's corpus only. A crash, a sanitizer report or a memory blow-up
# stops the run with the input saved under artifacts/.
#
# After a long run, fold what it found into the kept corpus:
#     <build>/bin/<target>_fuzzer -merge=1 fuzz/corpus/<target> <build>/corpus/<target>
#
#     scripts/run-fuzzers.sh <fuzz build folder> <seconds per target>
set -euo pipefail
build="$1"
seconds="$2"
here="$(cd "$(dirname "$0")" && pwd)"
export LSAN_OPTIONS="suppressions=$here/../tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

corpus="$build/corpus"
mkdir -p "$corpus/artwork" "$corpus/appstate" "$build/artifacts"
"$build/bin/fuzz_seeds" "$corpus/artwork" "$corpus/appstate"

for target in artwork appstate; do
  echo "Fuzzing ${target} for ${seconds} s"
  # -close_fd_mask=1: the readers' messages on the standard output are not needed.
  # Progress lines and the dictionary that libFuzzer recommends are left out of the log.
  inputs=("$corpus/$target")
  for kept in "$here/../fuzz/corpus/$target" "$here/../fuzz/regressions/$target"; do
    [ -d "$kept" ] && inputs+=("$kept")
  done
  set +e
  "$build/bin/${target}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/${target}-" "${inputs[@]}" 2>&1 |
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|^"|^###### '
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    echo "The ${target} fuzzer found a problem; the input is in $build/artifacts/" >&2
    exit "$status"
  fi
done
