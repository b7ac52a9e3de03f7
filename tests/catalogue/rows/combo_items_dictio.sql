-- The English of the family names the translated combo-list test reads.

DELETE FROM TBDICTIONARY WHERE szItalian IN ('Dry cooler compatti', 'Dry cooler industriali');
INSERT INTO TBDICTIONARY(ID,szItalian,szEnglish) VALUES(5005,'Dry cooler compatti','Compact dry coolers');
INSERT INTO TBDICTIONARY(ID,szItalian,szEnglish) VALUES(5006,'Dry cooler industriali','Industrial dry coolers');
