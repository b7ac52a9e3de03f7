#pragma once
// Recordings: files of expected output kept under tests/ (the print texts of
// sheets, the scratch rows of the searches, the rating digits of the
// reference coils, and the tolerance records beside them), the record of
// earlier, reviewed results. A test compares what it makes with its
// recording; a developer re-records deliberately, after a change meant to
// alter that output, and reviews the diff before committing it:
//
//     cd build && TOVIRA_RERECORD=1 QT_QPA_PLATFORM=offscreen ctest -R <test>
//     git diff ../tests
//
// TOVIRA_RERECORD=1 writes the exact recordings instead of comparing them;
// the tolerance records are written only with TOVIRA_RERECORD=tolerances, for
// a change meant to move results beyond their tolerance, so a re-recorded
// exact recording is still judged by a record the re-record did not write.
// A test that wrote a file fails, naming it: a re-record never passes
// unnoticed. Run again without the variable to compare.

#include <QString>
#include <QStringList>

#include <functional>

// Whether a line of a recording and a line made today say the same (by
// default: the same text).
using SameLine = std::function<bool(const QString &kept, const QString &made)>;

// What lies outside its tolerance between a kept tolerance record and the
// one made today; empty when the record holds.
using OutsideTolerance = std::function<QStringList(const QString &kept, const QString &made)>;

// The text of the recording `file`, a path under tests/ (an absolute path is
// taken as it is); empty when there is none.
QString szReadRecording(const QString &file);

// Compares `made` with the recording `file`: empty when every line agrees,
// else the file's name and its first differing lines, kept and made. With
// TOVIRA_RERECORD=1 the file is written instead.
QString szCompareRecording(const QString &made, const QString &file, const SameLine &same = {});

// Compares `made` with the tolerance record `file` by `outside`: empty when
// the record holds, else what lies outside. With TOVIRA_RERECORD=tolerances
// the file is written instead.
QString szCompareToleranceRecord(const QString &made, const QString &file, const OutsideTolerance &outside);
