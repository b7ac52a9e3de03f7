// The yardstick of the start-up benchmark: the smallest Qt widgets program
// with a window, a dialog with a label and a button.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Minimal"));
    auto *box = new QVBoxLayout(&dlg);
    box->addWidget(new QLabel(QStringLiteral("A minimal Qt dialog")));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    box->addWidget(ok);
    dlg.exec();
    return 0;
}
