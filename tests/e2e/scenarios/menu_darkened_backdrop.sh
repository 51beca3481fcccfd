#!/usr/bin/env bash
# The menu shows its backdrop darkened by a tenth, never hidden under black:
# with the overlay shader, and on a GL without shaders, where the overlay
# darkens through its own transparency instead.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"

BACKDROP="$ZARKOVIA_RESOURCES/res/Main Menu Background.png"
# Flat stretches of the backdrop with no item on them.
AREAS=("100 900 200 100" "0 650 400 150" "1500 100 300 200")
# Mesa then reports no GLSL support at all.
NO_SHADERS="-GL_ARB_shader_objects -GL_ARB_vertex_shader -GL_ARB_fragment_shader -GL_ARB_shading_language_100"

for run in shaders no_shaders; do
    log "run: $run"
    if [[ "$run" == no_shaders ]]; then
        export MESA_EXTENSION_OVERRIDE="$NO_SHADERS"
    fi
    prepare_workdir
    start_game
    find_window
    wait_for_menu
    shot=$(screenshot "menu_$run")
    for area in "${AREAS[@]}"; do
        # shellcheck disable=SC2086
        assert_darkened_by_a_tenth "$shot" "$BACKDROP" $area
    done
    problem=$(hover_problem "$shot" none)
    [[ -z "$problem" ]] || fail "the items are not drawn white over the backdrop: $problem"
    if [[ "$run" == shaders ]]; then
        assert_file_lacks "$GAME_STDERR" "Failed to compile|Failed to link|support shaders" "overlay shader"
    fi
    send_close
    expect_exit 0
    GAME_PID=""
    unset MESA_EXTENSION_OVERRIDE
done

if ! grep -q "doesn't support shaders" "$GAME_STDERR"; then
    fail "the second run still had shaders; it did not test the fallback"
fi
