#pragma once
// "FLUXO DO CAIXA" of the older account model (TFrmFluxoCxa, opened by Alt+F from the cash flow)
// without its widgets: the rows of the view FLX_CXA, realised ("FLUXO") or forecast
// ("PREVISÃO"), by kind, description, reference, account and period; the period's inflows and
// outflows from the same rows; the account's realised balances before, at the end of the period
// and now; and its print (TFrmDMImpFluxoCxa, layouts ImpFluxoCxaHorizontal / ImpFluxoCxaVertical)
// of the loaded rows with the loaded period.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;
class TDMPrincipal;

class TFluxoCxa {
public:
    explicit TFluxoCxa(TDMPrincipal& principal) : m_p(principal) {}

    enum class TTipo { Todos, Saidas, Entradas };
    struct TFiltro {
        bool bPrevisao = false; // "PREVISÃO": the forecast rows ("PR"); otherwise the realised ("FL")
        TTipo tipo = TTipo::Todos;
        QString sDescricao;    // empty: "Todas"; "PAGAMENTO DE CARTEIRA" lists every one starting so
        QString sReferencia;   // empty: "Todas"
        int iCodBco = -1;      // below 1: every account
        QDate dataIni, dataFim;
        bool bSemPeriodo = false;
        QString sOrdem = QStringLiteral("DATA"); // DATA, DESCR, REFER, FORNC, TIPO, VALOR or BANCO
    };
    struct TLinha {
        QDate data;
        QString sDescricao, sReferencia, sFornecedor, sObs, sBanco;
        TCentavos valor;
        bool bSaida = false;
    };
    struct TCarga {
        TFiltro filtro; // the one loaded
        QList<TLinha> linhas;
        TCentavos entradas, saidas, saldoIni, saldoFim, saldoAtual;
        TCentavos Total() const { return entradas - saidas; }
    };
    // "Carregar Grade".
    TCarga Carrega(const TFiltro& f) const;

    // The lists as they drop down: "Todas" first.
    QStringList Descricoes() const;
    QStringList Referencias() const;
    // "Todas" is code -1; then every account by bank name, offered by its account name.
    QList<QPair<int, QString>> Contas() const;

    // The print of the loaded rows (with their notes under them when bObs), in landscape (with
    // the account) or portrait.
    struct TImpressao {
        bool bHorizontal = true;
        bool bObs = false;
        QString sBanco;
    };
    bool Imprimir(const TCarga& c, const TImpressao& imp, QString& erro, QWidget* pai = nullptr) const;
    bool GerarPDF(const TCarga& c, const TImpressao& imp, const QString& sCaminho, QString& erro) const;

private:
    TDMPrincipal& m_p;
};
