#include "fiscal/emissao/NovoModuloNFE.h"
#include "fiscal/emissao/XmlGuardadoNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/config/ConfigNFe.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <zip.h>

namespace {

// The files zipped under their plain names; false when the archive could not be written whole.
bool zipaNovoModuloNFEEmail(const QString& sZip, const QStringList& arquivos)
{
    QFile::remove(sZip);
    int iErro = 0;
    zip_t* z = zip_open(QFile::encodeName(sZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &iErro);
    if (!z)
        return false;
    for (const QString& sArq : arquivos) {
        zip_source_t* fonte = zip_source_file(z, QFile::encodeName(sArq).constData(), 0, -1);
        if (!fonte || zip_file_add(z, QFileInfo(sArq).fileName().toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8) < 0) {
            if (fonte)
                zip_source_free(fonte);
            zip_discard(z);
            QFile::remove(sZip);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(sZip);
        return false;
    }
    return QFile::exists(sZip);
}

} // namespace

bool TFrmNovoModuloNFE::EnviarNFEporEmail(int iCodDanfe, const QString& sPara)
{
    const QSqlDatabase db = m_principal.DBAUTO();
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_NUM_NF, CM_CHA_VE_NFE, CM_TIP_EMI, CM_XML_ENTRG, CM_XML_SCAN, CM_XML_DPEC "
                                  "FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (!q.next()) {
        m_mensagens.Aviso(s("Não foi possível gerar o XML da NF-e. Tente novamente."), kAviso);
        return false;
    }
    const qint64 iNumero = q.value(0).isNull() ? 0 : static_cast<qint64>(q.value(0).toDouble());
    const QString sChave = q.value(1).toString().trimmed();
    const int iTipEmi = q.value(2).toInt();
    // The stored text as the engine signed it and the authority returned it: UTF-8 bytes.
    const QByteArray xml = q.value(XmlGuardadoNFe::Coluna(iTipEmi)).toByteArray();

    // This process's own scratch files: two stations mailing at once never swap documents.
    const QString sXml = ArquivoTemporario(s("NFe_") + QString::number(iNumero) + s(".XML"));
    QDir().mkpath(ArquivoTemporario(s("Temp")));
    const QString sPdf = QDir(ArquivoTemporario(s("Temp"))).filePath(s("NFE_") + sChave + s(".PDF"));
    QFile::remove(sXml);
    QFile::remove(sPdf);
    if (!GeraXmlComProtocolo(sXml, QString::fromUtf8(xml), iCodDanfe)) {
        m_mensagens.Aviso(s("Não foi possível gerar o XML da NF-e. Tente novamente."), kAviso);
        return false;
    }
    if (!ImprimirNFE(iCodDanfe, true, sPdf) || !QFile::exists(sPdf)) {
        QFile::remove(sXml);
        m_mensagens.Aviso(s("Não foi possível gerar o PDF do DANFE. Tente novamente."), kAviso);
        return false;
    }
    QStringList anexos{sXml, sPdf};
    if (CarregaConfigNFe(db).bEmailZipado) {
        const QString sZip = ArquivoTemporario(s("Arquivo_NFE.zip"));
        if (!zipaNovoModuloNFEEmail(sZip, anexos)) {
            QFile::remove(sXml);
            QFile::remove(sPdf);
            m_mensagens.Aviso(s("Não foi possível compactar os arquivos da NF-e. Tente novamente."), kAviso);
            return false;
        }
        QFile::remove(sXml);
        QFile::remove(sPdf);
        anexos = QStringList{sZip};
    }

    // The send window of the program; true only when it sent the mail (it closes accepted then),
    // so the caller never says "sent" of a mail the user gave up.
    const std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(s("TFrmEnviodeEmail"), m_principal, nullptr,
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

// Placeholder until the NFC-e mail lands.
bool TFrmNovoModuloNFE::EnviarNFCEporEmail(int, const QString&) { return false; }
