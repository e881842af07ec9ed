#!/usr/bin/env bash
# The floor check passes on the tree, and fails, naming file and line, on an include of a
# higher floor planted in a copy of a kernel file, and on one from the sandbox into the client.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check-floors"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" --root "$root" >/dev/null

plant() { # <file> <line to add at its top> <expected fault text>
  rm -rf "$work/tree"
  mkdir -p "$work/tree/$(dirname "$1")"
  { echo "$2"; echo "int planted;"; } >"$work/tree/$1"
  local status=0
  "$check" --root "$work/tree" --table "$root/scripts/floors.txt" >"$work/out" || status=$?
  if [[ $status -ne 1 ]] || ! grep -qF "$3" "$work/out"; then
    echo "check-floors missed: $1 with $2 (exit $status):"; cat "$work/out"; exit 1
  fi
}
plant kernel/util/Planted.cpp '#include "shell/KBTabbarController.h"' "kernel/util/Planted.cpp:1: kernel includes shell"
plant api/Planted.cpp '#include "account/LoginVC.h"' "api/Planted.cpp:1: api includes screens"
plant account/Planted.cpp '#include "shell/AppDelegateShell.h"' "account/Planted.cpp:1: screens includes shell"
plant platform/ui/Planted.cpp '#include "platform/services/PushClient.h"' "platform/ui/Planted.cpp:1: ui includes services"
plant platform/services/Planted.cpp '#include "platform/desktop/DesktopWindow.h"' "services includes desktop"
plant sandbox/Planted.cpp '#include "platform/ui/View.h"' "sandbox/Planted.cpp:1: sandbox includes ui"
echo "check-floors: planted upward includes are all found"
