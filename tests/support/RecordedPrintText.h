#pragma once
// A recorded print as text, one operation a line, to keep as a recording
// (support/Recordings.h) and compare with what a print records today: every
// item, its place, its text and its font. The place the document went to (a
// temporary folder) is left out.

#include "platform/print/RecordingSurface.h"

#include <QString>

// The document as lines of text; every occurrence of `volatileText` (today's
// date, say) reads "<volatile>".
QString szRecordedPrintText(const RecordedDocument &doc, const QString &volatileText = QString());

