#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  nlohmann-json3-dev libglm-dev libcli11-dev libbullet-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libsndfile1-dev libopenal-dev libstb-dev
  libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libsdl2-dev fonts-dejavu-core
  libturbojpeg0-dev xvfb xauth xdotool
  espeak-ng sox python3-jsonschema
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libopenxr-dev libopenxr-loader1 libopenxr-utils openxr-layer-corevalidation openxr-layer-apidump
  libx11-dev libcjson1 libbsd0 mesa-vulkan-drivers
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-ces chromium libtinygltf-dev nodejs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
elif [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "setup: run as root:  apt-get install -y ${missing[*]}"
  exit 1
fi
# The browser test's driver for Debian's Chromium, exactly as the committed lock file pins it, into
# tests/browser/node_modules; again only when the lock file changed.
browser="$(dirname "$0")/../tests/browser"
if ! cmp -s "$browser/package-lock.json" "$browser/node_modules/.tavrel-lock.json"; then
  echo "setup: installing the browser test's driver (npm ci in tests/browser)"
  npm ci --prefix "$browser" --no-audit --no-fund --loglevel=error
  cp "$browser/package-lock.json" "$browser/node_modules/.tavrel-lock.json"
fi
