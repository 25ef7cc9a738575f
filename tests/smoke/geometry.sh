#!/usr/bin/env bash
# -geometry under a real window manager (openbox), read back with xwininfo:
# WxH+X+Y gives a client area of that size with the frame's top left corner
# at X,Y; +X+Y the place alone, at the size the window opens at without the
# option; a size larger than the screen is fitted to the work area, frame
# included.
#
#   geometry.sh <lotwise> <data-dir>
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <lotwise> <data-dir>" >&2
  exit 2
fi
program=$1
data=$2

# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
[ -x "$program" ] || fail "no program at $program (build it first)"
copy_program "$program" "$data"

start_xvfb 1280x1024x24
start_openbox

# client_of <window>: "width height" of the client area, as xwininfo gives it.
client_of() { xwininfo -id "$1" | awk -F: '/^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print w + 0, h + 0}'; }

# The frame must be known first: until then the window manager may still
# move or resize the window.
seen=""
framed_as() {
  local frame x y
  frame=$(frame_of "$main") || return 1
  read -r x y _ _ <<<"$frame"
  seen="frame at $x,$y, client $(client_of "$main")"
  [ "$seen" = "$1" ]
}
expect() {
  wait_for_quietly 60 framed_as "$1" || fail "expected $1; the window shows ${seen:-no frame}"
  echo "   $seen"
}

step "the size without -geometry"
start_program "$app/lotwise"
framed() { frame_of "$main" >/dev/null; }
wait_for 60 "frame around the window" framed
read -r design_w design_h < <(client_of "$main")
echo "   client $design_w $design_h"
end_with_ctrl_q

step "-geometry 600x400+30+40"
start_program "$app/lotwise" -geometry 600x400+30+40
expect "frame at 30,40, client 600 400"
end_with_ctrl_q

step "-geometry +30+40"
start_program "$app/lotwise" -geometry +30+40
expect "frame at 30,40, client $design_w $design_h"
end_with_ctrl_q

step "-geometry 3000x2000+0+0, larger than the screen"
start_program "$app/lotwise" -geometry 3000x2000+0+0
read -r area_x area_y area_w area_h < <(work_area)
frame=""
fitted() {
  local x y w h
  frame=$(frame_of "$main") || return 1
  read -r x y w h <<<"$frame"
  [ "$x" -ge "$area_x" ] && [ "$y" -ge "$area_y" ] &&
    [ $((x + w)) -le $((area_x + area_w)) ] && [ $((y + h)) -le $((area_y + area_h)) ] &&
    [ "$w" -gt $((area_w * 9 / 10)) ] && [ "$h" -gt $((area_h * 9 / 10)) ]
}
wait_for_quietly 60 fitted ||
  fail "the framed window (left top width height: ${frame:-no frame yet}) does not fill the work area $area_x $area_y $area_w $area_h"
echo "   framed window $frame in the work area $area_x $area_y $area_w $area_h"
end_with_ctrl_q

echo "PASS: -geometry set the first size and place under openbox"
