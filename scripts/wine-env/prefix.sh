# shellcheck shell=bash
# Wine bench: a row's prefix: an overlay of the template in a mount namespace
# of the row's own, or a copy; the Windows path of a Unix file. Sourced by
# scripts/wine-env.sh, with the rest of the bench.

# winepath_of UNIXPATH: the Z: drive path of a file, without starting Wine.
winepath_of() {
  local p
  p=$(realpath -m "$1")
  printf 'Z:%s' "${p//\//\\}"
}

# wine_prefix_ready [DIR]: a fresh copy of the template at DIR (default
# $WINEPREFIX), which becomes WINEPREFIX. Anything at DIR is replaced.
wine_prefix_ready() {
  local dir=${1:-$WINEPREFIX}
  wine_template_ready || return
  dir=$(realpath -m "$dir")
  if [[ -n $(ls -A "$dir" 2>/dev/null) ]]; then
    WINEPREFIX=$dir wine_server_stop
    _wine_prefix_remove "$dir"
  fi
  rmdir "$dir" 2>/dev/null
  mkdir -p "$(dirname "$dir")"
  _wine_prefix_overlay "$dir" || cp -a "$WINE_TEMPLATE" "$dir" || return
  export WINEPREFIX=$dir
}

# _wine_prefix_overlay DIR: the template at DIR as an overlay whose changes
# go to DIR.cow, in a mount namespace of this test's own (see
# wine_mount_namespace): no 1.3 GB copy, and whatever the test writes or
# deletes stays its own. Fails where no such mount can be made (then the
# template is copied), and when WINE_KEEP=1 asks to keep the prefix to look
# at after the test.
_wine_prefix_overlay() {
  local dir=$1 cow=$1.cow
  [[ ${WINE_MOUNT_NAMESPACE:-none} != none && ${WINE_KEEP:-0} != 1 ]] || return 1
  mkdir -p "$cow/upper" "$cow/work" "$dir" || return 1
  if ! mount -t overlay overlay -o "lowerdir=$WINE_TEMPLATE,upperdir=$cow/upper,workdir=$cow/work" "$dir" 2>/dev/null; then
    rm -rf "$cow"
    rmdir "$dir" 2>/dev/null
    return 1
  fi
}

# _wine_prefix_remove DIR: a prefix copy or overlay, gone.
_wine_prefix_remove() {
  umount -l "$1" 2>/dev/null
  rm -rf "$1" "$1.cow" "$1.bench-owner" "$1.faults" "$1.fault-pick"
}

# wine_mount_namespace SCRIPT ARGS...: runs the test script again in a
# mount namespace of its own (as root, or in a user namespace), where its
# prefix can be an overlay and its mounts end with it; returns where none
# can be had, or once inside one. WINE_MOUNT_NAMESPACE says which it got:
# the unshare options, or "none".
wine_mount_namespace() {
  [[ -z ${WINE_MOUNT_NAMESPACE:-} ]] || return 0
  export WINE_MOUNT_NAMESPACE=none
  local ns
  for ns in "--mount" "--map-root-user --mount"; do
    # shellcheck disable=SC2086
    if unshare $ns --propagation private true 2>/dev/null; then
      WINE_MOUNT_NAMESPACE=$ns exec unshare $ns --propagation private bash "$@"
    fi
  done
}
