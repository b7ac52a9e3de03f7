#pragma once
// What the storage and freezing windows share: the rows of their layout (a
// field with its caption and unit, the product's data), the product data
// they show and copy into the room, and the application in the main
// window's caption.

#include "catalogue/Products.h"
#include "catalogue/Records.h"
#include "platform/Form.h"

#include <span>
#include <vector>

namespace coldroom {

// The largest persons count the room record holds.
inline constexpr int kMaxPersons = 32767;

// Product value k (20..25) copied into the room record by the windows'
// checks: freezing point, water content, respiration heat, specific heats
// above and below freezing, latent heat.
inline constexpr int kProCopyFirst = 20;
inline constexpr int kProCopyLast = 25;
// Copies value k; never refuses (false).
bool bCopyProValue(StCell &cell, const StPro &pro, int k);

// One line of the product frame: caption and unit index.
struct CellProRow
{
    const char *caption;
    int unit;
};
// The six lines, in the order both windows show them.
extern const CellProRow kaCellProRows[6];

// Layout rows. A field i: its caption Lbl(i), its box Txt(i) and its unit
// Lbl(60 + i), in one row at (left, top) of a frame (-1: the window);
// maxLen limits free text; a wide box takes part of the unit's room, for a
// value that runs longer than any typed (a room's capacity). A row is
// kRowWidth wide; a frame of kFrameWidth holds a row at left 120. The
// product frame's lines: captions, values and units from the three label
// bases.
inline constexpr int kRowWidth = 7140;
inline constexpr int kFrameWidth = 7380;
// Two columns of frames side by side, 120 twips apart and from the window's
// edges: the right-hand column's left edge and the window's client width.
inline constexpr int kRightColumn = 120 + kFrameWidth + 120;
inline constexpr int kTwoColumnsWidth = kRightColumn + kFrameWidth + 120;
void vAddFieldRow(std::vector<CtlSpec> &t, int i, const char *caption, int frame, int left, int top, int maxLen,
                  bool wide = false);
void vAddProRows(std::vector<CtlSpec> &t, int frame, int captionBase, int valueBase, int unitBase);

// Units of the product lines, and the product's values in them.
void vSetProUnits(Form &form, int unitBase);
void vShowProValues(Form &form, const StPro &pro, int valueBase);

// Shows or hides field i with its caption and unit.
void vShowFieldRow(Form &form, int i, bool visible);

// The application's name after the main window's caption while the window
// is open (the main window restores its caption when it is active again).
void vAppendApplToMainCaption(int16 iAppl);

} // namespace coldroom
