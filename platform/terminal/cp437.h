// Code page 437, the character set of the console cells, as Unicode.
#pragma once
#include <cstdint>

// The Unicode code point shown for each byte; byte 0 shows as a blank, the
// control range as the classic symbols (smileys, card suits, arrows).
extern const uint16_t Cp437Glyphs[256];

// Appends the UTF-8 form of byte's glyph to out and returns the new end.
char* AppendCp437Utf8(char* out, uint8_t byte);
