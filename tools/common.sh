# Shared steps of the run and test commands. Sourced, not run.
set -euo pipefail

ZEPH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZEPH_BUILD="${ZEPH_BUILD:-$ZEPH_ROOT/build}"
ZEPH_JOBS="${ZEPH_JOBS:-$(nproc)}"

# Let ccache share results between checkouts in different folders, precompiled headers included.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ZEPH_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

# Installs the Debian packages of tools/debian-packages.txt that are missing.
zeph_install_packages() {
  local wanted missing=()
  mapfile -t wanted < <(grep -v -e '^#' -e '^$' "$ZEPH_ROOT/tools/debian-packages.txt")
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}

# Configures (once) and builds the given targets, or everything.
zeph_build() {
  if [ ! -f "$ZEPH_BUILD/build.ninja" ]; then
    cmake -S "$ZEPH_ROOT" -B "$ZEPH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$ZEPH_BUILD" --parallel "$ZEPH_JOBS" ${1:+--target "$@"}
}
