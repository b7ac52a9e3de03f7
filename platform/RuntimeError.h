#pragma once
// The program's run-time error: an error number with its standard text, as
// the window code raised and trapped them. Conversions, the database layer
// and the helpers throw it for the faults the caller has to handle
// (overflow, a missing field, no current row, ...); the top-level guard
// shows it in the standard critical box and the program goes on.

#include <QString>

#include <functional>
#include <stdexcept>

// Error numbers used by the program.
enum : long {
    kErrInvalidCall = 5,        // invalid procedure call or argument
    kErrOverflow = 6,
    kErrSubscript = 9,
    kErrDivByZero = 11,
    kErrTypeMismatch = 13,
    kErrFileNotFound = 53,
    kErrDeviceIO = 57,          // the disk answered an input/output error
    kErrDiskFull = 61,
    kErrPathFileAccess = 75,    // something stands at a file's name that is no file (a folder, a FIFO)
    kErrNoCurrentRecord = 3021,
    kErrDatabaseInUse = 3045,   // another program holds the database locked
    kErrTableMissing = 3078,    // a table the program needs is not in the database
    kErrBadDatabase = 3343,     // the file is not a database or is damaged
    kErrItemNotFound = 3265,
    kErrObjectClosed = 3704,
    kErrProviderNotFound = 3706,
    kErrConnectionInvalid = 3709,
    kErrUnspecified = -2147467259,   // failure of the database engine
    kErrCommandFailed = -2147217900, // a statement the database refused
};

class CRuntimeError : public std::runtime_error
{
public:
    explicit CRuntimeError(long number);
    CRuntimeError(long number, const QString &text);

    long number() const { return m_number; }
    QString text() const { return m_text; }

private:
    long m_number;
    QString m_text;
};

// The standard text of an error number ("Application-defined or
// object-defined error" for a number the program does not know).
QString szErrorText(long number);

// "<number> <standard text>": the text of the standard critical box.
QString szErrorMessage(long number);

// Shows the standard critical box of a run-time error: the number, a blank
// and the text, titled "Tovira".
void vShowRuntimeError(long number, const QString &text);

// Runs one piece of window code; a run-time error (or any other exception)
// it raises is shown in the standard critical box and the program goes on.
// Returns false when something was caught.
bool vGuard(const std::function<void()> &code);

// A slot for a Qt connection (a menu entry, a timer, a grid's signal) that
// runs the handler under vGuard, so nothing it raises unwinds through Qt.
inline auto guardedSlot(std::function<void()> handler)
{
    return [handler = std::move(handler)] { vGuard(handler); };
}
