-- Dictionary rows of the print sheets: the preview windows' buttons, the
-- header texts of the print record and the messages of printing.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  (0, '&Stampa', '&Print'),
  (0, 'Utente', 'User'),
  (0, 'Selezione', 'Selection'),
  (0, 'Verifica', 'Rating'),
  (0, 'Riferimento Cliente', 'Customer reference'),
  (0, 'Stampa non riuscita', 'Printing failed'),
  (0, 'Stampante non trovata: il foglio è stato salvato nel file', 'Printer not found: the sheet was saved to the file');
