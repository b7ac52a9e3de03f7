-- Dictionary rows of the selection windows' shared controls and of the
-- unit-cooler window. Apostrophes are stored as the acute accent.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  -- Shared by the selection windows.
  (0, 'Calcolo', 'Calculation'),
  (0, 'Dati Termici', 'Thermal Data'),
  (0, 'Prodotti', 'Products'),
  (0, 'Refrigerante', 'Refrigerant'),
  (0, 'Scambiatore', 'Heat exchanger'),
  (0, 'Suffissi delle Opzioni Selezionate', 'Suffixes of the selected options'),
  (0, 'Scheda &Tecnica', '&Technical sheet'),
  (0, 'Stampa su &File', 'Print to &file'),
  (0, '?', '?'),
  (0, 'Nessun prodotto rispondente', 'No matching product'),
  (0, 'Stampa', 'Print'),
  (0, 'Impossibile scrivere il file', 'The file cannot be written'),
  (0, 'Il nome indica una cartella, non un file', 'The name is a folder, not a file'),
  (0, 'Il file è usato dal programma e non può essere sostituito', 'The file is used by the program and cannot be replaced'),
  (0, 'Il file esiste già. Sostituirlo?', 'The file already exists. Replace it?'),
  -- Unit-cooler window.
  (0, 'Temperatura cella', 'Room temperature'),
  (0, 'Temperatura evaporazione', 'Evaporating temperature'),
  (0, 'Umidità rel. cella', 'Room humidity'),
  (0, 'Minimo numero di unità in cella', 'Minimum number of units'),
  (0, 'Applicazione', 'Application'),
  (0, 'Opzioni / Specialita´', 'Options / Specials'),
  (0, 'Carrozzeria', 'Casing'),
  (0, 'Alimentazione motoventilatori', 'Fan motor supply'),
  (0, 'Tipo motoventilatori', 'Fan motor type'),
  (0, '&Aggiungi al carrello', '&Add to cart'),
  (0, 'Alta velocita´', 'High speed'),
  (0, 'Bassa velocita´', 'Low speed'),
  (0, 'Dt(T cella - T evaporazione)', 'Dt (room T - evaporating T)'),
  (0, '*  Passo alette non consigliato', '*  Fin spacing not recommended');
