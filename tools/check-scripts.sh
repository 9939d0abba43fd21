#!/bin/bash
# check-scripts.sh [SHELLCHECK]: runs shellcheck over every shell script the
# repository holds (sourced files are followed from the script's folder).
set -euo pipefail
shellcheck=${1:-shellcheck}
cd "$(dirname "$0")/.."
scripts=()
mapfile -t scripts < <(git ls-files '*.sh')
[ ${#scripts[@]} -gt 0 ] || { echo "check-scripts.sh: git lists no *.sh file here" >&2; exit 1; }
"$shellcheck" --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
echo "shellcheck: all ${#scripts[@]} scripts pass"
