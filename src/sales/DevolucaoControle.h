#pragma once
// The returns control list ("CONTROLE DE DEVOLUÇÕES - CLIENTES", TFrmCtrDevProdCli shows it):
// returns with at least one line matching the filters, one row per return, their count and
// total; a return's refunds and lines; the reopening of a return not concluded; the three
// prints. Typed filters are bound values; the total is summed in cents.
#include "core/Dinheiro.h"
#include "context/Janelas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;
class QWidget;

struct TFiltroCtrDev {
    QDate de, ate;
    bool bSemFiltro = false;
    int iCodCliSel = 0;   // applies above 0
    int iCodProdSel = -1; // applies above 0, on product lines
    int iCodSvSel = -1;   // applies above 0 (without a product), on service lines
    QString sDesProd, sCodProd, sDesSv, sCodSv;
};

struct TLinhaCtrDev {
    int iCod = -1;
    QDate data;
    QString sValor; // "#,##0.00"; empty without a total (a deposit reversal's)
    QString sCliente, sTipo;
    int iNumero = -1;
    int iCodCli = -1;
    QString sStatus;
};

class TCtrDevProdCli {
public:
    explicit TCtrDevProdCli(TDMPrincipal& principal) : m_p(principal) {}

    // Opens a window by class name; by default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // The prints, by default in the print preview; a test looks at the module instead.
    std::function<void(class TFrmDMImpDev&)> ImprimeDev;
    std::function<void(class TFrmDMImpCtrDev&)> ImprimeLista;
    std::function<void(class TFrmDMImpRankDev&)> ImprimeRank;
    QWidget* pai = nullptr;

    TFiltroCtrDev Filtro;
    QList<TLinhaCtrDev> Linhas;
    int iQtd = 0;
    TCentavos iTotal;

    // The list and its count and total again. Throws TErroBanco.
    void Filtra();
    // "Pagamentos" and "Itens" of a return, each row its columns.
    QList<QStringList> Pagamentos(int iCodDev);
    QList<QStringList> Itens(int iCodDev);
    // Double click: a return not concluded opens in TFrmDevProdCli; true when it opened.
    bool Reabre(int iLinha);
    // "Imprimir", "Imprimir Rank" ("PROD" or "SV"), "Reimprimir devolução". Throw TErroImpressora.
    void Imprime(const QString& sPeriodo);
    void ImprimeRanking(const QString& sTipoItem, const QString& sPeriodo);
    void Reimprime(int iLinha);

private:
    TDMPrincipal& m_p;
};
