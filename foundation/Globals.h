#pragma once
// Settings globals of the program: the user settings read from the
// configuration file at start-up, the program information, the decimal
// separator in use and the shared SQL text buffer. The start-up fills them;
// the settings window changes the user settings and saves them back
// (CConfig::vSaveUsrCfg writes these values).

#include <QString>

#include <cstdint>

// Program information.
inline const QString kProgName = QStringLiteral("Tovira32");
inline const QString kVersion = QStringLiteral("V3R5M1");
inline constexpr std::int16_t kFeatMask = 3;

// Feature-mask bits of giFeatMask.
inline constexpr std::int16_t ftFreeCalc = 1; // free-calculation application
inline constexpr std::int16_t ftCell = 2;     // cold-room button of the main window
inline constexpr std::int16_t ftOutCat = 4;   // out-of-catalogue calculation

// User settings, one per configuration key.
extern QString gszSocieta;    // "SOCIETA"
extern QString gszIndirizzo;  // "INDIRIZZO"
extern QString gszCap;        // "CAP"
extern QString gszCitta;      // "CITTA"
extern QString gszNazione;    // "NAZIONE"
extern QString gszReferente;  // "REFERENTE"
extern QString gszEMail;      // "E-MAIL"
extern QString gszTelefono;   // "TELEFONO"
extern QString gszFax;        // "FAX"
extern std::int16_t giLang;    // "LINGUA": language index, 0 Italian
extern std::int16_t giUnitSys; // "SISTEMA METRICO": 0 metric, any other value imperial
extern QString gszReportDir;  // "REPORTDIR": only saved back
extern QString gszPrinter;    // "DEFAULT PRINTER": device name of the printer
extern QString gszDecSepCfg;  // "SEPARATORE DECIMALE": empty means first run
extern std::int16_t giIsoDef;  // "ISOLANTE DI DEFAULT"
extern QString gszBigDryCo;   // "BIGGESTDRYCOOLER"
extern QString gszBigBrine;   // "BIGGESTBRINECOOLER"

// Program information and derived values.
extern QString gszProgName;        // "Tovira32"
extern QString gszVersion;         // "V3R5M1"
extern std::int16_t giFeatMask;    // feature mask (3)
extern std::int16_t giDefIsoThick; // default insulation thickness, mm (shown in the unit in force: 3.937 in)

// Separators in use: the regional settings, else the configured symbol.
extern QString gszDecSep;
extern QString gszThouSep;

// The shared text buffer of SQL statements.
extern QString gszSql;

// Names of the product types by the base-2 logarithm of their code
// (0 unit cooler ... 4 cold room), translated at start-up.
inline constexpr int kTypeNameCount = 10;
extern QString gaszTypeName[kTypeNameCount];
