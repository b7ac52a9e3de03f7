#pragma once
// What the program knows of its database files from one run to the next,
// kept in "<program name>.CHK" beside the configuration: for each file
// that was last found sound, the state it was found in (its identity,
// size, time and header change counter, DatabaseFile.h) and its
// generation; and what the products' names stored in the catalogue were
// written from. One line a key: the key, a tab and its value.
//
// The record only ever spares work: a file it does not name, or names in
// another state, is checked in full, and a record that is missing, foreign
// or cannot be read names nothing. It is written whole or not at all
// (platform/files/WholeFile.h), and a write that fails is let go: the
// next start does the work again.

#include <QString>

// The record's file, by the path the program reads and writes it by: it
// follows the program folder (szAppFile).
QString szDatabaseRecordPath();

// The value of the key, empty when the record holds none.
QString szDatabaseRecord(const QString &key);

// Sets the key's value (an empty value drops the key). Nothing is written
// when the record holds that value already.
void vSetDatabaseRecord(const QString &key, const QString &value);
