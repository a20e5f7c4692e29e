#!/usr/bin/env bash
# Installs what the build needs (Debian), builds, and then starts the program,
# runs every test, or takes a screenshot of a window; or checks the format.
#   tools/quotaris.sh run [maker|viewer]   build and start Quotaris Maker (or Viewer)
#   tools/quotaris.sh test                 build and run every test
#   tools/quotaris.sh format               check that every C++ file is laid out as .clang-format says
#   tools/quotaris.sh screenshot FILE.png [maker|viewer]
#   tools/quotaris.sh fuzz                 build the two project file fuzz targets with clang, run each bounded
#   tools/quotaris.sh fuzz-text [RUNS] [WORKERS]
#                                          run the fast target (bytes to project text) RUNS inputs in all
#                                          (10 million by default) on WORKERS processes (8), then report
# QUOTARIS_BUILD_DIR names the build folder (build/ by default); QUOTARIS_JOBS the build's parallel jobs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUOTARIS_BUILD_DIR:-$here/build}"
mode="${1:-run}"

packages=(cmake make g++ pkg-config qt6-base-dev libgl-dev libicu-dev googletest libgtest-dev libbenchmark-dev libssl-dev)
# The quotation preview shows the document in a web page; the tests read its PDF text.
packages+=(qt6-webengine-dev poppler-utils)
# Chinese interface texts need a CJK font.
packages+=(fonts-wqy-microhei)
# Qt's own dialogs and buttons speak the interface language.
packages+=(qt6-translations-l10n)
# The preview draws its pages from the page's PDF.
packages+=(qt6-pdf-dev)
# The quotation's "Times New Roman" and "Arial" are drawn in their metric
# twins, which the web engine takes for them; the windows' "MS Sans Serif"
# and "Arial" take Liberation Sans.
packages+=(fonts-liberation)
[ "$mode" = screenshot ] && packages+=(xvfb xauth)
# Window-system tests run on an X server of their own under two window managers,
# read the server's state and click as a person does.
[ "$mode" = test ] && packages+=(xvfb xauth openbox metacity x11-utils xdotool)
# The label tests draw Chinese in the font most desktops have as well as in the
# script's own, each in a private font set of the test.
[ "$mode" = test ] && packages+=(fonts-noto-cjk)
# libFuzzer ships in clang's runtime package.
case "$mode" in fuzz*) packages+=(clang libclang-rt-14-dev) ;; esac
# The format check needs clang-format alone; a test machine has it for the
# same check before a commit.
case "$mode" in
  format) packages=(clang-format) ;;
  test) packages+=(clang-format) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# QUOTARIS_CMAKE_OPTIONS: more cache settings, for example -DQUOTARIS_SANITIZE=ON.
read -r -a extra_options <<<"${QUOTARIS_CMAKE_OPTIONS:-}"
jobs="${QUOTARIS_JOBS:-$(nproc)}"
case "$mode" in
  fuzz* | format) ;;  # the fuzz targets have a build of their own; the format check needs none
  *)
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra_options[@]}" >/dev/null
    cmake --build "$build" -j"$jobs"
    ;;
esac

# Builds the fuzz targets and the seeds from projects the program saves.
fuzz="$build-fuzz"
build_fuzz() {
  CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOTARIS_BUILD_FUZZ=ON \
    -DQUOTARIS_BUILD_QT=OFF -DQUOTARIS_BUILD_TESTS=OFF -DQUOTARIS_BUILD_BENCH=OFF >/dev/null
  cmake --build "$fuzz" -j"$jobs" --target project_fuzz project_text_fuzz project_fuzz_seeds
  rm -rf "$fuzz/seeds" && "$fuzz/fuzz/project_fuzz_seeds" "$fuzz/seeds"
}

program() {
  case "${1:-maker}" in
    viewer) echo "$build/src/app/quotaris-viewer" ;;
    *) echo "$build/src/app/quotaris-maker" ;;
  esac
}

case "$mode" in
  run)
    # Pictures are read from Image/ under the current directory.
    cd "$here" && exec "$(program "${2:-maker}")"
    ;;
  test)
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
    ;;
  format)
    # The tree is laid out by clang-format 14 (Debian bookworm's clang-format);
    # later versions lay out some code otherwise.
    version="$(clang-format --version)"
    if [[ "$version" != *" version 14."* ]]; then
      echo "The format check needs clang-format 14; found: $version" >&2
      exit 1
    fi
    cd "$here"
    find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
    echo "Every C++ file is formatted."
    ;;
  screenshot)
    out="$(realpath -m "${2:?screenshot needs a file name}")"
    cd "$here"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/app/quotaris-screenshot" "$out" "${3:-maker}"
    echo "Saved $out"
    ;;
  fuzz)
    # Bounded runs from the seeds the program saves; a crash, leak, hang,
    # failed check or memory above the limit exits non-zero.
    build_fuzz
    rm -rf "$fuzz/corpus" "$fuzz/corpus-text" && mkdir -p "$fuzz/corpus" "$fuzz/corpus-text"
    "$fuzz/fuzz/project_fuzz" -runs="${QUOTARIS_FUZZ_RUNS:-1500}" -max_total_time=150 -max_len=200000 \
      -rss_limit_mb=2048 -timeout=30 -artifact_prefix="$fuzz/" "$fuzz/corpus" "$fuzz/seeds"
    "$fuzz/fuzz/project_text_fuzz" -runs="${QUOTARIS_TEXT_FUZZ_RUNS:-100000}" -max_total_time=120 \
      -max_len=1024 -rss_limit_mb=2048 -timeout=30 -artifact_prefix="$fuzz/" "$fuzz/corpus-text" "$fuzz/seeds"
    ;;
  fuzz-text)
    # RUNS inputs shared out over WORKERS processes that share one corpus;
    # the sum of their executions, then the coverage of the corpus they made.
    runs="${2:-10000000}"
    workers="${3:-8}"
    build_fuzz
    rm -rf "$fuzz/corpus-text" && mkdir -p "$fuzz/corpus-text" "$fuzz/text-logs"
    rm -f "$fuzz"/text-logs/fuzz-*.log
    (cd "$fuzz/text-logs" && "$fuzz/fuzz/project_text_fuzz" -jobs="$workers" -workers="$workers" \
      -runs="$(((runs + workers - 1) / workers))" -max_len=1024 -rss_limit_mb=2048 -timeout=30 \
      -print_final_stats=1 -artifact_prefix="$fuzz/" "$fuzz/corpus-text" "$fuzz/seeds")
    cat "$fuzz"/text-logs/fuzz-*.log | awk '/stat::number_of_executed_units/ {n += $2; j++}
      /(CRASH|ERROR|check failed|Timeout|out-of-memory)/ {f++}
      END {printf "executions: %d in %d workers; findings: %d\n", n, j, f}'
    "$fuzz/fuzz/project_text_fuzz" -runs=0 -max_len=1024 "$fuzz/corpus-text" 2>&1 | grep -E "INITED|DONE" | tail -1
    ls "$fuzz"/crash-* "$fuzz"/timeout-* "$fuzz"/oom-* 2>/dev/null && exit 1
    exit 0
    ;;
  *)
    echo "usage: $0 run [maker|viewer] | test | format | fuzz | fuzz-text [RUNS] [WORKERS] | screenshot FILE.png [maker|viewer]" >&2
    exit 2
    ;;
esac
