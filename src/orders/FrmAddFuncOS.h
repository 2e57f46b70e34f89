#pragma once
// "ADICIONAR PROFISSIONAL": the professionals who may earn a commission of this kind on this line
// or order and have none yet; the chosen one gets his row (TComissoesOs::Adiciona).
#include "core/Dinheiro.h"

#include <QDialog>
#include <QString>

class TDMPrincipal;
class QListWidget;
class QPushButton;

class TFrmAddFuncOS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(double dSobreValor READ SobreValorReais WRITE DefineSobreValor)
    Q_PROPERTY(double dEspecial MEMBER dEspecial)
public:
    TFrmAddFuncOS(TDMPrincipal& principal, QWidget* pai = nullptr);

    // The base as the opener hands it by name, in reais.
    double SobreValorReais() const { return dSobreValor.Reais(); }
    void DefineSobreValor(double dReais) { dSobreValor = TCentavos::DeReais(dReais); }

    int iCodOS = -1;
    int iCodPK = -1;
    QString sTipo;
    TCentavos dSobreValor;
    double dEspecial = 0;

    QListWidget* LstProfissionais = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QPushButton* BtnFechar = nullptr;

    void BtnAdicionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
