#!/usr/bin/env bash
# Fails when a folder of src/ includes a header of a later layer. The order is that of CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t layers < <(sed -n 's/^lantern_layer(\([a-z_]*\).*/\1/p' CMakeLists.txt)
status=0
for ((i = 0; i < ${#layers[@]} - 1; i++)); do
  later=$(IFS='|' && echo "${layers[*]:i+1}")
  if grep -rsnE "#include [\"<](\.\./|($later)/)" "src/${layers[i]}"; then
    echo "src/${layers[i]} may include only itself and earlier layers" >&2
    status=1
  fi
done
exit $status
