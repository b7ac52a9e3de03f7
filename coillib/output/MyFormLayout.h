#pragma once
// The design of the result window: one row per control, in the window's
// control order (the order in which it prints). Positions in twips, left and
// top relative to the control's container.

#include <span>

namespace brumo::output {

enum class CtlKind { Frame, Label, TextBox, Image, Picture, Line, Button, ScrollBar };

struct CtlDef
{
    CtlKind kind;
    const char *name;
    int index;              // index in its control array; -1 for a single control
    const char *container;  // "" for the window itself
    int left, top;          // a line: its start (X1, Y1)
    int width, height;      // a line: its end (X2, Y2)
    const char *flags;      // R right-aligned, C centred, b bold, i italic, h hidden at design
    const char *caption;
};

std::span<const CtlDef> myFormLayout();

// The window's design size, and its height after loading.
inline constexpr int kMyFormWidthTw = 10830;
inline constexpr int kMyFormDesignHeightTw = 8775;
inline constexpr int kMyFormHeightTw = 8415;

} // namespace brumo::output
