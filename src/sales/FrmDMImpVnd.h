#pragma once
// The report module of a counter sale or sales quote (TFrmDMImpVnd, "Impressão da Venda"): one
// TAB_VND_BAL row with its items, customer and, on request, the payments of its invoice, drawn by
// one of four layouts (the customer's or the walk-in's, each with or without the location
// column), previewed, printed or written as a PDF. Created for one output, its fields set,
// Imprimir or GerarPDF called once.
//
// The rows the report prints are read here with their calculated values (seller, item totals and
// places, payment kinds and states), so that the print options and the tests see the same texts.
// The covers of the old layouts (address, tax numbers, remark) are texts left empty here. The
// shop's header is its header picture, or the company's texts when there is no picture.
#include "context/TiposImpressao.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpVnd {
public:
    explicit TFrmDMImpVnd(TDMPrincipal& principal) : m_p(principal) {}

    int iCodVnd = 0;
    int iNumCopias = 0;
    ImpVnd TipoImpressao = ImpVnd::VendaCli;
    bool bPreview = false;
    bool bImpPgt = false;
    bool bOcultaEnd = false;
    bool bOcultaCNPJ = false;
    bool bObs = false; // hides the remark
    bool bLocalizacao = false;
    bool bOcultacodprod = false;

    // Filled by CarregaDados.
    int iQtdIte = 0;
    double dQtdItens = 0;
    QVariantMap Vnd, Cli;
    QList<QVariantMap> Itens, Pagamentos;
    QString sVendedor;

    // "NovoOrcVendaCliente", "NovoOrcVendaBalcao", with "2" for the location column.
    static QString Layout(ImpVnd tipo, bool bLocalizacao);
    static bool Orcamento(ImpVnd tipo) { return tipo == ImpVnd::OrcamentoCli || tipo == ImpVnd::OrcamentoBalcao; }
    static bool Cliente(ImpVnd tipo) { return tipo == ImpVnd::VendaCli || tipo == ImpVnd::OrcamentoCli; }

    void CarregaDados();
    // The product's place as the report prints it: the free text, or with automatic places the
    // TAB_LOCAL_PROD description; "-" when there is none.
    QString DevolveLocal(int iCodEst);

    // The report loaded with the rows; null with Erro() when the layout could not be read.
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview (bPreview) or this PC's default printer, iNumCopias copies.
    bool Imprimir();
    // The PDF at that path, ".PDF" added when it has no ".pdf" ending and the path's case kept;
    // an existing file is replaced only when the user agrees. True when the file is in place.
    bool GerarPDF(const QString& sCaminho);
    // The path GerarPDF writes for that path.
    static QString CaminhoPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
