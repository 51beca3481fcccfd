#pragma once

namespace Vexa::Platform {

// The Unicode character an X keysym types: the Latin-1 keysyms and the
// Unicode ones (0x01000000 + the code point) as they are, and the older
// Cyrillic, Greek, Hebrew and Arabic keysyms that the layouts of those
// scripts still use. 0 for the rest (function keys, dead keys, scripts the
// game has no table for).
char32_t KeysymToCharacter(unsigned long keysym);

} // namespace Vexa::Platform
