#!/usr/bin/env bash
# Soak test: random real input (pointer moves, clicks, keys held and pressed)
# across every screen of one game for SECONDS (default 60), on the sanitizer
# build by default, under its own Xvfb.
#
#   scripts/soak.sh [SECONDS] [BUILD_DIR]        BUILD_DIR: build-san/ by default
#
# Fails on a crash, a sanitizer report, a leak at exit (LeakSanitizer, with
# scripts/lsan.supp), a screen never visited, or, in runs of three minutes or
# more, resident memory growing by MAX_GROWTH_MIB (default 8) or more from the
# second minute to the last (shorter runs report the growth). The run
# ends the way a player may: "New Game", then Escape, exit code 0.
# Screenshots, the memory samples and the game's output stay in
# BUILD_DIR/tests/e2e/artefacts/soak/.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$(cd "${2:-$root/build-san}" && pwd)"
maxGrowthMib="${MAX_GROWTH_MIB:-8}"
# shellcheck source=sanitizer_env.sh
source "$root/scripts/sanitizer_env.sh"

export ZARKOVIA_EXE="$build/zarkovia"
export ZARKOVIA_RESOURCES="$build/pristine/Resources"
export ZARKOVIA_SEND_CLOSE="$build/tests/e2e/zarkovia_send_close"
export ZARKOVIA_ARTEFACTS="$build/tests/e2e/artefacts"
# A small quarantine: freed memory that ASan holds back to catch late uses
# would otherwise fill up over minutes and read as growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:verify_asan_link_order=0:quarantine_size_mb=16}"
# The sanitizer build keeps the GL driver loaded for LeakSanitizer (see
# scripts/lsan_keep_gl_driver.c); scripts/sanitize.sh builds the keeper.
if [[ -f "$build/keep-gl-driver.so" && "${LD_PRELOAD:-}" != *keep-gl-driver.so* ]]; then
    preload_gl_keeper "$build/keep-gl-driver.so"
fi
LSAN_OPTIONS="${LSAN_OPTIONS:-$(sanitizer_suppressions "$root")}"
export LSAN_OPTIONS
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# shellcheck source=../tests/e2e/lib_menu.sh
source "$root/tests/e2e/lib_menu.sh"
# shellcheck source=../tests/e2e/lib_game.sh
source "$root/tests/e2e/lib_game.sh"
# shellcheck source=../tests/e2e/lib_world.sh
source "$root/tests/e2e/lib_world.sh"
# shellcheck source=../tests/e2e/lib_robust.sh
source "$root/tests/e2e/lib_robust.sh"
set -e

RANDOM=${SOAK_SEED:-$$}
log "seed $RANDOM, $seconds s, $ZARKOVIA_EXE"
MEMORY="$E2E_ARTEFACTS/memory.csv"
echo "seconds,rss_kib" >"$MEMORY"
declare -A VISITS=([menu]=0 [options]=0 [game]=0 [pause]=0 [gameover]=0 [newgame]=0)

# --- what the screen shows --------------------------------------------------

is_soak_game_over()
{
    local point x y
    for point in "100 30" "1700 50" "150 1000" "1750 1040"; do
        read -r x y <<<"$point"
        colour_close "$(pixel "$1" "$x" "$y")" 0 0 0 0 || return 1
    done
    (($(red_pixels "$1" 760 480 400 120) > 500))
}

# screen_of SCREENSHOT -> menu, options, game, pause, gameover, newgame or other
screen_of()
{
    if is_options_on "$1"; then echo options
    elif in_game "$1"; then echo game
    elif shows_menu_backdrop "$1"; then echo pause
    elif robust_menu_showing "$1"; then echo menu
    elif is_soak_game_over "$1"; then echo gameover
    elif is_black "$1"; then echo newgame
    else echo other
    fi
}

# --- random input -----------------------------------------------------------

chance() { ((RANDOM % 100 < $1)); }
pick() { local -a items=("$@"); echo "${items[RANDOM % ${#items[@]}]}"; }

random_point() { echo "$((RANDOM % 1920)) $((RANDOM % 1080))"; }

