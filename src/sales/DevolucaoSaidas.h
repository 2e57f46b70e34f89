#pragma once
// Finding what was sold ("LOCALIZAR SAÍDA DO PRODUTO / SERVIÇO EXECUTADO", TFrmSelSaidaProd
// shows it): the product and service lines of service orders and counter sales that were
// invoiced, sent to the portfolio or paid, narrowed by filters, and the choice of one line's
// document as the origin of a return. Every typed filter is a bound value.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

class TDMPrincipal;

struct TFiltroSaidas {
    int iCodCliSel = -1;  // applies when 1 or more
    int iCodProdSel = -1; // applies when positive
    int iCodSvSel = -1;   // applies when positive
    QString sDesProd, sCodProd, sDesSv, sCodSv;
    QString sNumOs, sNumVnd; // as typed; not an integer is no filter
    bool bSemFiltro = false;
    QDate de, ate;
};

struct TSaidaProd {
    int iCodEst = -1;
    QString sCodigo, sDescricao;
    double dQtd = 0;
    TCentavos iValUnit, iTotal;
    QString sTipo; // "OS" or "VENDA"
    int iNumero = -1;
    QDate data;
    int iCodCli = -1;
    QString sNomeCli;
};

// The origin of a return: its kind ("OS" or "VENDA") and number (CM_NUM_OS or the sale's
// CM_NUM_ORC).
struct TOrigemDevolucao {
    QString sTipo;
    int iNumero = -1;
};
Q_DECLARE_METATYPE(TOrigemDevolucao)

namespace DevolucaoSaidas {
// QrySaidas with the filters (Filtra). Throws TErroBanco.
QList<TSaidaProd> Filtra(TDMPrincipal& principal, const TFiltroSaidas& f);
// The chosen line's document as the origin: refused with its notice (empty) when there is no line
// or its invoice holds only planned receipts (or nothing).
std::optional<TOrigemDevolucao> Seleciona(TDMPrincipal& principal, const TSaidaProd* linha);
} // namespace DevolucaoSaidas
