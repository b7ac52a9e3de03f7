-- Dictionary rows of a Calcolo that fails: results that cannot be written
-- to the catalogue database, ratings the coil library refused, and a
-- verification that finds no model to rate.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  (0, 'Impossibile salvare i risultati del calcolo', 'The results of the calculation cannot be saved'),
  (0, 'Il database è in uso da un altro programma', 'The database is in use by another program'),
  (0, 'Il database è di sola lettura', 'The database is read-only'),
  (0, 'Spazio su disco esaurito', 'The disk is full'),
  (0, 'Il database è danneggiato', 'The database is damaged'),
  (0, 'Calcoli non riusciti', 'Failed ratings'),
  (0, 'Primo errore della libreria', 'First error of the library'),
  (0, 'Nessun modello scelto', 'No model chosen'),
  (0, 'Modello non presente nel catalogo', 'Model not in the catalogue');
