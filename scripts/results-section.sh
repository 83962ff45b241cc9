# Sourced by the benchmark scripts: bench/RESULTS.md holds one section per benchmark,
# each between the lines "<!-- NAME -->" and "<!-- /NAME -->", and each script rewrites
# its own section only.

# replace_results_section NAME FILE: the section NAME becomes the contents of FILE
# (added at the end when the results have no such section yet).
replace_results_section() {
  local name=$1 contents=$2 results=bench/RESULTS.md
  [ -f "$results" ] || printf '# trebolix: benchmark results\n' >"$results"
  awk -v name="$name" -v contents="$contents" '
    function put() { print "<!-- " name " -->"; while ((getline line < contents) > 0) print line; print "<!-- /" name " -->"; done = 1 }
    $0 == "<!-- " name " -->" { put(); skipping = 1; next }
    $0 == "<!-- /" name " -->" { skipping = 0; next }
    !skipping { print }
    END { if (!done) { print ""; put() } }
  ' "$results" >"$results.new"
  mv "$results.new" "$results"
}

# results_date_and_machine [MORE]: the first two lines of a section's facts, the date and
# the machine, with MORE after the machine (the tools a benchmark runs beside it).
results_date_and_machine() {
  local cpu
  cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
  echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "- machine: $(nproc) cores, ${cpu}, $(uname -sr)${1:-}"
}

# results_source PATH...: the commit measured, and whether the files under PATH... had
# changes of their own then.
results_source() {
  echo "- source: commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- "$@" ':!bench/RESULTS.md' || echo ' with local changes')"
}
