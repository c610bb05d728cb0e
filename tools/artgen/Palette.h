/*
 * Holds the drawings' shared colours as named constants, plus one list of bright accents and one
 * of skin tones.
 */
#pragma once

#include "Color.h"

#include <array>

namespace art::pal {

inline const Rgb ink = Hex(0x4A3A5C);
inline const Rgb cream = Hex(0xFFF6EC);
inline const Rgb blush = Hex(0xFFE3EC);
inline const Rgb white = Hex(0xFFFFFF);
inline const Rgb pink = Hex(0xFF7FA8);
inline const Rgb lilac = Hex(0xB49CFF);
inline const Rgb mint = Hex(0x6FDDBC);
inline const Rgb sky = Hex(0x7CC4FF);
inline const Rgb lemon = Hex(0xFFE066);
inline const Rgb peach = Hex(0xFFB07C);
inline const Rgb coral = Hex(0xFF8A7A);
inline const Rgb gold = Hex(0xF2C14E);
inline const Rgb goldHi = Hex(0xFFF1B8);
inline const Rgb silver = Hex(0xC9D1E0);
inline const Rgb cheek = Hex(0xFF8FA8);

// Copies of the named colours above, so those have to be defined first. The count is part of the
// type: adding a colour means raising it too.
inline const std::array<Rgb, 7> brights = {pink, lilac, mint, sky, lemon, peach, coral};
inline const std::array<Rgb, 5> skins = {Hex(0xFAD9C5), Hex(0xEEBE97), Hex(0xD39466), Hex(0xA8693F),
                                         Hex(0x704A31)};

}  // namespace art::pal
