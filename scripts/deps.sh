#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format clang-tidy
    libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libbullet-dev libglm-dev
    libcairo2-dev libpango1.0-dev fonts-dejavu-core libsqlite3-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # The memory checker CI runs one headless course under, and what rewrites the benchmark page.
    valgrind python3
    # An independent GPX reader, which the run export's test reads the written track with.
    python3-gpxpy
    # Mesa's EGL and software rasteriser: a GL ES 3 context with no display and no GPU.
    libegl-mesa0 libgl1-mesa-dri libgles2
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
