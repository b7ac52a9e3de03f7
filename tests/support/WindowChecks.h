#pragma once
// Checks of a window as a user sees it, shared by the window tests: what a
// layout must satisfy, leaving a field as the keyboard or the mouse does
// (typing is support/UserInput.h), and a picture of a window in the
// screenshot folder (support/Screenshots.h).

#include <QString>
#include <QStringList>

class Form;
class QWidget;
class TextBox;

// The faults of a window's layout, one text each, empty when none: a
// control (whose own visible flag is set) reaching outside its parent, two
// such controls of one parent overlapping, or a caption of a label, button
// or option wider than its control.
QStringList aszLayoutFaults(const Form &form);

// Leaves the field: with Tab to the next control, or with a click into
// another control when one is given.
void vLeave(TextBox *box, QWidget *clickInto = nullptr);
// vType and vLeave.
void vTypeAndLeave(TextBox *box, const QString &text, QWidget *clickInto = nullptr);

// Shows the window, makes it the active one and lets pending events run.
void vShowActive(QWidget *window);

// Saves a picture of the widget as <name>.png in the screenshot folder of
// an area; returns the file's path, empty when it could not be written.
QString szSaveShot(QWidget *widget, const QString &area, const QString &name);
