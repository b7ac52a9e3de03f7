#pragma once
// The two material editors: a new insulating material with its
// conductivity ("Definizione di un nuovo Isolante", FrmDefIso) and a new
// packaging material with its specific heat ("Nuovo imballo", FrmDefImb).
// "&Ok" appends the material to the catalogue in memory and closes; the
// description keeps the letters as typed.

#include "shell/ShellDialog.h"

struct FieldRow;

namespace coldroom {

class FrmDefMat : public shell::CShellDialog
{
    Q_OBJECT
public:
    enum : int { txDes = 0, txValue = 1, lblUnit = 2 };

    // True when the description and the value can be added.
    bool iOn_Check();
    // The checks, then the new material, and the dialog closes.
    void vOk() override;

protected:
    // The material kind: its unit, the texts of its captions and the
    // catalogue it goes to.
    struct Kind
    {
        const char *name;
        int titlePair;
        const char *caption;
        const char *valueCaption;
        int unit;
        bool trimValue; // the packaging editor trims the value before its check
    };
    FrmDefMat(const Kind &kind, QWidget *parent);

    // The catalogue's refusal of a description (empty when it may be added),
    // and the addition itself.
    virtual QString szChk(QString szDes) const = 0;
    virtual void vAdd(const QString &szDes, double value) const = 0;

private:
    // The value's row: a value of 0 or below is a missing one; once left,
    // the field shows its value in the unit's display form.
    FieldRow valueRow() const;

    Kind m_kind;
};

class FrmDefIso : public FrmDefMat
{
    Q_OBJECT
public:
    explicit FrmDefIso(QWidget *parent = nullptr);

protected:
    QString szChk(QString szDes) const override;
    void vAdd(const QString &szDes, double value) const override;
};

class FrmDefImb : public FrmDefMat
{
    Q_OBJECT
public:
    explicit FrmDefImb(QWidget *parent = nullptr);

protected:
    QString szChk(QString szDes) const override;
    void vAdd(const QString &szDes, double value) const override;
};

} // namespace coldroom
