# shellcheck shell=bash
# Sourced by the sanitizer and fuzzing scripts: the sanitizers' options and
# the preloaded GL driver keeper, from a checkout in any folder. The
# sanitizers split their options at blanks unless a value is quoted, and the
# dynamic loader splits LD_PRELOAD at blanks and colons whatever the quoting.

# sanitizer_suppressions ROOT -> the LeakSanitizer options with the project's
# suppressions file
sanitizer_suppressions()
{
    echo "suppressions='$1/scripts/lsan.supp':print_suppressions=0"
}

# preload_gl_keeper SO: adds SO (scripts/lsan_keep_gl_driver.c built) to
# LD_PRELOAD, through a link in a fresh folder of the system's whose path has
# neither blanks nor colons when SO's has
preload_gl_keeper()
{
    local library="$1" folder
    if [[ "$library" == *[[:space:]:]* ]]; then
        folder=$(mktemp -d /tmp/zarkovia-preload.XXXXXX)
        ln -s "$library" "$folder/keep-gl-driver.so"
        library="$folder/keep-gl-driver.so"
    fi
    export LD_PRELOAD="$library${LD_PRELOAD:+ $LD_PRELOAD}"
}
