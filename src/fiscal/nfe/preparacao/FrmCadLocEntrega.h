#pragma once
// "CADASTRO DE LOCAIS DE ENTREGA" and, over the same form, "CADASTRO DE LOCAIS DE RETIRADA"
// (FrmCadLocRetirada.h): one place, opened by the selection window by class name with
//   iCod     (int)     the place to edit; 0 or less, a new one;
//   sUf      (QString) the state of a new place (empty: none);
//   iCodCli, iCodFor   (delivery only) the party of a new place.
// The window ends with OK once the place is saved. The record and its rules are TLocalNFe.
#include "fiscal/nfe/preparacao/LocaisNFe.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TLigacoesCadastro;

class TFrmCadLocalNFe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCod MEMBER iCod)
    Q_PROPERTY(QString sUf MEMBER sUf)
public:
    TFrmCadLocalNFe(TDMPrincipal& principal, bool bRetirada, QWidget* parent);

    TLocalNFe Local;
    int iCod = -1;
    QString sUf;

    QGroupBox* GrpLocal = nullptr;
    QComboBox* CmbFisJur = nullptr; // "Fisica" / "Juridica"
    QLineEdit* EdtCNPJ = nullptr;
    QLineEdit* EdtCEP = nullptr;
    QPushButton* ImgCEP = nullptr;  // also Enter in the postal code
    QLineEdit* EdtEnd = nullptr;
    QLineEdit* EdtNum = nullptr;
    QLineEdit* EdtCmpl = nullptr;
    QLineEdit* EdtBairro = nullptr;
    QLineEdit* EdtCidade = nullptr;
    QPushButton* ImgMunicipio = nullptr;
    QComboBox* CmbUF = nullptr;
    QPushButton* BtnSalvar = nullptr;  // F7
    QPushButton* BtnFechar = nullptr;

public slots:
    void BtnSalvarClick();
    void ImgCEPClick();
    void ImgMunicipioClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    // The place the opener asked for (a delivery register adds its party).
    virtual bool abreLocal();

private:
    QLineEdit* edit(const char* nome, const char* campo);
    void ajustaMascara();
    void paraTela();

    TDMPrincipal& m_p;
    TLigacoesCadastro* m_lig = nullptr;
    bool m_aberto = false;
};

class TFrmCadLocEntrega : public TFrmCadLocalNFe {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
public:
    explicit TFrmCadLocEntrega(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCli = 0;
    int iCodFor = 0;

protected:
    bool abreLocal() override;
};
