#pragma once
// MyForm, the library's result window ("Ouput Video"): a printable result
// sheet built from its layout table (MyFormLayout.h). The sheet filling
// (clCalcComuni::OutputVideo) writes a rating into its labels and shows it
// modally; the window scrolls the sheet, prints it on the printer named by
// CalcComuni.PrtName and lets the user edit the customer and project.
//
// There is one window at a time. The first touch (myForm()) loads it, which
// runs its Load step (customer, project, date, version, scroll position);
// closing it, or its losing the activation, unloads it, and the next touch
// loads a fresh one in its design state. It needs the thread of a widget
// application: touching it elsewhere raises CalcError(errInvalidCall).

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>

#include <map>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace brumo::output {

struct CtlDef;

class MyForm : public QDialog
{
    Q_OBJECT

public:
    ~MyForm() override;

    // A control by its name and index in its array (-1: a single control);
    // nullptr when the window has none.
    QWidget *control(const QString &name, int index = -1) const;
    QLabel *label(const QString &name, int index = -1) const;
    QLabel *lblOutput(int i) const { return label(QStringLiteral("lblOutput"), i); }
    QLabel *lblOutPutB(int i) const { return label(QStringLiteral("lblOutPutB"), i); }
    QLabel *lblVentil(int i) const { return label(QStringLiteral("lblVentil"), i); }
    QLabel *lblVentilB(int i) const { return label(QStringLiteral("lblVentilB"), i); }
    QLabel *lblMatDat(int i) const { return label(QStringLiteral("lblMatDat"), i); }
    QLabel *lblMatDatB(int i) const { return label(QStringLiteral("lblMatDatB"), i); }
    QLabel *lblCampo1(int i) const { return label(QStringLiteral("lblCampo1"), i); }
    QWidget *frame(const QString &name) const { return control(name); }
    QLineEdit *txtCustomer() const;
    QLineEdit *txtProject() const;
    QPushButton *Command1(int i) const;
    QScrollBar *VScroll1() const;

    // A control's place in twips, relative to its container.
    QRect geometryTw(const QWidget *w) const;
    void setTopTw(QWidget *w, int top);
    void setHeightTw(QWidget *w, int height);

    // Every label without a border.
    void HideBorderStyle();
    // The "Print Form" button: the sheet, unscrolled, on the printer.
    void printSheet();
    // Shows the window modally; returns when it has been closed.
    void showModal();
    // Closes the window and lets it go; the next touch loads a new one.
    void unload();

    // The maker's logo and the working icon's picture, stored with the window.
    const QImage &logo() const { return m_logo; }
    const QImage &iconPicture() const { return m_icon; }

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void reject() override;

private:
    friend MyForm &myForm();
    MyForm();
    void build();
    void load();
    void scrollStampa();
    void place(QWidget *w, const QRect &tw);

    struct Control
    {
        const CtlDef *def;
        QWidget *widget;
        QWidget *container;
    };
    std::vector<Control> m_controls;                       // in the window's control order
    std::map<std::pair<QString, int>, QWidget *> m_byName;
    std::map<const QWidget *, QRect> m_tw;
    QImage m_logo;
    QImage m_icon;
    int m_lastScroll = 0;
    bool m_wasActive = false;
    bool m_unloading = false;
};

// The window, loaded first when it is not.
MyForm &myForm();
// The loaded window, nullptr when none is.
MyForm *loadedMyForm();

// The library's version as the sheet shows it ("V3R5M1").
QString libraryVersionText();
// The maker's name on the sheet.
QString makerName();

} // namespace brumo::output
