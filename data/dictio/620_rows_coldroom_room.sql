-- English of the room definition window, the insulation chooser and the
-- insulation, packaging and product editors: captions and messages.
-- Apostrophes are stored as the acute accent, as the dictionary stores
-- every text.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  -- Buttons of the dialogs ("&Uscita" and "&Ok" come with the shell).
  (6102, '&Nuovo', '&New'),
  -- Room definition window.
  (6110, 'Definizione della cella frigo', 'Cold room definition'),
  (6111, 'Dimensioni', 'Dimensions'),
  (6112, 'Lunghezza', 'Length'),
  (6113, 'Larghezza', 'Width'),
  (6114, 'Altezza', 'Height'),
  (6115, 'Temperatura aria esterna', 'Outside air temperature'),
  (6116, 'Umidita´ aria esterna', 'Outside air humidity'),
  (6117, 'Ubicazione', 'Location'),
  (6118, 'Interna', 'Indoors'),
  (6119, 'Esterna', 'Outdoors'),
  (6120, 'Traffico', 'Door traffic'),
  (6121, 'Scarso', 'Light'),
  (6122, 'Medio', 'Medium'),
  (6123, 'Intenso', 'Heavy'),
  (6125, 'Isolamento', 'Insulation'),
  (6126, 'Isolante', 'Insulating material'),
  (6127, 'Conduttivita´', 'Conductivity'),
  (6128, 'Spessore', 'Thickness'),
  (6129, 'Temp. est.', 'Outside temp.'),
  (6130, 'Parete &A', 'Wall &A'),
  (6131, 'Parete &B', 'Wall &B'),
  (6132, 'Parete &C', 'Wall &C'),
  (6133, 'Parete &D', 'Wall &D'),
  (6134, '&Pavimento', '&Floor'),
  (6135, '&Soffitto', 'C&eiling'),
  (6138, 'Nuovo prodotto', 'New product'),
  (6139, 'Ca&rico ultimo calcolo', '&Load last calculation'),
  (6140, 'Applicazione non compatibile con il prodotto selezionato', 'Application not compatible with the selected product'),
  (6141, 'E´ necessario definire un isolante', 'An insulating material must be defined'),
  (6142, 'Conduttività dell´isolante NON valida', 'Insulation conductivity NOT valid'),
  (6143, 'Spessore isolante > 0', 'Insulation thickness > 0'),
  (6144, 'Temperatura dell´aria Esterna Pareti', 'Outside air temperature of the walls'),
  -- Insulation chooser and the material editors.
  (6150, 'Selezione Isolanti', 'Insulating materials'),
  (6151, 'Definizione di un nuovo Isolante', 'New insulating material'),
  (6153, 'Nuovo imballo', 'New packaging'),
  -- Product editor.
  (6161, 'Punto di congelamento', 'Freezing point'),
  (6162, 'Contenuto acqua in %', 'Water content in %'),
  (6163, 'Calore specifico prima del congelamento', 'Specific heat above freezing'),
  (6164, 'Calore specifico dopo il congelamento', 'Specific heat below freezing'),
  (6165, 'Calore latente di congelamento', 'Latent heat of freezing'),
  (6166, 'Calore di respirazione', 'Respiration heat'),
  (6167, 'obbligatorio', 'required');