# Where a click on the menu ends the game ("New Game", "QUIT"): the soak
# leaves that way only at its end.
on_menu_exit()
{
    (($1 >= 940 && $1 < 1170 && $2 >= 440 && $2 < 520)) || (($1 >= 930 && $1 < 1090 && $2 >= 700 && $2 < 780))
}

# A few quick pointer moves, sometimes a click: what a restless hand does.
fidget()
{
    local i n=$((1 + RANDOM % 4)) x y
    for ((i = 0; i < n; ++i)); do
        read -r x y <<<"$(random_point)"
        xdotool mousemove --window "$GAME_WINDOW" "$x" "$y"
        if chance 20 && ! on_menu_exit "$x" "$y"; then
            xdotool mousedown 1
            sleep 0.0$((RANDOM % 10))
            xdotool mouseup 1
        fi
        sleep 0.0$((RANDOM % 10))
    done
}

# Keys the game knows and some it does not, pressed or held for a while.
KEYS=(a d w s Left Right Up Down space Shift_L c p Escape Return x 1 F1)
random_keys()
{
    local i n=$((1 + RANDOM % 3)) key held=()
    for ((i = 0; i < n; ++i)); do
        key=$(pick "${KEYS[@]}")
        # P, C and Escape change screens or write files: not every time.
        case "$key" in p | c | Escape) chance 30 || continue ;; esac
        key_down "$key"
        held+=("$key")
    done
    sleep "0.$((1 + RANDOM % 6))"
    for key in "${held[@]}"; do key_up "$key"; done
}

# The next ship's health, from its modifier file: often 0 (game over at
# once) or 1 (the first rock), sometimes enough to fly for a while.
random_ship()
{
    replace_file Resources/Data/playerData.vexamod "$(printf '%s\n10\n%s\n%s\n' \
        "$(pick 4.05 8 2.5)" "$(pick 0 0 1 1 5 40)" "$(pick 0 30 100)")"
}

lasting_ship() { replace_file Resources/Data/playerData.vexamod $'4.05\n10\n40\n100\n'; }

# A ship of health 0: the game is over as soon as it starts.
spent_ship() { replace_file Resources/Data/playerData.vexamod $'4.05\n10\n0\n100\n'; }

# unvisited SCREEN: true while SCREEN has not been seen yet
unvisited() { ((VISITS[$1] == 0)); }

# act_on SCREEN: a burst of input for the screen shown, steering towards
# screens not seen yet, random otherwise.
act_on()
{
    case "$1" in
        menu)
            if unvisited options && chance 70; then click_item options
            # A loaded machine looks at the screen every second or two, and
            # a ship of health 1 or 5 may be gone by then: until the game and
            # its pause screen are seen, most games are played with a ship
            # that lasts.
            elif { unvisited game || unvisited pause; } && chance 70; then lasting_ship; click_item play
            # Then a game that is over at once, or a lasting ship may keep
            # the soak in play to the end.
            elif unvisited gameover && chance 70; then spent_ship; click_item play
            elif chance 50; then random_ship; click_item play
            elif chance 30; then click_item options
            else fidget; fidget; fi
            ;;
        options)
            if chance 35; then toggle_music; fidget
            elif chance 75; then press_key Escape
            else fidget; random_keys; fi
            ;;
        game)
            if unvisited pause && chance 60; then press_key p
            # On the way back to the menu for a game that ends at once.
            elif unvisited gameover && chance 40; then press_key p
            elif chance 60; then random_keys; random_keys
            elif chance 50; then mouse_down 1; hold_key "$(pick a d w s)" 0.3; mouse_up 1
            elif chance 30; then press_key p
            else fidget; random_keys; fi
            ;;
        pause)
            if unvisited gameover && chance 70; then click "${PAUSE_HOME_BUTTON[@]}"
            elif chance 40; then click "${PAUSE_BUTTON[@]}"
            elif chance 40; then click "${PAUSE_HOME_BUTTON[@]}"
            else fidget; fi
            ;;
        gameover)
            if chance 50; then click "${GAMEOVER_HOME_BUTTON[@]}"
            elif chance 30; then press_key c
            else fidget; fi
            ;;
        *) fidget ;;
    esac
}

