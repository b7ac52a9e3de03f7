// Every brine-cooler and dry-cooler model of the sample catalogue lies inside
// the limits of its fin geometry, in every fin material its exchanger
// options offer, at its catalogue length, rows, tubes and fin pitch.
#include "coillib/LibraryFixture.h"
#include "coillib/engine/InputChecks.h"
#include "coillib/engine/LimitsCheck.h"

#include <QSqlQuery>

#include <map>

using namespace brumo;
using namespace brumo::engine;

using CatalogueLimits = LibraryFixture;

TEST_F(CatalogueLimits, EveryWaterModelPassesTheLimitsOfItsGeometry)
{
    int checked = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue-limits"));
        db.setDatabaseName(folder.file(QStringLiteral("Tovira.db")));
        ASSERT_TRUE(db.open());

        // The fin material (flCo1) of each exchanger option bit.
        std::map<int, int> materialOfBit;
        QSqlQuery options(db);
        ASSERT_TRUE(options.exec(QStringLiteral("SELECT iBitP, flCo1 FROM TbOpz WHERE iOpzT = 1")));
        while (options.next())
            materialOfBit[options.value(0).toInt()] = options.value(1).toInt();

        RefPtr<Calcoli> c = Calcoli::create();
        c->set_TypeErrorOutput(1);
        auto b = c->Batt();
        b->set_TipoBatt("W");
        b->set_Flag1(1);     // tubes per row given, as the selections rate
        b->set_NrReTus(0);

        for (const char *sql : {"SELECT i.szCod, i.iGeomCod, i.iNumTubi, i.iNumRang, i.flLenPac, i.flPasAle, "
                                "i.iFlgScam | g.iFlgScam FROM ColdItem i JOIN TbGam g ON g.iFami = i.iFami "
                                "AND g.iGamm = i.iGamm WHERE (i.iItmType / 8) % 2 = 1",
                                "SELECT i.szCod, i.iGeomCod, i.iNumTubi, i.iNumRang, i.flLenPac, i.flPasAle, "
                                "i.iFlgScam | g.iFlgScam FROM Hot_Item i JOIN TbGam g ON g.iFami = i.iFami "
                                "AND g.iGamm = i.iGamm WHERE (i.iItmType / 4) % 2 = 1"}) {
            QSqlQuery models(db);
            ASSERT_TRUE(models.exec(QString::fromLatin1(sql)));
            while (models.next()) {
                const std::string model = models.value(0).toString().toStdString();
                const std::string key = models.value(1).toString().toStdString();
                c->Aletta()->set_Nome("");
                ASSERT_EQ(c->Aletta()->CaricaGeometria(padKey(key), "W", false), 0) << model;
                b->set_Ntubi(models.value(2).toDouble());
                b->set_nr(models.value(3).toDouble());
                b->set_Lpacco(models.value(4).toDouble());
                b->set_pa(models.value(5).toDouble());
                const int mask = models.value(6).toInt();
                for (const auto &[bit, typAll] : materialOfBit) {
                    if (!((mask >> bit) & 1))
                        continue;
                    const auto material = inputs::finMaterial(typAll);
                    ASSERT_TRUE(material) << model << " option " << bit;
                    c->Aletta()->set_Matale(material->letter);
                    messages.clear();
                    EXPECT_EQ(ControlloLimiti(*c), 0)
                        << model << " in " << material->letter << ": " << (messages.empty() ? "" : messages[0].text);
                    ++checked;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("catalogue-limits"));
    EXPECT_GT(checked, 0);
}
