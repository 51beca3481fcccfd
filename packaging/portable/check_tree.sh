#!/usr/bin/env bash
# Checks the portable build's folder (staged or unpacked from the tarball):
#   - every program and library in it (every ELF file) finds each library it
#     needs in the folder or among the system's libraries of
#     packaging/portable/libraries.txt, and every library in lib/ is one the
#     list says to bring;
#   - they find the libraries beside them through their run path ($ORIGIN);
#   - none needs a glibc newer than 2.35 (objdump -T: the versions of the
#     symbols they import; objdump -p: the versions they ask the loader for);
#   - they carry no debug information and no symbol table;
#   - nothing but the C++ runtime uses std::random_device, the one user of
#     the glibc 2.36 function whose version scripts/portable.sh drops.
# Prints the glibc version each file needs, and every problem it finds.
#
#   check_tree.sh FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree=${1:?usage: check_tree.sh FOLDER}
glibc_limit=2.35

[[ -x "$tree/lib/zarkovia" ]] || { echo "check_tree.sh: $tree has no game lib/zarkovia" >&2; exit 1; }
for tool in readelf objdump; do
    command -v "$tool" >/dev/null || { echo "check_tree.sh: $tool is missing: install binutils" >&2; exit 1; }
done

problems=0
problem() { printf 'PROBLEM: %s\n' "$*" >&2; problems=$((problems + 1)); }

declare -A kind_of
while read -r kind name; do
    kind_of[$name]=$kind
done < <(awk '$1 ~ /^(bundle|runtime|system)$/ { print $1, $2 }' "$here/libraries.txt")

elf_files=()
while IFS= read -r -d '' file; do
    [[ "$(head -c 4 -- "$file" | od -An -c | tr -d ' ')" == '177ELF' ]] && elf_files+=("$file")
done < <(find "$tree" -type f -print0 | LC_ALL=C sort -z)

# What the folder brings: lib/NAME and lib/runtime/NAME.
declare -A brought
for file in "$tree"/lib/*.so* "$tree"/lib/runtime/*.so*; do
    [[ -e "$file" ]] || continue
    name=${file##*/}
    folder=${file%/*}
    want=bundle
    [[ "${folder##*/}" == runtime ]] && want=runtime
    brought[$name]=$want
    [[ "${kind_of[$name]:-}" == "$want" ]] ||
        problem "${file#"$tree"/} is in the folder, but libraries.txt does not say '$want $name'"
    soname=$(readelf -d "$file" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [[ "$soname" == "$name" ]] || problem "${file#"$tree"/} calls itself '$soname'"
done

# version_key VERSION -> a key that sorts like the version (2.2.5 < 2.34)
version_key() { awk -F. '{ printf "%04d%04d%04d\n", $1, $2, $3 }' <<<"$1"; }

highest_glibc="0"
report=()
for file in "${elf_files[@]}"; do
    relative=${file#"$tree"/}
    while read -r library; do
        [[ -n "${brought[$library]:-}" || "${kind_of[$library]:-}" == system ]] ||
            problem "$relative needs $library, which is neither in the folder nor a library of the system's in packaging/portable/libraries.txt"
    done < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

    if [[ "$relative" != lib/runtime/* ]]; then
        runpath=$(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
        # shellcheck disable=SC2016  # the loader's $ORIGIN, not a variable
        [[ "$runpath" == '$ORIGIN' ]] || problem "$relative has the run path '$runpath', not \$ORIGIN"
    fi
    # Each tool's output is read whole before it is judged: grep -q leaving a
    # pipe at its first match would kill the tool, and under pipefail the
    # problem found would go unreported.
    dynamic=$(readelf -d "$file")
    grep -q '(RPATH)' <<<"$dynamic" && problem "$relative has an old-style RPATH"

    sections=$(readelf -SW "$file")
    grep -qE ' \.(debug_[a-z_]+|symtab) ' <<<"$sections" && problem "$relative is not stripped (debug information or a symbol table)"

    # Every glibc version the file asks for: those of its imported symbols
    # and those it asks the loader for (with no symbol, at times).
    versions=$( (objdump -T "$file" | grep -oE '\(GLIBC_[^)]*\)' | tr -d '()'
        objdump -p "$file" | awk '/required from/ { on = 1; next } on && $4 ~ /^GLIBC_/ { print $4 }') |
        sort -u)
    newest="0"
    while read -r version; do
        [[ -n "$version" ]] || continue
        number=${version#GLIBC_}
        if [[ ! "$number" =~ ^[0-9]+(\.[0-9]+)*$ ]]; then
            problem "$relative asks glibc for $version, which only a glibc of its own build (or 2.36 and newer) has"
            continue
        fi
        [[ "$(version_key "$number")" > "$(version_key "$newest")" ]] && newest=$number
    done <<<"$versions"
    report+=("$(printf '  %-6s %s' "$newest" "$relative")")
    [[ "$(version_key "$newest")" > "$(version_key "$highest_glibc")" ]] && highest_glibc=$newest
    [[ "$(version_key "$newest")" > "$(version_key "$glibc_limit")" ]] &&
        problem "$relative needs glibc $newest, newer than $glibc_limit"

    symbols=$(objdump -T "$file")
    if [[ "$relative" != lib/runtime/libstdc++.so.6 ]] && grep -q '\*UND\*.*_ZNSt13random_device' <<<"$symbols"; then
        problem "$relative uses std::random_device, which may call arc4random, a function glibc has from 2.36 on only"
    fi
done

echo "glibc: the newest version each file needs (no more than $glibc_limit allowed)"
printf '%s\n' "${report[@]}"
echo "glibc: the folder needs glibc $highest_glibc or newer"
echo "libraries the folder brings: $(printf '%s\n' "${!brought[@]}" | LC_ALL=C sort | tr '\n' ' ')"
if ((problems > 0)); then
    echo "check_tree.sh: $problems problems in $tree (above)" >&2
    exit 1
fi
echo "check_tree.sh: ${#elf_files[@]} programs and libraries, all fine"
