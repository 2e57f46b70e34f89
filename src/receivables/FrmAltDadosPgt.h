#pragma once
// "ALTERAR DADOS DO RECEBIMENTO": the dialog over one payment (iCodPgt) with the panels its
// opener flags (bBomPara, bLembrete, bTarifa, bNumChq, bBancoConta, bObs). "Salvar" writes
// through TAltDadosPgt and closes with OK; a refusal keeps it open as typed.
#include "receivables/AltDadosPgt.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TEditData;

class TFrmAltDadosPgt : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPgt MEMBER iCodPgt)
    Q_PROPERTY(bool bBomPara MEMBER bBomPara)
    Q_PROPERTY(bool bLembrete MEMBER bLembrete)
    Q_PROPERTY(bool bTarifa MEMBER bTarifa)
    Q_PROPERTY(bool bNumChq MEMBER bNumChq)
    Q_PROPERTY(bool bBancoConta MEMBER bBancoConta)
    Q_PROPERTY(bool bObs MEMBER bObs)
public:
    explicit TFrmAltDadosPgt(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodPgt = -1;
    bool bBomPara = false, bLembrete = false, bTarifa = false, bNumChq = false, bBancoConta = false, bObs = false;

    TEditData* DateBomPara = nullptr;
    TEditData* DateLembrete = nullptr;
    QLineEdit* EdtTarifa = nullptr;
    QLineEdit* EdtNumChq = nullptr;
    QComboBox* CmbBancoConta = nullptr;
    QLineEdit* EdtObs = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnSalvarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QList<QWidget*> m_paineis;
    bool m_iniciado = false;
};
