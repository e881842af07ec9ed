#!/usr/bin/env bash
# The floor check passes on the tree, and fails, naming file and line, on an include of a
# higher floor planted in a copy of a kernel file, on one from the sandbox into the client, and
# on a feature's or the common screen folder's include of another feature's header that is not
# one of its screens; also when the include is relative or in angle brackets, and on a source
# file in a folder the table does not list, and on the common folder's include of any feature, a
# feature screen's class name as a string in it, or its declaration of a feature's class.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# The check by the interpreter python3 names, found once: where python3 in PATH is a version
# manager's shell script, that script took half a second of CPU for each of the checks below.
# -S: the check needs only the standard library, and the site set-up was half of each start.
python=$(python3 -c 'import sys; print(sys.executable)')
check() { "$python" -S "$root/scripts/check-floors" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check --root "$root" >/dev/null

plant() { # <file> <line to add at its top> <expected fault text>
  rm -rf "$work/tree"
  mkdir -p "$work/tree/$(dirname "$1")"
  { echo "$2"; echo "int planted;"; } >"$work/tree/$1"
  local status=0
  check --root "$work/tree" --table "$root/scripts/floors.txt" >"$work/out" || status=$?
  if [[ $status -ne 1 ]] || ! grep -qF "$3" "$work/out"; then
    echo "check-floors missed: $1 with $2 (exit $status):"; cat "$work/out"; exit 1
  fi
}
# On a tree of several planted files: the check accepts it, or fails naming each fault.
passes() { # <what the tree holds>
  check --root "$work/tree" --table "$root/scripts/floors.txt" >"$work/out" || { echo "check-floors refused $1:"; cat "$work/out"; exit 1; }
}
finds() { # <what was planted> <expected fault text> ...
  local what=$1 status=0 text
  shift
  check --root "$work/tree" --table "$root/scripts/floors.txt" >"$work/out" || status=$?
  for text in "$@"; do
    if [[ $status -ne 1 ]] || ! grep -qF "$text" "$work/out"; then
      echo "check-floors missed $what:"; cat "$work/out"; exit 1
    fi
  done
}
plant kernel/util/Planted.cpp '#include "shell/KBTabbarController.h"' "kernel/util/Planted.cpp:1: kernel includes shell"
plant api/Planted.cpp '#include "account/LoginVC.h"' "api/Planted.cpp:1: api includes screens"
plant account/Planted.cpp '#include "shell/AppDelegateShell.h"' "account/Planted.cpp:1: screens includes shell"
plant platform/ui/Planted.cpp '#include "platform/services/PushClient.h"' "platform/ui/Planted.cpp:1: ui includes services"
plant platform/services/Planted.cpp '#include "platform/desktop/DesktopWindow.h"' "services includes desktop"
plant sandbox/Planted.cpp '#include "platform/ui/View.h"' "sandbox/Planted.cpp:1: sandbox includes ui"
plant trade/Planted.cpp '#include "home/HomeRows.h"' "trade/Planted.cpp:1: includes a header of feature home/ that is not a screen: home/HomeRows.h"
# The common folder includes no feature at all, not even a screen.
plant screenparts/Planted.cpp '#include "trial/TrialRow.h"' "screenparts/Planted.cpp:1: the common folder includes feature trial/: trial/TrialRow.h"
plant screenparts/router/Planted.cpp '#include "gamedetail/BTGameDetailVC.h"' "screenparts/router/Planted.cpp:1: the common folder includes feature gamedetail/: gamedetail/BTGameDetailVC.h"
# An include written relative to its file, one in angle brackets, and a folder with no floor.
plant kernel/util/Planted.cpp '#include "../../home/HomeVC.h"' "kernel/util/Planted.cpp:1: kernel includes screens: home/HomeVC.h"
plant api/Planted.cpp '#include <shell/KBTabbarController.h>' "api/Planted.cpp:1: api includes shell: shell/KBTabbarController.h"
plant newfolder/Planted.cpp '#include <string>' "newfolder/Planted.cpp: lies in no folder of the floors"

# A screen of another feature, and its delegate protocol, may be included; the shell includes
# any header of a feature.
rm -rf "$work/tree"
mkdir -p "$work/tree/home" "$work/tree/trade" "$work/tree/shell"
printf 'class PlantedBase : public UI::ViewController {};\nclass PlantedVC final : public PlantedBase {};\n' >"$work/tree/home/PlantedVC.h"
echo 'class PlantedVCDelegate {};' >"$work/tree/home/PlantedVCDelegate.h"
echo 'class PlantedRow : public UI::View {};' >"$work/tree/home/PlantedRow.h"
printf '#include "home/PlantedVC.h"\n#include "home/PlantedVCDelegate.h"\n' >"$work/tree/trade/Planted.cpp"
echo '#include "home/PlantedRow.h"' >"$work/tree/shell/Planted.cpp"
passes "a screen's include"
echo '#include "home/PlantedRow.h"' >>"$work/tree/trade/Planted.cpp"
finds "a feature's view" "trade/Planted.cpp:3: includes a header of feature home/ that is not a screen: home/PlantedRow.h"
# The common folder names no feature's screen by its class name as a string, and declares no
# feature's class; a string naming a feature's view, or a class the common folder defines too, passes.
rm -rf "$work/tree"
mkdir -p "$work/tree/welfare" "$work/tree/community" "$work/tree/screenparts/cards"
echo 'class PlantedCouponVC final : public UI::ViewController {};' >"$work/tree/welfare/PlantedCouponVC.h"
echo 'class PlantedRow : public UI::View {};' >"$work/tree/welfare/PlantedRow.h"
printf 'class PlantedWriterDelegate {\n};\nclass PlantedBoth {};\n' >"$work/tree/community/PlantedWriterDelegate.h"
echo 'class PlantedBoth {};' >"$work/tree/screenparts/cards/PlantedBoth.h"
printf 'const char* row = "PlantedRow";\nclass PlantedBoth;\n' >"$work/tree/screenparts/cards/Planted.cpp"
passes "a common piece's names"
printf 'auto coupons = make("PlantedCouponVC");\nclass PlantedWriterDelegate;\n' >>"$work/tree/screenparts/cards/Planted.cpp"
finds "a feature named in the common folder" \
  "screenparts/cards/Planted.cpp:3: the common folder names feature welfare/'s screen by its class name: \"PlantedCouponVC\"" \
  "screenparts/cards/Planted.cpp:4: the common folder declares feature community/'s class PlantedWriterDelegate"
# A piece of the common folder that one feature alone reaches, directly or through another piece
# of the common folder, belongs to that feature; two features' piece, or one nothing reaches, stays.
rm -rf "$work/tree"
mkdir -p "$work/tree/screenparts/lists" "$work/tree/home" "$work/tree/trade" "$work/tree/channels"
echo 'class PlantedShared {};' >"$work/tree/screenparts/lists/PlantedShared.h"
echo 'class PlantedKept {};' >"$work/tree/screenparts/lists/PlantedKept.h"
echo '#include "screenparts/lists/PlantedMiddle.h"' >"$work/tree/screenparts/lists/PlantedOuter.h"
echo '#include "screenparts/lists/PlantedInner.h"' >"$work/tree/screenparts/lists/PlantedMiddle.h"
echo 'class PlantedInner {};' >"$work/tree/screenparts/lists/PlantedInner.h"
echo '#include "screenparts/lists/PlantedShared.h"' >"$work/tree/home/Planted.cpp"
echo '#include "screenparts/lists/PlantedShared.h"' >"$work/tree/trade/Planted.cpp"
passes "a shared piece"
echo '#include "screenparts/lists/PlantedOuter.h"' >"$work/tree/channels/Planted.cpp"
finds "a piece of one feature in the common folder" "screenparts/lists/PlantedInner.h: reached by channels/ alone" \
  "screenparts/lists/PlantedOuter.h: reached by channels/ alone"
if grep -qF "PlantedShared.h" "$work/out" || grep -qF "PlantedKept.h" "$work/out"; then
  echo "check-floors moved a shared piece out of the common folder:"; cat "$work/out"; exit 1
fi
echo "check-floors: planted upward includes and features' private headers are all found"
