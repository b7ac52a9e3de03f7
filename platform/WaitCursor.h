#pragma once
// The hourglass pointer for the length of a piece of work: shown over the
// whole program when the object is made, the normal pointer back when it
// goes away (also when the work ends with a run-time error).

#include <QApplication>
#include <QCursor>

class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};
