#pragma once
// MyForm, the library's result window ("Ouput Video"): a printable result
// sheet laid out by its layout text (MyForm.txt, built into the library, in
// the print layer's sheet format) and drawn and printed by the print layer's
// sheet renderer; the window's own controls are its buttons, scroll bar,
// frames and text boxes. The sheet filling
// (clCalcComuni::OutputVideo) writes a rating into its labels and shows it
// modally; the window scrolls the sheet, prints it on the printer named by
// CalcComuni.PrtName and lets the user edit the customer and project.
//
// There is one window at a time. The first touch (myForm()) loads it, which
// runs its Load step (customer, project, date, version, scroll position);
// closing it, or its losing the activation, unloads it, and the next touch
// loads a fresh one in its design state. It needs the thread of a widget
// application: touching it elsewhere raises CalcError(errInvalidCall).

#include "platform/print/PrtSheet.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>

#include <map>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace brumo::output {

class MyForm;

// The window's design size, and its height after loading.
inline constexpr int kMyFormWidthTw = 10830;
inline constexpr int kMyFormDesignHeightTw = 8775;
inline constexpr int kMyFormHeightTw = 8415;

// A label of the sheet, by name: its caption and its own visibility. A name
// the sheet does not have reads as an empty, hidden label that ignores
// changes.
class SheetLabel
{
public:
    SheetLabel(MyForm *form, QString name) : m_form(form), m_name(std::move(name)) {}

    QString text() const;
    void setText(const QString &text);
    bool isHidden() const;
    void setVisible(bool visible);

private:
    MyForm *m_form;
    QString m_name;
};

class MyForm : public QDialog
{
    Q_OBJECT

public:
    ~MyForm() override;

    // A control (frame, text box, button, scroll bar) by its name and index
    // in its array (-1: a single control); nullptr when the window has none.
    QWidget *control(const QString &name, int index = -1) const;
    // A label of the sheet by its name and index in its array.
    SheetLabel label(const QString &name, int index = -1);
    SheetLabel lblOutput(int i) { return label(QStringLiteral("lblOutput"), i); }
    SheetLabel lblOutPutB(int i) { return label(QStringLiteral("lblOutPutB"), i); }
    SheetLabel lblVentil(int i) { return label(QStringLiteral("lblVentil"), i); }
    SheetLabel lblVentilB(int i) { return label(QStringLiteral("lblVentilB"), i); }
    SheetLabel lblMatDat(int i) { return label(QStringLiteral("lblMatDat"), i); }
    SheetLabel lblMatDatB(int i) { return label(QStringLiteral("lblMatDatB"), i); }
    SheetLabel lblCampo1(int i) { return label(QStringLiteral("lblCampo1"), i); }
    const PrtSheet &sheet() const { return m_sheet; }
    QWidget *frame(const QString &name) const { return control(name); }
    QLineEdit *txtCustomer() const;
    QLineEdit *txtProject() const;
    QPushButton *Command1(int i) const;
    QScrollBar *VScroll1() const;

    // A control's place in twips, relative to its container.
    QRect geometryTw(const QWidget *w) const;
    void setTopTw(QWidget *w, int top);
    void setHeightTw(QWidget *w, int height);

    // Every label without a border (they have one at design).
    void HideBorderStyle();
    bool labelBorders() const { return m_labelBorders; }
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
    friend class SheetLabel;
    MyForm();
    void build();
    void load();
    void scrollStampa();
    void place(QWidget *w, const QRect &tw);
    QWidget *add(QWidget *w, const QString &name, int index, const QRect &tw);
    // Repaints the page or frame that draws the label.
    void labelChanged(const QString &name);

    PrtSheet m_sheet;
    QWidget *m_page = nullptr;                              // fraStampa
    std::vector<QWidget *> m_frames;                        // by the layout's frame index
    std::map<std::pair<QString, int>, QWidget *> m_byName;
    std::map<const QWidget *, QRect> m_tw;
    QImage m_logo;
    QImage m_icon;
    int m_lastScroll = 0;
    bool m_wasActive = false;
    bool m_unloading = false;
    bool m_labelBorders = true;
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
