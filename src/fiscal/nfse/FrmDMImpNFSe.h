#pragma once
// "IMPRIMIR NFSE": an issued NFS-e of the engine's cities printed, previewed or written as a PDF
// (layout NFSEZV). The report does not read the note's XML: CarregaDadosXML takes the stored XML
// of the RPS row (TAB_RPS_ZV.CM_XML) apart into the one staging row of that RPS in TAB_NFSE_IMP,
// replaced at each load in one unit of work, and the report reads that row and the company's.
// An RPS not issued ("PR", "EV") is not printed: "Só é possível imprimir uma NFS-e emitida.".
#include "reports/DadosRelatorio.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;
class TDanfseNacional;

class TFrmDMImpNFSe {
public:
    explicit TFrmDMImpNFSe(TDMPrincipal& principal);

    int iCodRps = -1;     // key of the RPS row; also keys the staging row
    QString sDescricao;   // the printed description (the RPS's), with PULO.INI's line marks
    int iQtdCop = 1;
    // The RPS table the note's XML is read from (a family with its own table, Salvador's, names it).
    const char* sTabelaRps = "TAB_RPS_ZV";
    const char* sChaveRps = "CM_COD_RPS_ZV";

    // Fills the staging row of iCodRps from its stored XML (a national note, which its XML's
    // namespace tells, is read for its DANFSe instead). sProvedor (lower-case provider name)
    // changes the reading for "pvh" and "isse" only. False, after its notice, when there is no
    // RPS, it is not issued, or a value of the XML cannot be read (nothing is stored then).
    bool CarregaDadosXML(const QString& sProvedor);
    // The preview, from which the user prints.
    bool Imprimir(QWidget* pai = nullptr);
    // The PDF at that path (".PDF" added when missing; an existing file replaced only when the
    // user agrees). True when the file is there afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // The value of a path of elements separated by "|" ("PrestadorServico|Cnpj") in an XML text:
    // each but the last cuts the text to its first element of that name; the last one's content.
    static QString DevolveValorUltraNode(const QString& sNode, const QString& sXML);

    // The report's rows and texts, for the print and the tests.
    QVariantMap Nota() const;    // the staging row with DataHora, InscEstadual, TomadorCidade, DescItemListaServico, NaturezaOperacao
    QVariantMap Empresa() const; // the company row with Endereco, Endereco2, Endereco3
    QString LabelData() const;   // "Data da emissão" or "Data/Hora da emissão"

private:
    bool prepara(TRelatorio& r);
    TDMPrincipal& m_p;
    // A note of the national standard: its DANFSe, drawn by the program, instead of the layout.
    std::shared_ptr<TDanfseNacional> m_danfse;
    QString m_erro;
    bool m_bCancelada = false; // the RPS row is cancelled: the print says so
};
