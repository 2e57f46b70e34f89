#pragma once
// "Selecione o Item a ser utilizado": the staged items of one XML code that occurs more than once;
// the one chosen registers or updates the product, the others enter the same product. It can only
// be left by choosing.
#include "ui/DialogoTrancado.h"

class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelItemXML : public TDialogoTrancado {
    Q_OBJECT
public:
    TFrmSelItemXML(TDMPrincipal& principal, const QString& sEstacao, const QString& sCodProd, QWidget* pai = nullptr);

    int iCodItemXMLSel = -1;
    QTableWidget* GrdItens = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void BtnSelecionarClick();

protected:
    void AvisaSaida() override;

private:
    TDMPrincipal& m_p;
    QList<int> m_chaves;
};
