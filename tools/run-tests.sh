#!/usr/bin/env bash
# Builds everything and runs every test.
source "$(dirname "$0")/common.sh"

zeph_install_packages
zeph_build
cd "$ZEPH_BUILD"
ctest --output-on-failure --parallel "$ZEPH_JOBS" "$@"
