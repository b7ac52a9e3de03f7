#pragma once
// Shows the result sheet of the hand-set rating as a caller would, looks at
// it while it is on the screen and closes it with its Exit button.

#include "RatedCoilFixture.h"

#include "coillib/output/MyForm.h"
#include "support/Screenshots.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

class SheetFixture : public RatedCoilFixture
{
protected:
    void TearDown() override
    {
        if (brumo::output::MyForm *f = brumo::output::loadedMyForm())
            f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RatedCoilFixture::TearDown();
    }

    // Runs OutputVideo (or `run`, a call that shows the sheet); `look` sees
    // the window while it is shown modally, then the Exit button closes it
    // (unless `look` closed it already).
    void showSheet(const std::function<void(brumo::output::MyForm &)> &look, const std::function<void()> &run = {})
    {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            brumo::output::MyForm *f = brumo::output::loadedMyForm();
            looked = f && f->isVisible();
            if (f && looked)
                look(*f);
            if (brumo::output::MyForm *still = brumo::output::loadedMyForm())
                still->Command1(1)->click();
        });
        if (run)
            run();
        else
            calc->CalcComuni()->OutputVideo();
        EXPECT_TRUE(looked) << "the sheet was shown";
        EXPECT_EQ(brumo::output::loadedMyForm(), nullptr) << "closing unloads the window";
    }

    static QString text(const brumo::output::SheetLabel &l) { return l.text(); }
    static bool shown(const QWidget *w) { return !w->isHidden(); }
    static bool shown(const brumo::output::SheetLabel &l) { return !l.isHidden(); }
};
