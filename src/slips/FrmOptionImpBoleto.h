#pragma once
// "BOLETO": the slips of one issue with a "Selecionado" box each (all ticked when shown) and,
// under "COM SELECIONADOS", "Enviar por e-mail", "Salvar em PDF", "Imprimir", "Gerar Remessa"
// (Ctrl+Shift+R, "<Apenas para boletos com registro>") and "Incluir na Remessa Diária". Opened by
// the slip control's "Reimprimir Boleto" for a slip of an issue. Rules: TOptionImpBoleto.
#include "slips/OptionImpBoleto.h"

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmOptionImpBoleto : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QString sCodParc MEMBER sCodParc)
    Q_PROPERTY(QString sEmail MEMBER sEmail)
public:
    explicit TFrmOptionImpBoleto(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCli = -1;
    QString sCodParc, sEmail;
    TOptionImpBoleto Logica;
    QTableView* Grid = nullptr;
    QPushButton *BtnEmail = nullptr, *BtnPDF = nullptr, *BtnImprimir = nullptr, *BtnRemessa = nullptr, *BtnIncluir = nullptr;
    // Paths a test answers for the save dialogs (empty: ask the user).
    QString sCaminhoPDF, sCaminhoRemessa;

    void BtnEmailClick();
    void BtnPDFClick();
    void BtnImprimirClick();
    void BtnRemessaClick();
    void BtnIncluirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leSelecao();
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
    bool m_iniciado = false;
};
