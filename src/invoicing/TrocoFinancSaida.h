#pragma once
// Change given as a financial outflow ("TROCO - FINANCEIRO SAÍDA", TFrmTrocoFinancSaida). The
// outflow is kept in memory while it is edited and written only by "Salvar", so a window closed
// in any other way leaves no row behind. "Salvar" writes, in one unit of work, the paid outflow
// (TAB_CONTAS: kind 10 "OUTRAS SAÍDAS", category "FATURA", description "TROCO", of the invoice's
// customer), its change row (TAB_TROCO_FATURA "FINANCEIRO SAÍDA") and the outflow's link back to
// it (CM_COD_TROCO_FATURA): all three or none. The amount is not limited to the change still to
// define.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

class TTrocoFinancSaida {
public:
    explicit TTrocoFinancSaida(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    int iCodFatura = -1;
    int iCodCli = -1;
    TCentavos dValor; // the change still to define: the starting value

    // The outflow being edited.
    QDate dataLanc;       // "Pago em:" (CM_DAT_LANC, also its due date)
    TCentavos iValor;     // "Valor:"
    int iCodMeioPgt = -1; // "Meio de Pagamento:" (-1 none chosen)
    int iCodBco = -1;     // "Banco/Conta debitado:"
    QString sNumDoc;      // "Número do Doc.:"
    QString sHistorico;

    // The means the list offers, code and name.
    static const QList<QPair<int, QString>>& Meios();
    // Every bank and cash account by name: code and CM_NOME_CTA.
    QList<QPair<int, QString>> Contas();

    // The edit as the window opens: the server's date and the starting value.
    void Novo();

    enum class TSalva { Gravou, FocaValor, FocaConta };
    // "Salvar": "O valor deve ser maior que zero." or "Necessário definir o BANCO/CONTA a ser
    // debitado." refuse it; otherwise the three rows. iCodTroco and iCodConta then name them.
    // Throws TErroBanco; nothing is left then.
    TSalva Salva();
    int iCodTroco = -1;
    int iCodConta = -1;
    // "Cancelar": "Deseja cancelar o lançamento?"; true for Yes (the edit is dropped).
    bool Cancela();

private:
    TDMPrincipal& m_p;
};

namespace TrocoFinancSaida {
// A paid change outflow of an invoice in TAB_CONTAS (account type 10, category "FATURA",
// description "TROCO", found or made), inside the caller's unit of work; `extras` adds or
// replaces columns (the account, the means, the links). Its key; throws TErroBanco.
int InsereSaida(TDMPrincipal& principal, TCentavos iCentavos, const QDate& data, int iCodCli, const QVariantMap& extras);
// The same paid outflow of a customer under another account kind, category and description
// (found or made), as the refunds of customer returns book theirs.
int InsereSaidaPaga(TDMPrincipal& principal, TCentavos iCentavos, const QDate& data, int iCodCli, int iCodTipCta,
                    const QString& sCategoria, const QString& sDescricao, const QVariantMap& extras);
} // namespace TrocoFinancSaida
