-- Dictionary rows of the brine-cooler and dry-cooler results: the notes of
-- their printed sheet and text file, and the message of a dry-cooler search
-- without its largest models.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  (0, 'Pericolo formazione ghiaccio nei tubi', 'Danger of ice forming in the tubes'),
  (0, '*  Temp. aria troppo elevata per i motori', '*  Air temperature too high for the motors'),
  (0, 'Impossibile trova il modello più grande', 'The largest model cannot be found');
