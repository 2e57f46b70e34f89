#pragma once
// The payments list of the order window's tab "Recebimentos" without its widgets: the payments
// (TAB_PGT_VND) of the invoice that holds the order (QryPgtFatura; an order in no invoice lists
// the invoice -2, so nothing), each with its kind, date and details as the grid shows them; the
// settled flag "Baixa" ticked or unticked (posting/BaixaPagamento.h), after which the order is read
// again, since its invoice may now be paid or no longer; the note of a payment changed in
// TFrmAltObsCtrPgt; and the order's older receipts window TFrmPgtOs ("&Recebimento", "Pagamento
// Avulso"), opened by class name.
#include "invoicing/PgtFatura.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;
class TOs;
class QWidget;

class TPagamentosOs {
public:
    TPagamentosOs(TDMPrincipal& principal, TOs& os);

    // How another window is opened by class name: its result, -1 when the class is not built.
    // By default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // The same for a window that returns its choice (invalid for none); by default
    // Janelas::AbreEscolhaEsmaecido over `pai`.
    std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)> EscolheJanela;
    QWidget* pai = nullptr;

    // The invoice listed (-2 while the order is in none) and its payments, by key.
    int iCodFatura = -2;
    QList<TPagamentoFatura> Pagamentos;
    // Reads the list again for the order shown.
    void Abre();

    // The grid's computed columns: "tipopgt" (the kind's name), "Detalhes" (card brand, type
    // and authorisation; cheque, slip and voucher numbers with their bank) and "DATA"
    // (CM_DAT_PGT as "DD/MM/YYYY").
    static QString TipoPgt(const QString& sTipo);
    static QString Detalhes(const TPagamentoFatura& p);
    static QString Data(const TPagamentoFatura& p);

    // The check box "Baixa" of a row clicked: the flag asked for (posting/BaixaPagamento.h), then
    // the order and the list read again. True when the flag changed.
    bool AlteraBaixa(int iLinha, bool bBaixa);
    // The picture ImgDifCard: the selected payment's note through TFrmAltObsCtrPgt; on OK the note
    // is stored with its finance entry and the invoice's paid state, and the list read again.
    bool AlteraObservacao(int iLinha);
    // "&Recebimento" and "Pagamento Avulso": TFrmPgtOs on the order (iCodOS), its dates
    // changeable (bAltData) when the user holds the right of screen 97; the order read again.
    bool Recebimento();

    static constexpr int kTelaAlteraData = 97;

private:
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    void releOs();

    TDMPrincipal& m_p;
    TOs& m_os;
};
