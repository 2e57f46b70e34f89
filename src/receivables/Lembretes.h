#pragma once
// The work of the four reminder windows: the birthdays of customers and staff with the birthday
// reminder's settings row (TAB_CFG_LMB_ANI), the portfolio customers whose payment day is today,
// and the money due to go out and to come in with their totals. Also what the main window's
// reminder panels ask at the start: whether each reminder has anything today. Only the settings
// row is ever written.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TLembretes {
public:
    explicit TLembretes(TDMPrincipal& principal) : m_p(principal) {}

    // ---- birthdays ----
    // The settings row; iCodCfg -1 when the table holds none (its values then empty).
    struct TConfigAniver {
        int iCodCfg = -1;
        QString sCliIna; // "N" leaves inactive customers out
        QString sFuncio; // "S" lists staff as well
        QString sFunDem; // "N" leaves dismissed staff out
        QString sAviIni; // "S" pops the reminder up at the start
    };
    TConfigAniver LeConfig();
    // Writes the row back (a new one, with a key from its generator, when the table had none) and
    // commits it at once. The values are "S" or "N".
    void GravaConfig(TConfigAniver& cfg);

    struct TAniversariante {
        int iCod = 0;
        QString sNome;
        int iDia = 0, iMes = 0;
        QDate datNas;
        QString sPessoa; // "JURIDICA" or "FISICA"
        QString sTel1, sCel1, sEmail;
        QString sTipo; // "CLIENTE" or "FUNCIONARIO"
        bool Cliente() const { return sTipo.trimmed() == QStringLiteral("CLIENTE"); }
    };
    // Born in that month; with bSoHoje, on today's day and month instead.
    QList<TAniversariante> Aniversariantes(const TConfigAniver& cfg, int iMes, bool bSoHoje, const QDate& hoje);

    // ---- portfolio payment day ----
    struct TCarteira {
        int iCodCli = 0;
        QString sRazao, sFantasia, sTel1, sTel2, sDiaPagto;
        TCentavos saldo; // every "CARTEIRA" sale and service order of the customer, each once
    };
    // The customers above code 1 with a document in the portfolio whose payment days hold today's
    // day as two digits ("05").
    QList<TCarteira> Carteiras(const QDate& hoje);

    // ---- money going out and coming in ----
    struct TConta {
        QDate vencimento, lembrete;
        int iCodTipo = 0;
        QString sTipoCta, sCategoria, sDescricao, sTipoOrigDest, sOrigDest, sStatus;
        TCentavos valor;
        QString sNumDoc;
        int iCodPgt = -1, iCodPgtFun = -1, iCodVale = -1, iCodPgtFor = -1, iCodNF = -1, iCodChq = -1;
        QString sMeioPgt, sHistorico;
    };
    struct TListaContas {
        QList<TConta> contas;
        TCentavos noPrazo;  // "Contas a receber no prazo:": due today or later
        TCentavos vencidas; // "Contas vencidas:": due before today
        TCentavos Geral() const { return noPrazo + vencidas; }
    };
    // With bSoHoje the entries due today, otherwise those whose reminder date is today or before.
    TListaContas Saidas(const QDate& hoje, bool bSoHoje);
    TListaContas Entradas(const QDate& hoje, bool bSoHoje);

    // ---- what the start-up panels ask ----
    bool TemAniversarianteHoje(const QDate& hoje);
    bool TemSaidaHoje(const QDate& hoje);
    bool TemEntradaHoje(const QDate& hoje);
    bool TemCarteiraHoje(const QDate& hoje);

private:
    // The two sums of the totals: values due today or later and before today.
    void somaTotais(TListaContas& lista, const QString& sql, const QVariantList& valores, const QDate& hoje);
    TDMPrincipal& m_p;
};
