// The driver of a started program (support/StartedProgram.h): loaded into the
// built program through LD_PRELOAD, it plays the steps of the environment
// variable TOVIRA_DRIVER_STEPS on the program's windows as a user does, with
// Qt's key and mouse events, and writes what it sees on the standard output,
// each line beginning with "driver: ". The program knows nothing of it: the
// driver reaches its windows through Qt alone.
//
// Steps, one a line, each on the window in front (the top modal window):
//   window <title>   wait until the window in front has a title beginning so
//   click <caption>  click its button of that caption ("&Calcolo"); the next
//                    step waits until the click's work is done or a window
//                    it opened is in front
//   menu <caption>   choose its menu entry of that caption ("&Setup"), as a
//                    click does
//   type <text>      type the text into its field that has the focus
//   key <key>        press a key there ("Tab", "Return", "Alt+O")
//   grid             tell its result grid, shown columns only:
//                    "columns <caption>|..." and a "row <text>|..." a row
//   close            close it
//   hold             leave message boxes open from now on
//   signal <name>    end the program by that signal (TERM, INT, HUP, KILL), as
//                    a logout, a Ctrl+C in its terminal or a kill does
// A message box that shows is told ("message <text>") and answered with its
// default button; after "hold" it is told ("held <text>") and left open.
// "done" is told as the last step is taken. Line breaks in a told text are
// " / ".

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

void vTell(const QString &line)
{
    QString flat = line;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" / ")).replace(QLatin1Char('\n'), QLatin1String(" / "));
    std::printf("driver: %s\n", flat.toUtf8().constData());
    std::fflush(stdout);
}

QWidget *front()
{
    return QApplication::activeModalWidget();
}

class Driver : public QObject
{
public:
    explicit Driver(QStringList steps) : m_steps(std::move(steps))
    {
        connect(&m_tick, &QTimer::timeout, this, &Driver::vTick);
        m_tick.start(10);
    }

private:
    // One step of the script, or a message box, at each tick. A step acts
    // from a timer of its own, so that a modal loop it opens leaves the
    // ticks running.
    void vTick()
    {
        if (bMessageBox())
            return;
        // The last acting step is still at work in the window in front.
        if (!m_acting.isEmpty() && m_acting.last() && m_acting.last() == front())
            return;
        if (m_next == m_steps.size())
            return;
        const QString step = m_steps[m_next];
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        QWidget *in = front();
        if (verb == u"hold") {
            m_hold = true;
        } else if (verb == u"signal") {
            static const QHash<QString, int> kSignals{
                {QStringLiteral("TERM"), SIGTERM}, {QStringLiteral("INT"), SIGINT},
                {QStringLiteral("HUP"), SIGHUP}, {QStringLiteral("KILL"), SIGKILL}};
            if (kSignals.contains(arg))
                ::kill(::getpid(), kSignals.value(arg)); // the program ends here
            else
                vTell(QStringLiteral("unknown signal ") + arg);
        } else if (verb == u"window") {
            if (!in || !in->windowTitle().startsWith(arg))
                return;
        } else {
            const std::function<void()> act = action(in, verb, arg);
            if (!act)
                return;
            m_acting.append(in);
            QTimer::singleShot(0, this, [this, act] {
                act();
                m_acting.removeLast();
            });
        }
        if (++m_next == m_steps.size())
            vTell(QStringLiteral("done"));
    }

    // What a step does in the window, once it can.
    std::function<void()> action(QWidget *in, const QString &verb, const QString &arg) const
    {
        if (!in)
            return {};
        if (verb == u"click") {
            for (QAbstractButton *b : in->findChildren<QAbstractButton *>())
                if (b->text() == arg && b->isVisible() && b->isEnabled())
                    return [b = QPointer(b)] { QTest::mouseClick(b, Qt::LeftButton); };
            return {};
        }
        if (verb == u"menu") {
            for (QAction *a : in->findChildren<QAction *>())
                if (a->text() == arg && a->isEnabled())
                    return [a = QPointer(a)] { a->trigger(); };
            return {};
        }
        if (verb == u"close")
            return [in = QPointer(in)] { in->close(); };
        if (verb == u"grid")
            return [in] { vTellGrid(in); };
        QWidget *field = in->focusWidget();
        if (!field)
            return {};
        if (verb == u"type")
            return [field = QPointer(field), arg] { QTest::keyClicks(field, arg); };
        if (verb == u"key") {
            const QKeyCombination key = QKeySequence(arg)[0];
            return [field = QPointer(field), key] { QTest::keyClick(field, key.key(), key.keyboardModifiers()); };
        }
        vTell(QStringLiteral("unknown step ") + verb);
        return [] {};
    }

    static void vTellGrid(QWidget *in)
    {
        const QTableView *view = nullptr;
        for (const QTableView *v : in->findChildren<QTableView *>())
            if (v->isVisible())
                view = v;
        if (!view) {
            vTell(QStringLiteral("no grid"));
            return;
        }
        const QAbstractItemModel *m = view->model();
        QStringList captions;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                captions << m->headerData(c, Qt::Horizontal).toString();
        vTell(QStringLiteral("columns ") + captions.join(QLatin1Char('|')));
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                if (!view->isColumnHidden(c))
                    cells << m->index(r, c).data().toString();
            vTell(QStringLiteral("row ") + cells.join(QLatin1Char('|')));
        }
    }

    // Tells an open message box and, unless held, answers it; true while
    // one is open.
    bool bMessageBox()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            if (m_told != box) {
                m_told = box;
                vTell((m_hold ? QStringLiteral("held ") : QStringLiteral("message ")) + box->text());
            }
            if (!m_hold) {
                QAbstractButton *answer = box->defaultButton();
                if (!answer && !box->buttons().isEmpty())
                    answer = box->buttons().first();
                if (answer)
                    answer->click();
            }
            return true;
        }
        return false;
    }

    QStringList m_steps;
    qsizetype m_next = 0;
    bool m_hold = false;
    QList<QPointer<QWidget>> m_acting;
    QPointer<QMessageBox> m_told;
    QTimer m_tick;
};

void vStartDriver()
{
    const QStringList steps = qEnvironmentVariable("TOVIRA_DRIVER_STEPS").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QTimer::singleShot(0, [steps] { new Driver(steps); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(vStartDriver)
