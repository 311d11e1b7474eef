# Shared by the browser tests (web_*.sh): Chromium, node and playwright-core
# must be there; the bootstrap installs what is missing. Afterwards
# VIREO_WEB_NODE names tests/web for the node scripts.
# Usage: source web_lib.bash; web_require_tools SOURCE_DIR

web_require_tools() {
  local src="$1"
  if ! command -v chromium >/dev/null || ! command -v node >/dev/null ||
     [ ! -d "$src/tests/web/node_modules/playwright-core" ]; then
    "$src/scripts/bootstrap" --tests >&2 || true
  fi
  for need in chromium node; do
    command -v "$need" >/dev/null || { echo "FAIL: $need is not installed (scripts/bootstrap --tests)"; exit 1; }
  done
  [ -d "$src/tests/web/node_modules/playwright-core" ] ||
    { echo "FAIL: playwright-core is not installed in tests/web (scripts/bootstrap --tests)"; exit 1; }
  export VIREO_WEB_NODE="$src/tests/web"
}
