#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the bundled
# collection (in the per-user play folder the launcher prepares).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
exec "$root/build/ui/kuvela"
