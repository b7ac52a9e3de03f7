// The seven preview sheets on paper compared with recordings kept under
// tests/: every text, line and picture at the same place, in the same font
// and order as when the recordings were made. Some captions are too wide for
// their label, so running on to the right, shrinking and setting on lines
// are recorded too.
#include "StartupFixture.h"

#include "foundation/Globals.h"
#include "platform/print/RecordingSurface.h"
#include "shell/PrtForm.h"
#include "support/RecordedPrintText.h"
#include "support/Recordings.h"

using namespace shell;

using PrtRecording = StartupTest;

TEST_F(PrtRecording, EverySheetPrintsAsRecorded)
{
    setKey("LINGUA", "0");
    ASSERT_TRUE(bStartUp());
    const QString drawing = folder.file(QStringLiteral("Img/TecDef.Jpg"));
    const QString wide = QStringLiteral("Tubi rame - alette alluminio preverniciato, batteria a espansione diretta");
    ScopedPrintRecorder recorder;
    for (PrtKind kind : kaPrtKinds) {
        PrtForm frm(kind);
        const PrtLayout &lay = frm.sheet().layout();
        SCOPED_TRACE(lay.name.toStdString());
        vPrtFormReset(frm);
        for (size_t i = 0; i < lay.labels.size(); ++i) {
            const QString &name = lay.labels[i].name;
            frm.setCaption(name, i % 5 == 0 ? wide : name);
            if (i % 2 == 0 && lay.labels[i].hidden)
                frm.setLabelVisible(name, true);
        }
        frm.setLabelVisible(QStringLiteral("Cus"), false);
        frm.setPicture(QStringLiteral("TechImg"), drawing);
        recorder.clear();
        frm.vPrint();
        ASSERT_EQ(recorder.count(), 1);
        const QString file = QStringLiteral("shell/recorded/%1.txt").arg(lay.name);
        EXPECT_EQ(szCompareRecording(szRecordedPrintText(recorder.last()), file).toStdString(), "");
    }
    gszPrinter.clear();
}
