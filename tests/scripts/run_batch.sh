# Sourced by the check scripts: run_batch KESTRIX SCRIPT [DATA_FILE...] runs the script headless
# in a fresh folder (removed on exit) holding copies of the data files, and leaves the shell
# there with the dialogs it printed in dialogs.txt.
run_batch() {
  local kestrix script data
  kestrix=$(realpath "$1")
  script=$(realpath "$2")
  shift 2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for data in "$@"; do cp "$(realpath "$data")" "$work"; done
  cd "$work"
  "$kestrix" --batch "$script" > dialogs.txt
}
