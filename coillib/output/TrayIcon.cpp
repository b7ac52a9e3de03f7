#include "coillib/output/TrayIcon.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/clCalcComuni.h"
#include "coillib/output/MyForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTime>

#include <mutex>

namespace brumo::output {

namespace {

bool onWidgetThread()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

// The system tray, through one QSystemTrayIcon owned by the application.
class SystemTrayArea : public TrayArea
{
public:
    bool available() override { return onWidgetThread() && QSystemTrayIcon::isSystemTrayAvailable(); }

    bool add(const TrayIconRecord &record, const QImage &picture) override
    {
        if (!available())
            return false;
        if (!m_icon)
            m_icon = new QSystemTrayIcon(QCoreApplication::instance());
        m_icon->setIcon(QIcon(QPixmap::fromImage(picture)));
        m_icon->setToolTip(QString::fromStdString(record.tip));
        m_icon->show();
        return m_icon->isVisible();
    }

    void remove(const TrayIconRecord &) override
    {
        if (m_icon && onWidgetThread())
            m_icon->hide();
    }

private:
    QPointer<QSystemTrayIcon> m_icon;
};

struct Settings
{
    std::mutex mutex;
    std::shared_ptr<TrayArea> system = std::make_shared<SystemTrayArea>();
    std::shared_ptr<TrayArea> installed;
    TimeOfDay clock;
};

// Kept for the whole process: a Calcoli released at its end still removes
// its icon through it.
Settings &settings()
{
    static Settings *s = new Settings;
    return *s;
}

std::shared_ptr<TrayArea> area()
{
    Settings &s = settings();
    std::lock_guard lock(s.mutex);
    return s.installed ? s.installed : s.system;
}

int32_t timeOfDay()
{
    TimeOfDay clock;
    {
        Settings &s = settings();
        std::lock_guard lock(s.mutex);
        clock = s.clock;
    }
    if (clock)
        return clock();
    const QTime t = QTime::currentTime();
    return t.hour() * 10000 + t.minute() * 100 + t.second();
}

// Lets the caller's window events run until the clock shows another second
// (the last second of a day goes on to 000000) or a second has gone by.
void waitForNextSecond()
{
    const int32_t start = timeOfDay();
    QElapsedTimer elapsed;
    elapsed.start();
    while (timeOfDay() == start && elapsed.elapsed() < kTrayWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void removeIcon(TrayIconRecord &record)
{
    area()->remove(record);
    record.added = false;
}

const bool registered = (setTrayIconRemover(&removeIcon), true);

} // namespace

std::shared_ptr<TrayArea> setTrayArea(std::shared_ptr<TrayArea> a)
{
    Settings &s = settings();
    std::lock_guard lock(s.mutex);
    std::swap(s.installed, a);
    return a;
}

TimeOfDay setTimeOfDay(TimeOfDay clock)
{
    Settings &s = settings();
    std::lock_guard lock(s.mutex);
    std::swap(s.clock, clock);
    return clock;
}

} // namespace brumo::output

namespace brumo {

void clCalcComuni::CaricaLogo(uint8_t Cippo)
{
    using namespace output;
    if (current().Lambri() == 1)
        return;
    TrayIconRecord &record = globals().IconaTray;
    const std::shared_ptr<TrayArea> tray = area();
    if (Cippo == 0) {
        removeIcon(record);
        return;
    }
    if (Cippo != 1 || !tray->available())
        return;
    // The icon's picture is the window's: touching it loads the window.
    const QImage picture = myForm().iconPicture();
    record.id = 0;
    record.tip = kTrayTip;
    record.added = false;
    for (int attempt = 0; attempt < kTrayAddAttempts && !record.added; ++attempt) {
        ++record.id;
        record.added = tray->add(record, picture);
    }
    if (record.added)
        waitForNextSecond();
}

} // namespace brumo
