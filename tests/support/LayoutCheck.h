#pragma once
// What every window's layout must satisfy, checked on the window as built
// rather than by restating its rows. Each function returns one text per
// fault, empty when there is none; controls in `except` are left out (a
// control the window places outside its area on purpose, or one whose text
// the window sets at load rather than at design).

#include <QList>
#include <QStringList>

class DataGrid;
class Form;
class QWidget;

// Every control lies inside what holds it (the client area or its frame),
// and no two shown controls of one holder overlap.
QStringList aszLayoutFaults(const Form &form, const QList<const QWidget *> &except = {});

// The window's caption (unless the window itself is in `except`) and the
// captions of its labels, buttons, frames and option and check boxes that
// the built dictionary lacks, or holds without an English text.
QStringList aszCaptionsNotInDictionary(const Form &form, const QList<const QWidget *> &except = {});

// The captions of the shown labels, buttons and option and check boxes that
// are wider than the part of their control that shows: its width, less
// what of it lies past the edge of its frame or of the window (the text
// would be cut by the control's own width or by that edge).
QStringList aszCaptionsCut(const Form &form, const QList<const QWidget *> &except = {});

// The entries of the shown lists, the texts of the shown text boxes and the
// cells of the shown grids that are wider than the room their control
// shows them in (the text would be cut).
QStringList aszTextsCut(const Form &form, const QList<const QWidget *> &except = {});
// The cells of a grid's shown columns wider than their column.
QStringList aszGridTextsCut(const DataGrid &grid);

// The mnemonics (Alt and the underlined letter) that two shown controls of
// the window share: its buttons, option and check boxes, frames, labels
// with a buddy and the menus of its menu bar; and, menu by menu, the entries
// of one menu. With bHiddenToo, hidden controls count as shown. A shared
// mnemonic only moves the focus between its controls and presses none.
QStringList aszMnemonicClashes(const QWidget &window, bool bHiddenToo = false);
