#pragma once
// "SELECIONAR CERTIFICADO DIGITAL": the certificates of this computer's store. The opener shows
// it modally; OK means the main module's certificate fields (sThumb, sEmi, sVenc, sCert,
// sNumSerie) hold the choice. With Ctrl held on "Selecionar" or on the double click the choice
// is for this computer only (Cert.ini) and the dialog stays open; Enter always hands it back.
// The list is read once the window is painted; the store's password is the settings'.
#include "fiscal/config/SelCertificado.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class TFrmSelCertificado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelCertificado(TDMPrincipal& principal, QWidget* parent = nullptr);

    TSelCertificado Selecao;

    QTableWidget* GrdCertificados = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void CarregaCert();
    void BtnSelecionarClick();
    void GrdCertificadosDblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void seleciona(bool bSoEsteComputador);
    void mostraLista();

    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
