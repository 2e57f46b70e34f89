#pragma once
// The supplier controls without their widgets: the payments control ("CONTROLE DE PAGAMENTOS AO
// FORNECEDOR"), the purchases control ("CONTROLE DE COMPRAS NOS FORNECEDORES") and the credits
// control ("CONTROLE DE CRÉDITOS COM FORNECEDORES") with the creation of a credit. Each Filtra
// reads the list and its totals with the same conditions, so a total always equals its rows;
// the few writes (an entry's status, a credit made or deleted) are one unit of work each and
// take their row only from the state they expect.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

// What the three lists share: the supplier (0 for all) and the period.
struct TFiltroFornec {
    int iCodFor = 0;
    bool bSemPeriodo = false;
    QDate de, ate;
};

class TCtrPgtFornec {
public:
    explicit TCtrPgtFornec(TDMPrincipal& principal) : m_p(principal) {}

    enum class TSituacao { Faturada, Quitada, Ambos };
    TFiltroFornec filtro;
    TSituacao situacao = TSituacao::Ambos;

    struct TLinha {
        int iCodPgt = -1;
        QDate data;
        int iCodFor = -1;
        QString sStatus, sFornecedor;
        TCentavos total, lancado, saldo;
    };
    QList<TLinha> Linhas;
    TCentavos total; // "TOTAL SELECIONADO"

    void Filtra();

private:
    TDMPrincipal& m_p;
};

class TCtrComprasFornec {
public:
    explicit TCtrComprasFornec(TDMPrincipal& principal) : m_p(principal) {}

    TFiltroFornec filtro;
    bool bTodas = false, bEmAberto = true, bQuitadas = true, bFaturadas = true, bContas = false;
    QString sNumero;
    enum class TOrdem { Nenhuma, Numero, Data, Total, Fornecedor };
    TOrdem ordem = TOrdem::Nenhuma;

    struct TLinha {
        int iCodNF = -1;
        QString sStatus, sNr;
        QDate data;
        TCentavos produtos, st, frete, seguro, outros, desconto, geral;
        QString sFornecedor;
    };
    QList<TLinha> Linhas;
    TCentavos grade, creditos, pendente, aPagar;

    // The boxes made consistent ("Todas" follows the four statuses; none ticked is told and all
    // are ticked), then the list and the four totals.
    void Filtra();
    // "Pagar marcadas": the key list of the marked entries "EM ABERTO" ("12;15;"), the notices
    // of the Part told; empty when nothing is to be paid.
    QString ListaAPagar(const QList<int>& linhas);
    // The payment a paid entry is in (its first link), -1 when none or when it is not paid.
    int PagamentoDaLinha(int iLinha) const;
    // "Alterar situação para": "CONTA A PAGAR" from "EM ABERTO" and back; refused (told) from
    // another status, and back to "EM ABERTO" while payables of the older ledger or expenses of
    // its own carry it. True when changed.
    bool AlteraSituacao(int iLinha, bool bContaAPagar);

private:
    TDMPrincipal& m_p;
};

class TCtrCredFornec {
public:
    explicit TCtrCredFornec(TDMPrincipal& principal) : m_p(principal) {}

    TFiltroFornec filtro;
    bool bPorUso = false; // "Com base em:" "Utilizado" instead of "Criado"
    enum class TSituacao { Disponivel, Utilizado, Ambos };
    TSituacao situacao = TSituacao::Ambos;

    struct TLinha {
        int iCodCred = -1;
        QDate criado, utilizado;
        QString sFornecedor, sStatus, sObs;
        TCentavos valor;
    };
    QList<TLinha> Linhas;
    TCentavos total;

    void Filtra();
    // "Apagar selecionado": right 185, a used credit refused, the question; true when deleted.
    // Taken only while "DISPONÍVEL", so a credit a payment just used stays.
    bool Apaga(int iLinha);

    // "Criar" of TFrmCriaCredFornec: the checks, then the credit "DISPONÍVEL"; its key, or -1
    // (told) when a check failed.
    static int CriaCredito(TDMPrincipal& principal, int iCodFor, const QString& sValor, const QString& sObs);

private:
    TDMPrincipal& m_p;
};
