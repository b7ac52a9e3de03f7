-- Sample catalogue: options, water and glycol fluids.
-- Written by scripts/catalogue_rows.py; see data/README.md for the sources.

INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (1, 0, 1, 'Tubi rame - alette alluminio', '', '', 0, 1, 1);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (1, 1, 2, 'Tubi rame - alette alluminio preverniciato', '', 'AP', 0, 0.98, 3);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (1, 2, 3, 'Tubi rame - alette rame', '', 'CU', 0, 1.03, 2);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (1, 3, 4, 'Tubi rame - alette alluminio idrofilico', '', 'AI', 0, 1, 4);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (1, 4, 5, 'Tubi inox - alette alluminio', 'Versione inox fornibile solo su richiesta', 'SS', 1, 0.9, 1);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (2, 0, 1, 'Lamiera zincata preverniciata bianca', '', '', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (2, 1, 2, 'Alluminio naturale', '', 'AL', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (2, 2, 3, 'Acciaio inox AISI 304', '', 'X', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (2, 3, 4, 'Acciaio inox AISI 316', 'Carrozzeria AISI 316 fornibile solo su richiesta', 'X6', 1, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (3, 0, 1, '400V / 3ph / 50Hz', '', '', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (3, 1, 2, '230V / 1ph / 50Hz', '', '', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (3, 2, 3, '230V / 1ph / 60Hz', '', 'M6', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (3, 3, 4, '460V / 3ph / 60Hz', '', 'T6', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (4, 0, 1, 'Ventilatori AC standard', '', '', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (4, 1, 2, 'Ventilatori elettronici EC', '', 'EC', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (4, 2, 3, 'Ventilatori AC con protezione termica esterna', '', 'TK', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (4, 3, 4, 'Ventilatori antideflagranti ATEX', 'Versione ATEX fornibile solo su richiesta', 'EX', 1, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (4, 4, 5, 'Ventilatori con regolatore di giri', '', 'XJ', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (5, 0, 1, 'Sbrinamento ad aria', '', '', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (5, 1, 2, 'Sbrinamento elettrico', '', 'ED', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (5, 2, 3, 'Sbrinamento ad acqua', '', 'WD', 0, 1, 0);
INSERT INTO TbOpz (iOpzT, iBitP, iNdxV, szDes, szMsg, szSfx, iStop, flCo0, flCo1) VALUES (5, 3, 4, 'Sbrinamento a gas caldo', '', 'HG', 0, 1, 0);

INSERT INTO HdrRefH2o (iCodi, iNdxV, szDes) VALUES (1, 1, 'Acqua');
INSERT INTO HdrRefH2o (iCodi, iNdxV, szDes) VALUES (2, 2, 'Glicole etilenico');
INSERT INTO HdrRefH2o (iCodi, iNdxV, szDes) VALUES (3, 3, 'Glicole propilenico');
INSERT INTO HdrRefH2o (iCodi, iNdxV, szDes) VALUES (99, 4, 'Fluido utente');

INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (1, 1, 'Acqua', 1, 0, 0, 2);
INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (2, 1, 'Glicole etilenico 20%', 2, 20, -7.9, -3);
INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (2, 2, 'Glicole etilenico 30%', 3, 30, -14.1, -9);
INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (2, 3, 'Glicole etilenico 40%', 4, 40, -22.3, -17);
INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (3, 1, 'Glicole propilenico 20%', 5, 20, -7.1, -2);
INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (3, 2, 'Glicole propilenico 30%', 6, 30, -12.7, -8);
INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (3, 3, 'Glicole propilenico 40%', 7, 40, -21.1, -16);
INSERT INTO BdyRefH2o (iCodi, iNdxV, szDes, flF0, flF1, flF2, flF3) VALUES (99, 1, 'Fluido definito dall´utente', -1, 0, 0, 0);
