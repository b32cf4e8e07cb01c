# Shared by ./play, ./test and .ci/run, which source it from the top of the checkout.

# Installs those of tools/packages.txt, or of the list given, that are missing.
install_packages() {
    local list=${1:-tools/packages.txt} missing=() package elevate=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: make sure that you have what $list lists." >&2
        return
    fi
    local installed
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    for package in $(grep -v '^#' "$list"); do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing missing packages: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "That takes root, so sudo may ask for your password."
        elevate=(sudo)
    fi
    "${elevate[@]}" apt-get update -qq
    "${elevate[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
# With VELMORA_WERROR=ON in the environment, as CI has it, a warning fails the build.
build() {
    local preset=$1 folder=$2
    shift 2
    if [ ! -f "$folder/build.ninja" ] || [ -n "${VELMORA_WERROR:-}" ]; then
        cmake --preset "$preset" --log-level=WARNING ${VELMORA_WERROR:+-DVELMORA_WERROR=$VELMORA_WERROR}
    fi
    ninja -C "$folder" "$@"
}
