#!/usr/bin/env bash
# Installs the Debian packages that are missing from one of two sets: `run` is what building
# and running the program needs, `test` adds the test and measurement tools. When nothing is
# missing no package manager is called. Usage: scripts/setup.sh run|test
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev
    fonts-liberation
)
test_packages=(
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick
    clang libclang-rt-14-dev clang-format
)

case "${1:-}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac

# Names what is missing and the command that installs it, for when this script cannot.
say_how_to_install() {
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    say_how_to_install
    exit 1
fi
echo "Installing: ${missing[*]}"
# A refused sudo or a failing apt-get (no network, say) leaves the packages to be installed
# by hand, so the command for that follows their own message.
if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
    ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"; then
    say_how_to_install
    exit 1
fi
