#pragma once
// The insurer receipts control without its widgets (TFrmCtrRecebSeguradora shows it): which
// TAB_RECEB_SEG rows of a registered insurer a filter lists (insurer, status, receipt date), with
// the subtotal of their orders, the total of their CM_TOTAL in cents over exactly the listed rows,
// and the two sub-lists of a receipt: its service orders and its finance entries. Only reads;
// every value is bound.
#include "core/Dinheiro.h"
#include "finance/RecebSeguradora.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

struct TFiltroRecebSeg {
    enum class TSituacao { EmAberto, Quitada, Ambos };
    int iCodSeg = 0; // above 0: that insurer's receipts only
    TSituacao situacao = TSituacao::Ambos;
    bool bSemPeriodo = false;
    QDate dIni, dFim; // receipt dates, both included, unless bSemPeriodo
};

// A service order of a receipt, as its sub-list shows it.
struct TOrdemCtrRecebSeg {
    QString sNumOs;
    QDate entrada;
    TCentavos iValTot;
    QString sVeiculo, sPlaca, sApolice, sSinistro;
    TCentavos iFranquia;
    TCentavos iTotSeg;
};

class TCtrRecebSeguradora {
public:
    explicit TCtrRecebSeguradora(TDMPrincipal& principal) : m_p(principal) {}

    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };
    // The list's columns: CM_COD_RECEB_SEG, CM_DATA, ORDENS and RECEBIMENTOS (the sub-lists'
    // buttons, "+"), CM_STA_TUS, SUBTOTAL, CM_ACR_CMO, CM_DES_CNT, CM_TOTAL, CM_NOM_SEG, CM_COD_SEG;
    // by date.
    static TConsulta Lista(const TFiltroRecebSeg& f);
    QSqlQuery AbreLista(const TFiltroRecebSeg& f);
    TCentavos Total(const TFiltroRecebSeg& f);
    // The insurer's name for the "SEGURADORA" box: "TODOS" for 0.
    QString NomeSeguradora(int iCodSeg);

    QList<TOrdemCtrRecebSeg> Ordens(int iCodReceb);
    // Only the entries with a known kind, description, category and bank account.
    QList<TEntradaRecebSeg> Entradas(int iCodReceb);

private:
    TDMPrincipal& m_p;
};
