#pragma once
// "DIAS DE VENCIMENTO DA CARTEIRA DO CLIENTE": the customer's portfolio due days ticked in a list
// "01" to "30". The opener sets iCodcli and sVenc (the stored CM_DIA_FCH). The work is TDiasVenc's.
#include "customers/DiasVenc.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TFrmDiasVenc : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodcli MEMBER iCodcli)
    Q_PROPERTY(QString sVenc MEMBER sVenc)
public:
    explicit TFrmDiasVenc(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodcli = -1;
    QString sVenc;

    QListWidget* LstDias = nullptr;
    QPushButton* BtnAtualizar = nullptr;

    // The days ticked now, in list order.
    QList<int> DiasMarcados() const;

public slots:
    void BtnAtualizarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TDiasVenc m_dias;
};
