#!/usr/bin/env python3
"""Lets a shared library load where one symbol's version is missing.

    drop_symbol_version.py LIBRARY SYMBOL VERSION

The library's reference to SYMBOL stops asking for VERSION: it binds to
whatever SYMBOL the process has, or stays unresolved until it is called.
The library's need for VERSION becomes a second copy of another need it has
from the same file (its first one), so the dynamic loader asks for nothing
more than it did before and for VERSION no more. Only done when SYMBOL is an
undefined symbol that asks for exactly VERSION and no other symbol of the
library asks for that version; otherwise the library is left as it was and
the script fails. The file is changed in place.

Exit status: 0 done, 1 the library is not as expected, 2 usage.
"""

import struct
import sys

SHT_DYNSYM = 11
SHT_GNU_VERNEED = 0x6FFFFFFE
SHT_GNU_VERSYM = 0x6FFFFFFF
VER_NDX_GLOBAL = 1
HIDDEN_BIT = 0x8000


class NotAsExpected(Exception):
    pass


def c_string(data, offset):
    return data[offset:data.index(b"\0", offset)].decode()


def sections(data):
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        raise NotAsExpected("not a 64-bit little-endian ELF file")
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
    found = []
    for index in range(shnum):
        (_, kind, _, _, offset, size, link, _, _, entsize) = struct.unpack_from(
            "<IIQQQQIIQQ", data, shoff + index * shentsize)
        found.append({"type": kind, "offset": offset, "size": size, "link": link, "entsize": entsize})
    return found


def only(found, kind, what):
    matches = [section for section in found if section["type"] == kind]
    if len(matches) != 1:
        raise NotAsExpected(f"{len(matches)} {what} sections, expected one")
    return matches[0]


def drop(data, symbol, version):
    found = sections(data)
    dynsym = only(found, SHT_DYNSYM, "dynamic symbol")
    versym = only(found, SHT_GNU_VERSYM, "symbol version")
    verneed = only(found, SHT_GNU_VERNEED, "version need")
    dynstr = found[dynsym["link"]]["offset"]

    # Which entry of the symbol table is SYMBOL, and which version it asks for.
    count = dynsym["size"] // dynsym["entsize"]
    versions = [struct.unpack_from("<H", data, versym["offset"] + 2 * i)[0] & ~HIDDEN_BIT for i in range(count)]
    entries = []
    for index in range(count):
        name, _, _, shndx = struct.unpack_from("<IBBH", data, dynsym["offset"] + index * dynsym["entsize"])
        if c_string(data, dynstr + name) == symbol and shndx == 0:
            entries.append(index)
    if len(entries) != 1:
        raise NotAsExpected(f"{len(entries)} undefined symbols named {symbol}, expected one")
    wanted = versions[entries[0]]

    # The need of that version, among the needs from each file, and the
    # other needs from the same file.
    offset = verneed["offset"]
    need = None
    while need is None:
        _, vn_count, _, vn_aux, vn_next = struct.unpack_from("<HHIII", data, offset)
        aux = offset + vn_aux
        needs = []
        for _ in range(vn_count):
            hash_, _, other, name, vna_next = struct.unpack_from("<IHHII", data, aux)
            needs.append((aux, hash_, other, name))
            aux += vna_next
        mine = [entry for entry in needs if entry[2] == wanted]
        if mine:
            need = (mine[0], [entry for entry in needs if entry[2] != wanted])
        elif vn_next == 0:
            break
        offset += vn_next
    asked = c_string(data, dynstr + need[0][3]) if need else "no version"
    if asked != version:
        raise NotAsExpected(f"{symbol} asks for {asked}, not {version}")
    others = [i for i, v in enumerate(versions) if v == wanted and i != entries[0]]
    if others:
        raise NotAsExpected(f"{len(others)} other symbols ask for {version} too")
    (aux, _, _, _), siblings = need
    if not siblings:
        raise NotAsExpected(f"{version} is the only version it needs from its file")

    _, sibling_hash, _, sibling_name = siblings[0]
    struct.pack_into("<H", data, versym["offset"] + 2 * entries[0], VER_NDX_GLOBAL)
    struct.pack_into("<I", data, aux, sibling_hash)
    struct.pack_into("<I", data, aux + 8, sibling_name)


def main(arguments):
    if len(arguments) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    path, symbol, version = arguments
    with open(path, "rb") as file:
        data = bytearray(file.read())
    try:
        drop(data, symbol, version)
    except NotAsExpected as problem:
        print(f"drop_symbol_version.py: {path}: {problem}; left as it was", file=sys.stderr)
        return 1
    with open(path, "r+b") as file:
        file.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
