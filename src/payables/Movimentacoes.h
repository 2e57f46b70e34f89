#pragma once
// "MOVIMENTAÇÕES" without its widgets: for a period and all accounts or one, the incomes and
// outgoings of the ledger (TAB_CONTAS) with the next occurrence of each repeating entry, the
// transfers (TAB_TRANSF), the grid totals, the "RESUMO PERÍODO" sums and the current and expected
// balances; what opening a row leads to, and settling or reopening an entry from the grid.
//
// Every figure is in cents. The toggles decide by the stored row: an entry or payment another
// station changed since the grid was loaded is told and left alone, and each toggle is one unit
// of work with what follows from it (the supplier part's flag and its payment's state).
#include "context/Janelas.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class TDMPrincipal;

class TMovimentacoes {
public:
    explicit TMovimentacoes(TDMPrincipal& principal) : m_p(principal) {}

    enum class TPagina { Entradas = 0, Saidas = 1, Transferencias = 2 };
    enum class TMostra { EmAberto, Pagos, Ambos };
    enum class TOrdem { Vencimento, Valor, Descricao, Categoria, OrigDest };

    // ---- the filters (their defaults are a new window's) ----
    QDate dataIni, dataFim;
    int iCodBcoCta = 0; // 0 or less: all accounts
    TPagina pagina = TPagina::Entradas;
    TMostra mostraEntradas = TMostra::Ambos, mostraSaidas = TMostra::Ambos;
    bool bReceitas = true, bOutrasEntradas = true;
    bool bFixas = true, bVariaveis = true, bPessoas = true, bTributos = true, bOutrasSaidas = true;
    TOrdem ordem = TOrdem::Vencimento;
    bool bDesc = false;
    QString sOrderAnt = QStringLiteral("VENCIMENTO");

    // The first period: the server's month up to its date.
    void Abre();
    // Month m (1..12) of the year of "De", whole.
    void Mes(int m);
    // One whole calendar month back (-1) or forward (+1) from "De".
    void AvancaMes(int iMeses);
    // A title clicked in an entry grid (its field name); false when the order stays.
    bool OrdenaPor(const QString& sCampo);

    // The grid's load: silent (false) when "Até" is before "De"; the kind boxes' notices (then
    // all boxes of the page ticked again); the rows, grid totals and transfers; the summary when
    // the account or the period changed since it was last computed (or bForcaTotais).
    bool Carrega(bool bAvisa, bool bForcaTotais = false);

    struct TLinha {
        bool bReco = false; // next occurrence of a repeating entry ("RECO"), else a ledger row ("CONTA")
        int iCodTipo = 0, iCodCta = 0, iCodBco = 0;
        QDate vencimento;
        TCentavos valor, valorFace, valorLan;
        QString sTipoCta, sDescricao, sCategoria, sBanco, sTipoOrigDest, sOrigDest, sStatus;
        int iCodPgt = -1, iCodPgtFun = -1, iCodVale = -1, iCodPgtFor = -1, iCodNF = -1, iCodChq = -1, iCodSaldo = -1,
            iCodEmprestFun = -1, iCodTroco = -1, iCodTrocoFatura = -1, iCodRecebSeg = -1;
        QString sNumDoc, sMeioPgt, sHistorico;
        bool Pago() const;
        // 2 overdue, 3 due today, 1 settled, 4 a repeating entry not yet due, -1 none.
        int Icone(const QDate& hoje) const;
    };
    QList<TLinha> Linhas;
    TCentavos totGeral, totPago, totEmAberto;

    struct TTransf {
        int iCodTransf = 0, iCodOrigem = 0, iCodDestino = 0;
        QDate debito, credito;
        TCentavos valor, taxa;
        QString sCodTipo, sTipo, sHistorico, sOrigem, sDestino;
    };
    QList<TTransf> Transferencias;

    // "RESUMO PERÍODO" and "SALDO".
    struct TTotais {
        QString sConta;
        TCentavos real[11], aberto[11]; // by kind code (1..10)
        TCentavos transfEntrada, transfSaida;
        TCentavos entradas, entradasPrev, saidas, saidasPrev;
        TCentavos atual, previsto;
        TCentavos Previsto(int k) const { return real[k] + aberto[k]; }
    };
    TTotais totais;
    void CalcTotais();
    // A gauge's whole number for a sum of reais.
    static int CompensaProgress(double v);
    // The kind's label in a ledger row or a repeating entry's.
    static QString RotuloTipo(int iCodTipo, bool bReco);
    // The account's name (empty when there is none).
    QString NomeBco(int iCodBco);
    // The accounts the account menu offers: code and name, by name.
    QList<QPair<int, QString>> Contas();

    // ---- opening a row ----
    struct TAbertura {
        QString sAviso;  // the notice instead of a window, when not empty
        QString sClasse; // the window to open (empty: nothing)
        QString sTitulo;
        Janelas::Propriedades props;
        bool bSemLancarNovo = false; // "Salvar e Lançar Novo" disabled
    };
    // New entry of the page (right 40, 39 or 103 checked: empty when denied).
    TAbertura Nova(TPagina p);
    TAbertura AbreSaida(int iLinha, bool bDuploClique);
    TAbertura AbreEntrada(int iLinha, bool bDuploClique);
    TAbertura AbreTransf(int iLinha);

    // ---- settling and reopening ----
    // How a slip's manual settlement is opened after a payment was settled.
    std::function<void(int iCodPgt)> abreBaixaManual;
    // "Marcar/Desmarcar PAGO" or the quick-settle double click on row iLinha of the entry page:
    // true when the stored row changed. A repeating entry's row changes nothing.
    bool AlternaPago(int iLinha);

private:
    void carregaLinhas(const QList<int>& tipos);
    void carregaTransf();
    QString avisoDono(const TLinha& l, bool bEntradas) const;
    bool alternaConta(const TLinha& l);
    TDMPrincipal& m_p;
    int m_iCodBcoAnt = -5;
    QDate m_iniAnt = QDate(1999, 1, 1), m_fimAnt = QDate(1999, 1, 1);
};
