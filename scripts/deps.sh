# Debian packages the build and the tests need; installed when missing.
BANQUORA_PACKAGES="cmake ninja-build g++ clang googletest libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libx11-dev libqt6svg6 breeze-icon-theme poppler-utils"

install_deps() {
  local missing=()
  for p in $BANQUORA_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}
