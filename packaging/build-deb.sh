#!/usr/bin/env bash
# Builds the Debian package build/release/trebolix_<version>_<arch>.deb, installing the
# Debian packages the build needs first. Arguments go to CMake's configure step, e.g.
#   packaging/build-deb.sh -DTREBOLIX_CONTACT_ADDRESS=me@example.net
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset release "$@" >/dev/null
cmake --build --preset release -j"$(nproc)" --target package
