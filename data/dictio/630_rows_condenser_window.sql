-- Dictionary rows of the condenser selection window, its results and its
-- printed sheet. Apostrophes are stored as the acute accent.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  (0, 'Selezione del condensatore', 'Condenser selection'),
  (0, 'Selezione da capacita´ frigorifera', 'Selection from refrigerating capacity'),
  (0, 'Selezione da capacita´ del condensatore', 'Selection from condenser capacity'),
  (0, 'Capacità frigorifera', 'Refrigerating capacity'),
  (0, 'Temperatura di evaporazione', 'Evaporating temperature'),
  (0, 'Capacità del condensatore', 'Condenser capacity'),
  (0, 'Temperatura di condensazione', 'Condensing temperature'),
  (0, 'Compressore', 'Compressor'),
  (0, '(Semi)ermetico', '(Semi-)hermetic'),
  (0, 'Aperto', 'Open'),
  (0, '&?', '&?'),
  (0, 'Refrigerante NON trovato', 'Refrigerant NOT found'),
  (0, 'Condizioni fuori dal campo di calcolo', 'Conditions outside the calculation range');
