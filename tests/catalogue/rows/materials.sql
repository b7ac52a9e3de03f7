-- Insulating and packaging materials of the materials tests, in place of the
-- shipped rows.

DELETE FROM TbIso;
DELETE FROM TbImb;
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Poliuretano espanso (PUR)',0.022);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Poliisocianurato (PIR)',0.023);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Polistirene estruso (XPS)',0.034);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Polistirene espanso (EPS)',0.036);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Lana di roccia',0.038);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Lana di vetro',0.035);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Sughero espanso',0.042);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Vetro cellulare',0.045);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Schiuma fenolica',0.021);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Calcestruzzo',1.35);
INSERT INTO TbIso(szDesIso,flCondut) VALUES('Laterizio forato',0.4);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Cartone',1.34,1);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Legno',1.6,2);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Polietilene (PE)',2.3,3);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Polipropilene (PP)',1.92,4);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('PET',1.17,5);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Polistirolo espanso',1.3,6);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Vetro',0.84,7);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Alluminio',0.9,8);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Banda stagnata (acciaio)',0.48,9);
INSERT INTO TbImb(szDesImb,flCondut,iNdxVis) VALUES('Carta',1.34,10);
