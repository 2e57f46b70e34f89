#pragma once
// The printed correction letter ("CCe"): the letter's registered event XML with the company's
// data, in the report preview or as a PDF file (layout "CCe").
#include <QString>
#include <QVariantMap>

#include <functional>

class TDMPrincipal;
class TRelatorio;

class TFrmDMCCe {
public:
    explicit TFrmDMCCe(TDMPrincipal& principal);
    ~TFrmDMCCe();

    int iCodDanfe = 0;
    QString sXML; // the letter's event XML (procEventoNFe); set before printing

    // The letter in the preview, from which the user prints.
    void Imprimir();
    // The letter written to sCaminho; true when the file exists afterwards.
    bool GerarPDF(const QString& sCaminho);
    // Why the last GerarPDF wrote no file.
    QString Erro() const { return m_sErro; }

private:
    // The values the report shows, by its items' names, from sXML and the company row.
    QVariantMap valores();
    // The text of the first element of that name written without attributes; empty when none.
    static QString elemento(const QString& sXml, const QString& sNome);
    // The layout filled in, then handed to saida; false with m_sErro when any step failed.
    bool emite(const std::function<bool(TRelatorio&)>& saida);

    TDMPrincipal& m_principal;
    QString m_sErro;
};
