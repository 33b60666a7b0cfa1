#!/usr/bin/env bash
# Installs the Debian packages Kinetra needs to build, test and run.
# Idempotent: packages already present are left alone, and apt is not
# touched at all when nothing is missing. Works as root or through sudo,
# and never asks a question (CI runs it without standard input).
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-declarative-dev libqt6opengl6-dev qt6-datavisualization-dev qt6-svg-dev
  libqcustomplot-dev libgl-dev libgl1-mesa-dri
  xvfb xauth fonts-dejavu-core
  libcli11-dev libeigen3-dev libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo -n)
  else
    echo "error: packages are missing and this user is not root and has no sudo: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq < /dev/null
"${SUDO[@]}" apt-get install -y -qq "${missing[@]}" < /dev/null
