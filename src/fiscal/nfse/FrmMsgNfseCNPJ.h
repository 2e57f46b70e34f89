#pragma once
// The taker CNPJ to look up with the city of São Paulo ("Informe o CNPJ a consultar:"): Enter
// takes it (cleaned of its points, slash and hyphen) when it is a valid CNPJ, Esc cancels. The
// CNPJ is handed back in the property sCNPJNFSE.
#include <QDialog>
#include <QString>

class QLineEdit;
class TDMPrincipal;

class TFrmMsgNfseCNPJ : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sCNPJNFSE MEMBER sCNPJNFSE)
public:
    TFrmMsgNfseCNPJ(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sCNPJNFSE;
    QLineEdit* EdtCNPJ = nullptr;

    // Enter in the edit.
    void Confirma();

private:
    TDMPrincipal& m_p;
};
