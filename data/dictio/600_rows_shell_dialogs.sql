-- Dictionary rows of the shell's dialogs: customer, output file, shift
-- duration, user fluid, help, settings, first run and about box.
INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES
  -- Buttons; those of the message boxes, a question's answers with their
  -- access keys.
  (0, '&Ok', '&Ok'),
  (0, '&Sì', '&Yes'),
  (0, '&No', '&No'),
  (0, 'OK', 'OK'),
  (0, 'Annulla', 'Cancel'),
  -- Customer and output-file dialogs.
  (0, 'Cliente', 'Customer'),
  (0, 'Note', 'Notes'),
  (0, 'Definizione Nome File di Stampa', 'Output file name'),
  -- Shift-duration dialog.
  (0, 'Definizione durata del turno', 'Shift duration'),
  (0, 'Raffreddamento', 'Cooling'),
  (0, 'Sottoraffreddamento', 'Sub-cooling'),
  (0, 'Tempo minimo stimato', 'Estimated minimum time'),
  -- User-fluid dialog.
  (0, 'Inserimento refrigerante', 'User fluid'),
  (0, 'Categoria :', 'Category :'),
  (0, 'Descrizione', 'Description'),
  (0, 'Densità', 'Density'),
  (0, 'Calore specifico', 'Specific heat'),
  (0, 'Conduttività', 'Conductivity'),
  (0, 'Viscosità', 'Viscosity'),
  -- Help window.
  (0, 'Visualizzazione Scheda Tecnica', 'Technical sheet'),
  (0, 'Spiacente Help indisponibile', 'Sorry, help not available'),
  -- Settings and first-run forms.
  (0, 'Setup Applicazione', 'Application setup'),
  (0, 'Società', 'Company'),
  (0, 'Indirizzo', 'Address'),
  (0, 'Cap', 'Post code'),
  (0, 'Città', 'Town'),
  (0, 'Paese', 'Country'),
  (0, 'Persona di Riferimento', 'Contact person'),
  (0, 'Indirizzo E-Mail', 'E-mail address'),
  (0, 'Telefono', 'Telephone'),
  (0, 'Fax', 'Fax'),
  (0, 'Sistema Metrico', 'Unit system'),
  (0, 'Lingua', 'Language'),
  (0, 'Stampante Preferita', 'Preferred printer'),
  (0, 'Simbolo decimale', 'Decimal symbol'),
  (0, 'Metrico / Decimale', 'Metric / Decimal'),
  (0, 'Anglosassone', 'Imperial'),
  (0, 'Affinchè le modifiche abbiano effetto é necessario uscire da programma',
      'The changes take effect when the program is started again'),
  (0, 'Impossibile salvare la configurazione', 'The configuration could not be saved'),
  (0, 'Il disco è pieno.', 'The disk is full.'),
  (0, 'Il disco è di sola lettura.', 'The disk is read-only.'),
  (0, 'La cartella o il file non possono essere scritti.', 'The folder or the file may not be written.'),
  -- About box.
  (0, 'Informazioni su...', 'About...'),
  (0, 'Informazioni', 'About'),
  (0, 'Version:', 'Version:'),
  (0, 'Released:', 'Released:'),
  (0, 'November 2005', 'November 2005'),
  (0, 'Running on:', 'Running on:'),
  (0, '&SysInfo', '&SysInfo');
