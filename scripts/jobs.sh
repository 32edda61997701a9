# Sourced by the scripts: `jobs` becomes how many compile and test jobs run at once. Every core by default;
# $NIMBO_JOBS caps it (a shared machine, a laptop that should stay usable: `NIMBO_JOBS=4 scripts/test`).
# With an argument N, also at most one job per N GB of available memory (a sanitizer build of a large
# test file takes up to 3 GB).
nimbo_jobs() {
  jobs=$(nproc)
  if [[ -n "${NIMBO_JOBS:-}" ]]; then
    if [[ ! "$NIMBO_JOBS" =~ ^[1-9][0-9]*$ ]]; then
      echo "NIMBO_JOBS must be a whole number of jobs above 0, not \"$NIMBO_JOBS\"" >&2
      exit 2
    fi
    (( NIMBO_JOBS < jobs )) && jobs=$NIMBO_JOBS
  fi
  if [[ -n "${1:-}" ]]; then
    local mem_jobs
    mem_jobs=$(awk -v gb="$1" '/MemAvailable/ {print int($2 / (gb * 1024 * 1024))}' /proc/meminfo)
    (( mem_jobs < 1 )) && mem_jobs=1
    (( mem_jobs < jobs )) && jobs=$mem_jobs
  fi
  return 0
}
