#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/comum/ConfigNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "platform/Zip.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <functional>

namespace {

// What tells one document's mail from the other's: the file names and the texts of a failure.
struct TDocumentoNovoModuloNFEEmail {
    bool bNFCe = false;     // the NFC-e's XML is always CM_XML_ENTRG
    QString sPrefixoXml;    // "NFe_" + number + ".XML"
    QString sPrefixoPdf;    // "NFE_" + key + ".PDF", in the sub-folder "Temp"
    QString sZip;
    QString sFalhaXml, sFalhaZip;
};

// The document's XML with its protocol and its DANFE as PDF (made by geraPdf into the path it is
// given), zipped when the settings say so, attached in the program's send window with sPara
// filled in. True only when that window sent the mail (it closes accepted then), so the caller
// never says "sent" of a mail the user gave up; no file of the document stays behind.
bool enviaNovoModuloNFEEmail(TFrmNovoModuloNFE& m, int iCodDanfe, const QString& sPara, const TDocumentoNovoModuloNFEEmail& d,
                             const std::function<bool(const QString&)>& geraPdf)
{
    const QSqlDatabase db = m.Principal().DBAUTO();
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_NUM_NF, CM_CHA_VE_NFE, CM_TIP_EMI, CM_XML_ENTRG, CM_XML_SCAN, CM_XML_DPEC "
                                  "FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (!q.next()) {
        m.Mensagens().Aviso(d.sFalhaXml, kAviso);
        return false;
    }
    const qint64 iNumero = q.value(0).isNull() ? 0 : static_cast<qint64>(q.value(0).toDouble());
    const QString sChave = q.value(1).toString().trimmed();
    const int iTipEmi = q.value(2).toInt();
    // The stored text as the engine signed it and the authority returned it: UTF-8 bytes.
    const QByteArray xml = q.value(d.bNFCe ? s("CM_XML_ENTRG") : XmlGuardadoNFe::Coluna(iTipEmi)).toByteArray();
    q.finish();

    // This process's own scratch files: two stations mailing at once never swap documents.
    const QString sXml = m.ArquivoTemporario(d.sPrefixoXml + QString::number(iNumero) + s(".XML"));
    QDir().mkpath(m.ArquivoTemporario(s("Temp")));
    const QString sPdf = QDir(m.ArquivoTemporario(s("Temp"))).filePath(d.sPrefixoPdf + sChave + s(".PDF"));
    QFile::remove(sXml);
    QFile::remove(sPdf);
    if (!m.GeraXmlComProtocolo(sXml, QString::fromUtf8(xml), iCodDanfe)) {
        m.Mensagens().Aviso(d.sFalhaXml, kAviso);
        return false;
    }
    if (!geraPdf(sPdf) || !QFile::exists(sPdf)) {
        QFile::remove(sXml);
        m.Mensagens().Aviso(s("Não foi possível gerar o PDF do DANFE. Tente novamente."), kAviso);
        return false;
    }
    QStringList anexos{sXml, sPdf};
    if (CarregaConfigNFe(db).bEmailZipado) {
        const QString sZip = m.ArquivoTemporario(d.sZip);
        if (!Zip::ArquivosPlanos(sZip, anexos)) {
            QFile::remove(sXml);
            QFile::remove(sPdf);
            m.Mensagens().Aviso(d.sFalhaZip, kAviso);
            return false;
        }
        QFile::remove(sXml);
        QFile::remove(sPdf);
        anexos = QStringList{sZip};
    }

    const std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(s("TFrmEnviodeEmail"), m.Principal(), nullptr,
                           {{"tipoEmail", s("tpNFE")}, {"iCodCli", -1}, {"sPara", sPara}});
    bool bEnviado = false;
    if (janela) {
        for (const QString& sAnexo : std::as_const(anexos))
            if (!sAnexo.trimmed().isEmpty())
                QMetaObject::invokeMethod(janela.get(), "AddAnexo", Q_ARG(QString, sAnexo), Q_ARG(bool, true));
        bEnviado = janela->exec() == QDialog::Accepted;
    }
    for (const QString& sAnexo : std::as_const(anexos))
        QFile::remove(sAnexo);
    return bEnviado;
}

} // namespace

bool TFrmNovoModuloNFE::EnviarNFEporEmail(int iCodDanfe, const QString& sPara)
{
    TDocumentoNovoModuloNFEEmail d;
    d.sPrefixoXml = s("NFe_");
    d.sPrefixoPdf = s("NFE_");
    d.sZip = s("Arquivo_NFE.zip");
    d.sFalhaXml = s("Não foi possível gerar o XML da NF-e. Tente novamente.");
    d.sFalhaZip = s("Não foi possível compactar os arquivos da NF-e. Tente novamente.");
    return enviaNovoModuloNFEEmail(*this, iCodDanfe, sPara, d,
                                   [this, iCodDanfe](const QString& sPdf) { return ImprimirNFE(iCodDanfe, true, sPdf); });
}

bool TFrmNovoModuloNFE::EnviarNFCEporEmail(int iCodDanfe, const QString& sPara)
{
    TDocumentoNovoModuloNFEEmail d;
    d.bNFCe = true;
    d.sPrefixoXml = s("NFCe_");
    d.sPrefixoPdf = s("NFCE_");
    d.sZip = s("Arquivo_NFCE.zip");
    d.sFalhaXml = s("Não foi possível gerar o XML da NFC-e. Tente novamente.");
    d.sFalhaZip = s("Não foi possível compactar os arquivos da NFC-e. Tente novamente.");
    // The DANFE as the NFC-e's receipt print writes it, with its items.
    return enviaNovoModuloNFEEmail(*this, iCodDanfe, sPara, d, [this, iCodDanfe](const QString& sPdf) {
        return ImprimeNFCE(iCodDanfe, s("PDF"), true, sPdf);
    });
}
