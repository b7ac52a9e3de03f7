-- Dictionary rows of the start-up's checks: a configuration that cannot be
-- read or lacks keys, a database that cannot be used, and an instance lock
-- that cannot be taken.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  (0, 'Chiavi mancanti nel file di configurazione', 'Keys missing from the configuration file'),
  (0, 'Connessione', 'Connection'),
  (0, 'Il programma risulta in uso su un altro computer.', 'The program appears to be in use on another computer.'),
  (0, 'Processo', 'Process'),
  (0, 'Se il programma non è in uso, cancellare il file di blocco:', 'If the program is not in use, delete the lock file:'),
  (0, 'Il file di blocco non è leggibile.', 'The lock file cannot be read.'),
  (0, 'Il programma è in uso da un altro utente.', 'The program is in use by another user.'),
  (0, 'Il programma che aveva creato il file di blocco non è più in esecuzione.',
      'The program that created the lock file is no longer running.'),
  (0, 'Proprietario', 'Owner'),
  (0, 'Impossibile creare il file di blocco: la cartella del programma deve essere scrivibile.',
      'The lock file cannot be created: the program folder must be writable.'),
  (0, 'Impossibile creare il file di blocco: il disco è pieno.', 'The lock file cannot be created: the disk is full.'),
  (0, 'Il file di blocco continua a cambiare: riavviare il programma fra poco.',
      'The lock file keeps changing: start the program again shortly.'),
  (0, 'Il file di configurazione non è un file regolare:', 'The configuration file is not a regular file:'),
  (0, 'Il file di configurazione è troppo grande (più di 1 MB):', 'The configuration file is too large (over 1 MB):'),
  (0, 'Il file di configurazione non è leggibile:', 'The configuration file cannot be read:'),
  (0, 'Il database non è un file regolare', 'The database is not a regular file'),
  (0, 'Il disco ha risposto con un errore di lettura o scrittura', 'The disk answered with a read or write error'),
  (0, 'Il database non è leggibile', 'The database cannot be read');
