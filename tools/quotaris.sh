#!/usr/bin/env bash
# Installs what the build needs (Debian), builds, and then starts the program,
# runs every test, or takes a screenshot of a window.
#   tools/quotaris.sh run [maker|viewer]   build and start Quotaris Maker (or Viewer)
#   tools/quotaris.sh test                 build and run every test
#   tools/quotaris.sh screenshot FILE.png [maker|viewer]
#   tools/quotaris.sh fuzz                 build the project file fuzz target with clang and run it bounded
# QUOTARIS_BUILD_DIR names the build folder (build/ by default).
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
# Window-system tests run on an X server of their own with a window manager,
# read the server's state and click as a person does.
[ "$mode" = test ] && packages+=(xvfb xauth openbox x11-utils xdotool)
# libFuzzer ships in clang's runtime package.
[ "$mode" = fuzz ] && packages+=(clang libclang-rt-14-dev)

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
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra_options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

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
  screenshot)
    out="$(realpath -m "${2:?screenshot needs a file name}")"
    cd "$here"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/app/quotaris-screenshot" "$out" "${3:-maker}"
    echo "Saved $out"
    ;;
  fuzz)
    # A bounded run from the seeds the program saves; a crash, leak, hang or
    # memory above the limit exits non-zero.
    fuzz="$build-fuzz"
    CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOTARIS_BUILD_FUZZ=ON \
      -DQUOTARIS_BUILD_QT=OFF -DQUOTARIS_BUILD_TESTS=OFF -DQUOTARIS_BUILD_BENCH=OFF >/dev/null
    cmake --build "$fuzz" -j"$(nproc)" --target project_fuzz project_fuzz_seeds
    rm -rf "$fuzz/seeds" "$fuzz/corpus" && mkdir -p "$fuzz/corpus"
    "$fuzz/fuzz/project_fuzz_seeds" "$fuzz/seeds"
    "$fuzz/fuzz/project_fuzz" -runs="${QUOTARIS_FUZZ_RUNS:-1500}" -max_total_time=150 -max_len=200000 \
      -rss_limit_mb=2048 -timeout=30 -artifact_prefix="$fuzz/" "$fuzz/corpus" "$fuzz/seeds"
    ;;
  *)
    echo "usage: $0 run [maker|viewer] | test | fuzz | screenshot FILE.png [maker|viewer]" >&2
    exit 2
    ;;
esac
