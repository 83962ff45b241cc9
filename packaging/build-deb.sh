#!/usr/bin/env bash
# Builds the Debian package build/release/trebolix_<version>_<arch>.deb, installing the
# Debian packages the build needs first. Arguments go to CMake's configure step, e.g.
#   packaging/build-deb.sh -DTREBOLIX_CONTACT_ADDRESS=me@example.net
# TREBOLIX_PACKAGE_BUILD_DIR builds it elsewhere, as the package tests do.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
build_dir=${TREBOLIX_PACKAGE_BUILD_DIR:-build/release}
cmake --preset release -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target package
