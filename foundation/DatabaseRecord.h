#pragma once
// What the program knows of its database files from one run to the next,
// kept in "<program name>.CHK" beside the configuration. The start's
// caching rules, which this record serves, are stated once in
// ARCHITECTURE.md ("The start's caching rules").
//
// A head line, "Database record 1", then one line a key: the key, a tab and
// its value. Two kinds of key are understood:
//   "file <absolute path>"  a database file last found sound: the state it
//                           was found or left in (DatabaseFile.h) and its
//                           generation (foundation/Recordset.h);
//   "names"                 what the products' names stored in the
//                           catalogue were written from and the keys of
//                           the list the last start made (catalogue/Products).
//
// The record only ever spares work: a file it does not name, or names in
// another state, is checked in full, and a record that is missing, foreign
// or cannot be read names nothing. It is read once per start, and only
// when it is a regular file of a record's size (never a FIFO, a device or a
// link, which would hold the start up): anything else is no record. It is
// read again only when someone else has changed it since (a look at the
// file, no read). A line of another kind is dropped as it is read, and a
// line whose key the run has not asked for (a database the program no
// longer opens) at the next rewrite. It is written whole or not at all,
// its temporary file noted for the start's clean-up (WriteNote.h), and a
// write that fails is let go: the next start does the work again.

#include <QString>

// The record's file, by the path the program reads and writes it by: it
// follows the program folder (szAppFile).
QString szDatabaseRecordPath();

// The value of the key, empty when the record holds none.
QString szDatabaseRecord(const QString &key);

// Sets the key's value (an empty value drops the key). Nothing is written
// when the record holds that value already; a write that fails leaves the
// record as it was, in the file and here.
void vSetDatabaseRecord(const QString &key, const QString &value);
