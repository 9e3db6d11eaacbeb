#!/usr/bin/env bash
# scripts/check-links accepts links that stay in the tree and refuses, naming them, those
# that lead out of it.
set -euo pipefail
check=${TARNEL_SOURCE_DIR:?}/scripts/check-links
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q .
mkdir -p assets/pieces docs
touch assets/pieces/a.png
ln -s pieces assets/themes
ln -s ../assets/pieces/a.png docs/a.png
ln -s ./assets/../assets docs2
git add -A
"$check" . || { echo "links inside the tree were refused"; exit 1; }

refused() {  # refused LINK TARGET: the link alone in the tree is refused and named
  git rm -q --cached -r . >/dev/null
  rm -rf ./*
  mkdir -p assets
  ln -s "$2" "$1"
  git add -A
  if output=$("$check" . 2>&1); then
    echo "$1 -> $2 was accepted"
    exit 1
  fi
  grep -qF "$1 is a symbolic link to $2, outside the tree." <<<"$output" ||
    { echo "unexpected refusal: $output"; exit 1; }
}
refused assets/assets /work/main/assets
refused assets/up ../../elsewhere
refused assets/round pieces/../../../x
refused top ..
echo "all cases held"
