#pragma once
// The scratch tables of the selection windows, kept in the catalogue
// database: "ItmAppo" (the rows behind a result grid), "H2OAppo" (every
// model and header variant a water-side window rated) and "TbPrt0" (the
// lines of a result list being printed or written to a file).

#include "catalogue/Records.h"
#include "platform/RuntimeError.h"

#include <QVariantList>

// A clear, insert or commit of a scratch table that failed. The writers
// below raise it, so a search ends at its first failed write (its batch
// rolls back) and never shows the rows of an earlier one; text() is the
// whole message: what failed, why, and which database.
class CScratchError : public CRuntimeError
{
public:
    using CRuntimeError::CRuntimeError;
};

inline const QString kItmAppo = QStringLiteral("ItmAppo");
inline const QString kH2OAppo = QStringLiteral("H2OAppo");

// Each clear and write raises CScratchError when the database refuses it.
void vClearPrt0();
void vClearItmAppo();
void vClearH2OAppo();

// One line of a result list in "TbPrt0": the texts sz0 to sz9 and szA.
void vSavePrt0Row(const QVariantList &values);

// Writes one rated model as a row of szTable ("ItmAppo" or "H2OAppo"; any
// other name writes nothing) with the fin-pitch limit flLimTem and the air
// outlet temperature flTArUsc given here (the record's own flTArUsc is not
// used). Texts are stored trimmed, apostrophes as the acute accent.
void vSaveItmAppo(const StItem &item, const QString &szTable, double flLimTem, double flTArUsc);

// Copies rows of "H2OAppo" into "ItmAppo" with one statement, every column
// as it stands: the rows and order that szFrom gives, the text after
// "SELECT <the columns>" of a query of "H2OAppo" (" FROM H2OAppo ORDER BY
// ..."; it may join columns of other names).
// Returns the rows copied.
long lCopyH2OToItmAppo(const QString &szFrom);

// The rows one search writes go in one transaction of the catalogue
// connection: begun when the object is made, committed by vCommit(), rolled
// back when the object goes away without it (a search interrupted by a
// run-time error leaves no half of its rows behind). A begin or commit the
// database refuses raises CScratchError (a failed commit is rolled back).
// Without an open catalogue connection it does nothing.
class CScratchBatch
{
public:
    CScratchBatch();
    ~CScratchBatch();
    CScratchBatch(const CScratchBatch &) = delete;
    CScratchBatch &operator=(const CScratchBatch &) = delete;
    void vCommit();

private:
    bool m_open = false;
};

// A number as an SQL literal: "." as the decimal separator whatever the
// regional settings, up to 15 significant digits, no grouping.
QString szSqlNum(double value);
