#!/usr/bin/env bash
# Installs the build and test tools with the Debian package client when any
# is missing: a C++ compiler, CMake with CTest, Ninja, GoogleTest,
# RapidCheck (the property tests' random inputs), and cairo (with pkg-config
# to find it) for quarn-plot's PDF and PNG pages.
set -euo pipefail
need=()
command -v g++ >/dev/null 2>&1 || need+=(g++)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v ninja >/dev/null 2>&1 || need+=(ninja-build)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -d /usr/src/googletest ] || need+=(googletest)
ls /usr/lib/*/cmake/rapidcheck/rapidcheckConfig.cmake >/dev/null 2>&1 || need+=(librapidcheck-dev)
command -v pkg-config >/dev/null 2>&1 || need+=(pkg-config)
pkg-config --exists cairo 2>/dev/null || need+=(libcairo2-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
