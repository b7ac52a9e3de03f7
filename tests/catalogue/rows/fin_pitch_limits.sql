-- Fin pitches and their lowest temperatures of the pitch-limit test, in place
-- of the shipped rows.

DELETE FROM TabLimTem;
INSERT INTO TabLimTem(flPassAl,flLimTem) VALUES(2.1000000000000000888,10.0);
INSERT INTO TabLimTem(flPassAl,flLimTem) VALUES(4.5,-2.0);
INSERT INTO TabLimTem(flPassAl,flLimTem) VALUES(7.0,-25.0);
INSERT INTO TabLimTem(flPassAl,flLimTem) VALUES(10.0,-35.0);
