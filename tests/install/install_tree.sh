#!/usr/bin/env bash
# Installs a build tree into an empty prefix.
# Usage: install_tree.sh <cmake> <build dir> <prefix>
set -euo pipefail
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix"
