#pragma once
// "COFIGURAÇÕES - FGMAISS" (TFrmConfigFGMAISS): the one settings row of the FGMAISS cities, made
// with its defaults when the window first opens (counter "00000001", rates 0, ISS not withheld,
// production) and edited directly: access data (the city hall's CNPJ, the user, the password,
// kept encrypted) and the item code and rates, checked as rates (AliquotasNFSe). "Salvar" stores
// and closes with OK; any other close leaves the row as it was. The counter and the homologation flag are not edited here.
#include "fiscal/nfse/comum/AliquotasNFSe.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TEditValor;

namespace FgMaiss {
// The settings row with its defaults when the table has none (another station's row kept).
void CriaConfiguracao(TDMPrincipal& principal);
} // namespace FgMaiss

class TFrmConfigFGMAISS : public QDialog {
    Q_OBJECT
public:
    TFrmConfigFGMAISS(TDMPrincipal& principal, QWidget* pai = nullptr);

    QLineEdit* EdtCnpjPrefeitura = nullptr;
    QLineEdit* EdtUsuario = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QLineEdit* EdtCodItem = nullptr;
    TEditValor *EdtIss = nullptr, *EdtInss = nullptr, *EdtIrrf = nullptr, *EdtCsll = nullptr, *EdtPis = nullptr,
               *EdtCofins = nullptr;
    QComboBox* CbxIssRet = nullptr;
    QPushButton* BtnSalvar = nullptr;

    // Stores what the window shows; false after its notice when a value is refused.
    bool Salva();

public slots:
    void BtnSalvarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    TDMPrincipal& m_p;
    QList<TCaixaAliquotaNFSe> m_aliquotas;
    bool m_bSenhaMudou = false;
};
