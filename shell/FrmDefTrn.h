#pragma once
// The shift-duration dialog: the four durations of the freezing-shift
// estimate, shown as hours and minutes. "&Ok" accepts the estimate;
// "&Uscita" rejects it by setting the minimum shift time to 0.

#include "shell/ShellDialog.h"

#include <QString>

// Durations of the freezing-shift estimate, in hours; the freezing-room
// window sets them before it opens the dialog.
extern double gflTimeCool;
extern double gflTimeFreeze;
extern double gflTimeSubCool;
extern double gflTimeMin;

namespace shell {

// Hours as hours and minutes: every hour digit, at least two (a blank in
// front of one), "h " and the minutes in two digits, truncated ("5h 30" for
// 5.5 is " 5h 30"). A value that is negative or not a number gives an empty
// text.
QString szOreMin(double hours);

class FrmDefTrn : public CShellDialog
{
    Q_OBJECT
public:
    explicit FrmDefTrn(QWidget *parent = nullptr);

public slots:
    // "&Uscita" and the close box: the minimum shift time becomes 0.
    void reject() override;
};

// Shows the shift-duration dialog modally over owner. "&Ok" leaves
// giLastCmd 101 and the durations as they were; "&Uscita" and the close
// box leave 100 and gflTimeMin 0.
void vShowDefTrn(QWidget *owner);

} // namespace shell
