-- Texts of the dictionary, the field checks, the lists filled from a query
-- and the bound grid, with their English translation. Apostrophes are stored as the acute accent.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  (2000, 'Lingua specificata sconosciuta', 'Unknown language specified'),
  (2001, 'Campo obbligatorio', 'Required field'),
  (2005, 'Valore non valido', 'Invalid value'),
  (2006, 'Numero intero richiesto', 'Whole number required'),
  (2002, 'Riga modificata da altri utenti', 'Row changed by other users'),
  (2003, 'saranno caricati i nuovi valori', 'the new values will be loaded'),
  (2004, 'Tutti', 'All');
