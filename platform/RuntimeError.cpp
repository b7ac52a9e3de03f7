#include "platform/RuntimeError.h"

#include "platform/MessageSink.h"

#include <exception>

CRuntimeError::CRuntimeError(long number)
    : CRuntimeError(number, szErrorText(number))
{
}

CRuntimeError::CRuntimeError(long number, const QString &text)
    : std::runtime_error(QString::number(number).append(u' ').append(text).toStdString()),
      m_number(number),
      m_text(text)
{
}

QString szErrorText(long number)
{
    switch (number) {
    case kErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case kErrOverflow: return QStringLiteral("Overflow");
    case kErrSubscript: return QStringLiteral("Subscript out of range");
    case kErrDivByZero: return QStringLiteral("Division by zero");
    case kErrTypeMismatch: return QStringLiteral("Type mismatch");
    case kErrFileNotFound: return QStringLiteral("File not found");
    case kErrDeviceIO: return QStringLiteral("Device I/O error");
    case kErrDiskFull: return QStringLiteral("Disk full");
    case kErrPathFileAccess: return QStringLiteral("Path/File access error");
    case kErrNoCurrentRecord:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
    case kErrDatabaseInUse: return QStringLiteral("Could not use the database; file already in use.");
    case kErrTableMissing: return QStringLiteral("The database engine cannot find the input table or query.");
    case kErrBadDatabase: return QStringLiteral("Unrecognized database format.");
    case kErrItemNotFound:
        return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    case kErrObjectClosed: return QStringLiteral("Operation is not allowed when the object is closed.");
    case kErrProviderNotFound: return QStringLiteral("Provider cannot be found. It may not be properly installed.");
    case kErrConnectionInvalid:
        return QStringLiteral("The connection cannot be used to perform this operation. "
                              "It is either closed or invalid in this context.");
    case kErrUnspecified: return QStringLiteral("Unspecified error");
    case kErrCommandFailed: return QStringLiteral("One or more errors occurred during processing of command.");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

QString szErrorMessage(long number)
{
    return QString::number(number) + u' ' + szErrorText(number);
}

void vShowRuntimeError(long number, const QString &text)
{
    iMsgBox(QString::number(number) + u' ' + text, MsgButtons::Ok, MsgIcon::Critical, kMsgTitle);
}

bool vGuard(const std::function<void()> &code)
{
    try {
        code();
        return true;
    } catch (const CRuntimeError &e) {
        vShowRuntimeError(e.number(), e.text());
    } catch (const std::bad_alloc &) {
        vShowRuntimeError(7, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        vShowRuntimeError(kErrUnspecified, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        vShowRuntimeError(kErrUnspecified, szErrorText(kErrUnspecified));
    }
    return false;
}
