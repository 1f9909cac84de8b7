// Helpers for the preview tests: messages from text and codes, and reading glyphs back out of the planes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <variant>

#include "model/vxm48_sign.h"
#include "preview/preview_planes.h"

// One piece of a test message: a run of character entries, a code number, or an entry as it stands.
using Piece = std::variant<std::string_view, int, MessageEntry>;

std::unique_ptr<VXM48_SIGN> MakeMessage(std::initializer_list<Piece> pieces);

using Plane = DotPlane;

// The 16 dots of a plane row from column on (bit 15 leftmost); dots past the plane read as dark.
std::uint16_t DotsAt(const Plane& plane, int row, int column);

// Whether any dot of the plane is lit.
bool AnyLit(const Plane& plane);

// Lit dots of the plane outside the rectangle of rows top..top+height-1 and columns left..left+width-1.
int LitOutside(const Plane& plane, int top, int height, int left, int width);
