#pragma once
// The report module of a service order or budget (TFrmDMImpOS): one TAB_CAD_OS row turned into
// the full-page, economy, internal, reduced or insurer report, previewed or written as a PDF.
// Created for one output, its fields set, Imprimir or GerarPDF called once.
//
// The rows the report prints are read here with their calculated values (line discounts,
// product location, services column, payment lines), so that the print options, the e-mail and
// the tests all see the same numbers. The order's air-conditioning data, when it has a row, take
// the place of the remarks; with bComFotos the full-page and economy copies end with the photo
// page, which the insurer's copy always has (without photos unless asked for).
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class TDMPrincipal;
class TRelatorio;

// relatos: the kinds come from the shared list, which the order reports include beside this one.
#include "context/TiposImpressao.h"

class TFrmDMImpOS {
public:
    explicit TFrmDMImpOS(TDMPrincipal& principal) : m_p(principal) {}

    int iCodOS = -1;
    ImpOS TipoImpressao = ImpOS::OSInteira;
    bool bOrc = false;
    bool bOrcAvulso = false;
    bool bImpPgt = false;
    bool bImpObs = false;
    bool bOcultaEnd = false;
    bool bOcultaCNPJ = false;
    bool bRepresentante = false;
    QString sRepresentante;
    bool bcodprod = false;
    bool bDeclaracao = false;
    QString sDeclaracao;
    bool bPercDesconto = false;
    bool bComFotos = false;
    bool bDiasUteis = false;
    QString sDiasUteis;
    QString sTituloProfTip;
    QString sRodape;
    QString sDiaria;
    QString sGarantia;
    bool bArCond = false; // set by the loading: the order has air-conditioning data

    // The layout of a print kind: stub, discount columns and letterhead paper (Timbrado.ini)
    // count only where the kind has such variants.
    static QString Layout(ImpOS tipo, bool bPercDesconto, bool bDeclaracao, bool bTimbrado);
    // The layout for the fields as set, looking for Timbrado.ini in the installation folder.
    QString LayoutEscolhido() const;

    // Reads the order and its lines into the rows below.
    void CarregaDados();
    QVariantMap Os, Cli, Vec, Aut;
    QList<QVariantMap> Produtos, Servicos, Defeitos, Pagamentos;
    QString sNumFatura; // the number of the invoice holding the order, empty when none
    QVariantMap ArCond; // the order's air-conditioning row (TAB_CAD_AR), empty when none

    // The photos the photo page prints (read with bComFotos, for the kinds that have the page),
    // decoded in memory and no larger than kLadoFoto pixels a side; a photo that does not decode
    // is left out, its title in FotosIlegiveis and the user told.
    struct TFotoImpressa {
        int iCodigo = 0;
        QString sTitulo;
        QImage imagem;
    };
    QList<TFotoImpressa> Fotos;
    QStringList FotosIlegiveis;
    static constexpr int kLadoFoto = 1600;
    // Whether the kind's layouts have the photo page: all but the internal and the reduced copy.
    static bool TemPaginaFotos(ImpOS tipo) { return tipo != ImpOS::OSInterna && tipo != ImpOS::OSReduzida; }
    // The stored bytes as a picture of at most iLado pixels a side; null when they do not decode.
    static QImage ImagemFoto(const QByteArray& conteudo, int iLado = kLadoFoto);

    // The report loaded with the rows and its texts; null with Erro() when the layout is missing.
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, printed from it.
    bool Imprimir();
    // The PDF at that path (".PDF" added when missing, the path's case kept); true when the file
    // is in place afterwards.
    bool GerarPDF(const QString& sCaminho);
    // The PDF under a unique name in this station's temporary folder, for mailing: the caller
    // removes it once sent (RemovePDFTemporario). Empty when it could not be written.
    QString GerarPDFTemporario();
    static void RemovePDFTemporario(const QString& sArquivo);
    QString Erro() const { return m_erro; }

private:
    void percentuais();
    void carregaFotos();
    TDMPrincipal& m_p;
    QString m_erro;
};
