#pragma once
// The NFC-e's DANFE as a report ("IMPRIMIR NFCE"): A4 or roll width in the report preview, or
// the A4 report as a PDF file. It reads the stored XML completed with its protocol (the module's
// GeraXmlComProtocolo) and uses the module's engine only for the consult address and the QR code.
//
// The nfeProc is read into three datasets, as the report binds them: QryXML (one row: the
// document's identification, issuer, consumer, totals, first payment, signature and protocol,
// with its calculated fields), QryProd (one row per item) and QryPgt (one row per payment). The
// layouts are "NFCE" (A4) and "NFCEBobina" (roll width): QryXML's row goes to the report as
// parameters under the fields' names, the items are its rows and the payments those of its
// further part "Pagamentos", which goes on below the items.
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class TFrmNovoModuloNFE;
class TRelatorio;

class TFrmDmImpNFCe {
public:
    explicit TFrmDmImpNFCe(TFrmNovoModuloNFE& modulo);
    ~TFrmDmImpNFCe();

    bool bBobina = false; // the roll-width report instead of A4
    QString sNumDoc;      // the consumer's document number, set by CarregaDados

    // The report of the document in the preview, from which the user prints.
    void Imprimir(int iCodDanfe);
    // The A4 report written to sCaminho (its file name upper-cased, ".PDF" added when the path
    // holds none; an existing file is replaced only when the user agrees); true when the file
    // exists afterwards.
    bool SalvarPDF(int iCodDanfe, const QString& sCaminho);
    // The path SalvarPDF writes for sCaminho.
    static QString CaminhoPDF(const QString& sCaminho);
    // Why the last SalvarPDF wrote no file, when the report or the file refused it.
    QString Erro() const { return m_sErro; }

    // Loads an nfeProc file into the three datasets and sets sNumDoc; false when the file cannot
    // be read as XML.
    bool CarregaDados(const QString& sArqXML);
    const QVariantMap& QryXML() const { return m_xml; }
    const QList<QVariantMap>& QryProd() const { return m_prod; }
    const QList<QVariantMap>& QryPgt() const { return m_pgt; }
    // The report's parameters of the last run ("cabecalho", "emissao", "lbltroco", "valortroco",
    // "Text7", "Text11", "Text27" and QryXML's fields).
    const QVariantMap& Parametros() const { return m_parametros; }

    // The payment's name on the report by its tPag code; empty for a code outside the table.
    static QString FormaPgt(const QString& tPag);

private:
    void QryXMLCalcFields();
    void QryProdCalcFields(QVariantMap& r) const;
    void QryPgtCalcFields(QVariantMap& r) const;
    // The texts the report sets on opening: the consult address, the homologation warning and
    // the consumer's document line.
    void RvProject1AfterOpen();
    // Steps shared by both outputs: the nfeProc written to this process's TempXML.XML and read
    // into the datasets; false after the notice when the document has none.
    bool preparaDocumento(int iCodDanfe, bool bTiraDeclaracao);
    // The report laid out over the datasets with its parameters, then handed to saida.
    bool emite(bool bTroco, const std::function<bool(TRelatorio&)>& saida);

    TFrmNovoModuloNFE& m_modulo;
    QString m_sArquivo; // this process's TempXML.XML
    QVariantMap m_xml;
    QList<QVariantMap> m_prod, m_pgt;
    QVariantMap m_parametros;
    QString m_sErro;
};
