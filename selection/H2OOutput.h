#pragma once
// The printed sheet and the text file of the brine-cooler and dry-cooler
// results, as data of the selection base: which label of the preview shows
// which text of the print record, the lines of the thermal data in the file,
// the columns of its table (111 and 120 characters), and the grid columns the
// sheets and the cart read.

#include "selection/SelWindow.h"

void vBrineOutputSpec(SelWindowSpec &s);
void vDryOutputSpec(SelWindowSpec &s);
