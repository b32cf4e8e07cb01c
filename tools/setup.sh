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
    local jobs
    jobs=$(build_jobs)
    ninja -C "$folder" -j "$jobs" "$@" && return 0
    # A compile that the system kills (for memory, or as the disk fills) fails without a word of its own, so the
    # failure says what the machine has left; then the build goes on once at a lower pace, which a true error of the
    # code fails again.
    echo "build: $folder failed with $jobs jobs; what the machine has left:" >&2
    df -h "$folder" "$(ccache -k cache_dir 2>/dev/null || echo "$HOME")" >&2 || true
    free -m >&2 || true
    [ "$jobs" -gt 1 ] || return 1
    echo "build: $folder once more with $(((jobs + 1) / 2)) jobs" >&2
    ninja -C "$folder" -j $(((jobs + 1) / 2)) "$@"
}

# As many compile jobs as ninja would run, but no more than the memory holds at about 1.5 GiB each, which a
# sanitized compile of the largest screens takes with room to spare.
build_jobs() {
    local cores available
    cores=$(($(nproc) + 2))
    available=$(awk '/^MemAvailable:/ { print int($2 / 1536 / 1024) }' /proc/meminfo 2>/dev/null || echo "$cores")
    [ -n "$available" ] || available=$cores
    [ "$available" -ge 1 ] || available=1
    echo $((available < cores ? available : cores))
}
