#pragma once
// The prints of customer returns, each a plain report module: the caller sets the fields, loads
// (CarregarInfo / Filtro) and prints (Imprimir: the print preview; GerarPDF: a file).
// - TFrmDMImpDev, one return (ImpDevolucao, or ImpDevolucaoPgt with its refunds): what was given
//   back, the replacement products taken in exchange, the refunds, their totals and the
//   customer's signature line. Its rows are one list grouped by GRUPO (1 returned lines,
//   2 included products, 3 refunds), each group's title and column titles on its rows.
// - TFrmDMImpCtrDev, the returns list (ImpCtrDev, one row per return; ImpCtrDevDetalhada, the
//   matching lines under each return).
// - TFrmDMImpRankDev, the ranking of returned products or services (ImpRankDev).
// Filters are bound values; sums are cents.
#include "reports/DadosRelatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpDev {
public:
    explicit TFrmDMImpDev(TDMPrincipal& principal) : m_p(principal) {}

    int iCodDev = -1;
    int iCodCli = -1;
    bool bComPgt = false;
    int iQtdCop = 1;

    // The texts the layout shows, read by CarregarInfo.
    QString Nome, CPFCNPJ, lblNOME, lblCNPJ, lblNumero, lblTotalDevolvidos, lblTotalIncluidos, lblTotalPagamento, sFantasia;
    QList<QVariantMap> Linhas;

    // Reads the return, its lines, the included products, the customer and (bComPgt) the refunds.
    // Throws TErroBanco.
    void CarregarInfo();
    // "DINHEIRO", "CARTÃO" ... of a refund's kind; empty for an unknown one.
    static QString TipoPgt(const QString& sTipo);
    std::unique_ptr<TRelatorio> Relatorio();
    // Throws TErroImpressora when it cannot be laid out.
    void Imprimir();
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};

class TFrmDMImpCtrDev {
public:
    explicit TFrmDMImpCtrDev(TDMPrincipal& principal) : m_p(principal) {}

    bool bDetalhada = false;
    bool bFiltro = false;
    QDate dateIni, dateFim;
    QString sDataPeriodo, sTotal, sQTD;
    // The control list's own filters: a product's key, description or code matches product
    // lines only, a service's service lines only, as the list on the screen chose its returns.
    int iCodCli = -1;  // applies above 0
    int iCodProd = -1; // applies above 0
    QString sDescProd, sCodProd;
    int iCodSv = -1; // applies above 0
    QString sDescSv, sCodSv;
    int iQtdCop = 1;

    QList<QVariantMap> Linhas;
    // Builds and reads the list from the fields. Throws TErroBanco.
    void Filtro();
    std::unique_ptr<TRelatorio> Relatorio();
    void Imprimir();
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};

class TFrmDMImpRankDev {
public:
    explicit TFrmDMImpRankDev(TDMPrincipal& principal) : m_p(principal) {}

    QString sTipoItem = QStringLiteral("PROD"); // "PROD" or "SV"
    bool bFiltro = false;
    QDate dateIni, dateFim;
    QString sDataPeriodo;
    int iQtdCop = 1;

    QList<QVariantMap> Linhas; // CODEST, CODPROD, TIPOITEM, QTDE, TOTAL, Descricao, TipoProduto
    QString lblTotal;
    void Filtro();
    std::unique_ptr<TRelatorio> Relatorio();
    void Imprimir();
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