sample_memory()
{
    local kib
    kib=$(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null) || return 0
    [[ -n "$kib" ]] && echo "$((SECONDS - soakStart)),$kib" >>"$MEMORY"
}

# --- the run ----------------------------------------------------------------

prepare_workdir
start_game
find_window
soakStart=$SECONDS
shots=0
while ((SECONDS - soakStart < seconds)); do
    game_running || fail "the game ended during the soak (exit $(cat "$E2E_ARTEFACTS/game.status"))"
    shot=$(screenshot "$E2E_ARTEFACTS/now.png")
    screen=$(screen_of "$shot")
    if [[ -n "${VISITS[$screen]+set}" ]]; then
        if ((VISITS[$screen] == 0)); then
            cp "$shot" "$E2E_ARTEFACTS/first_$screen.png"
            log "$((SECONDS - soakStart)) s: first visit of $screen"
        fi
        VISITS[$screen]=$((VISITS[$screen] + 1))
    fi
    shots=$((shots + 1))
    sample_memory
    act_on "$screen"
done

# The way out: the menu, "New Game" (a black screen), Escape.
log "time is up after $shots looks at the screen; leaving through New Game"
for ((try = 0; try < 20; ++try)); do
    screen=$(screen_of "$(screenshot "$E2E_ARTEFACTS/now.png")")
    case "$screen" in
        menu) click_item newgame ;;
        newgame) break ;;
        game) press_key p ;;
        pause) click "${PAUSE_HOME_BUTTON[@]}" ;;
        gameover) click "${GAMEOVER_HOME_BUTTON[@]}" ;;
        options) press_key Escape ;;
        *) sleep 0.3 ;;
    esac
    sleep 0.5
done
[[ "$screen" == newgame ]] || fail "could not reach the New Game screen to leave (last: $screen)"
VISITS[newgame]=$((VISITS[newgame] + 1))
sample_memory
press_key Escape
expect_exit 0 60
assert_file_lacks "$GAME_STDERR" 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "sanitizer report"

# --- the figures --------------------------------------------------------------

summary="$E2E_ARTEFACTS/summary.txt"
{
    echo "soak of $seconds s, seed given by SOAK_SEED or the pid, $shots looks at the screen"
    for screen in menu options game pause gameover newgame; do
        printf '  %-9s visited %d times\n' "$screen" "${VISITS[$screen]}"
    done
} | tee "$summary" >&2
missing=()
for screen in "${!VISITS[@]}"; do ((VISITS[$screen] > 0)) || missing+=("$screen"); done
((${#missing[@]} == 0)) || fail "screens never visited: ${missing[*]}"

# Memory: the lowest resident size of the second minute, while the font's
# glyph pages, the driver's shader variants and the allocator's pools may
# still fill, against the lowest of the last minute. The lowest, because
# screens come and go with their pictures (the pause screen alone holds some
# 20 MiB for a moment): what stays is what grows. A run of under three
# minutes compares its third quarter with its last and only reports it.
window=60
from=60
if ((seconds < 180)); then
    window=$((seconds / 4))
    from=$((seconds / 2))
fi
read -r baseline final peak < <(awk -F, -v from="$from" -v to="$((from + window))" -v last="$((seconds - window))" '
    NR > 1 {
        if ($1 >= from && $1 < to && (base == "" || $2 < base)) base = $2
        if ($1 >= last && (end == "" || $2 < end)) end = $2
        if ($2 > peak) peak = $2 }
    END { print base + 0, end + 0, peak + 0 }' "$MEMORY")
growthKib=$((final - baseline))
echo "resident memory (lowest of a minute): $((baseline / 1024)) MiB from $from s, $((final / 1024)) MiB in the" \
    "last $window s, peak $((peak / 1024)) MiB: growth $((growthKib / 1024)) MiB ($growthKib KiB)" | tee -a "$summary" >&2
((baseline > 0 && final > 0)) || fail "too few memory samples to compare"
if ((seconds >= 180)); then
    assert_compare "resident memory growth in KiB after the first minute" "$growthKib" "<" "$((maxGrowthMib * 1024))"
fi
log "soak passed"
