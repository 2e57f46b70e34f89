#include "fiscal/nfe/preparacao/ExclusaoNFe.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

#include <exception>

namespace {

const QString kLocalizadaExclusaoNFe = QStringLiteral("Essa NF-e foi localizada na receita, portanto, não poderá ser excluída.");

// The statuses of a document the authority holds or decided on: never deleted.
bool statusRecusaExclusaoNFe(const QString& sStatus)
{
    static const QStringList kStatus{Codigo(TStatusLoteNFe::Enviada), Codigo(TStatusLoteNFe::EnviadaDpec), Codigo(TStatusLoteNFe::Autorizada), Codigo(TStatusLoteNFe::AutorizadaDpec),
                                     Codigo(TStatusLoteNFe::AutorizadaOffline), Codigo(TStatusLoteNFe::Cancelada), Codigo(TStatusLoteNFe::Denegada)};
    return kStatus.contains(sStatus);
}

QString siglaExclusaoNFe(bool bNFCe)
{
    return bNFCe ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
}

// The receipt as the batch row keeps it (a whole number in a decimal column); 0 when none.
qint64 reciboExclusaoNFe(const QVariant& v)
{
    return v.isNull() ? 0 : static_cast<qint64>(v.toDouble());
}

} // namespace

QString TExclusaoNFe::PastaCopias()
{
    return Instalacao::Pasta() + QStringLiteral("/XML/EXCLUIDAS");
}

QString TExclusaoNFe::NomeCopia(const QString& sPasta, int iCodDanfe)
{
    const QString sCod = QString::number(iCodDanfe);
    QString sArquivo = sPasta + QLatin1Char('/') + sCod + QStringLiteral(".xml");
    for (int n = 1; QFileInfo::exists(sArquivo); ++n)
        sArquivo = sPasta + QLatin1Char('/') + sCod + QLatin1Char('[') + QString::number(n) + QStringLiteral("].xml");
    return sArquivo;
}

bool TExclusaoNFe::desconhecidaNaReceita(const QString& sRecibo, const QString& sChave)
{
    IMensagens& msg = m_prep.Mensagens();
    if (sRecibo.isEmpty() && sChave.isEmpty())
        return true;
    const QString kSemConsulta = s("Não foi possível consultar a NF-e na receita, portanto, ela não será excluída.");
    if (!m_modulo) {
        msg.Aviso(kSemConsulta, kAviso);
        return false;
    }
    const int iCod = m_prep.Documento().CodDanfe();
    try {
        // The batch the receipt names first: a document sent without an answer has no key of
        // its own yet, only the batch knows it.
        if (!sRecibo.isEmpty() && m_modulo->ConsultaLote(sRecibo, iCod) != DesfechoNFe::kNaoLocalizado) {
            msg.Aviso(kLocalizadaExclusaoNFe, kAviso);
            return false;
        }
        if (!sChave.isEmpty() && m_modulo->ConsultaNFE(sChave, iCod) != DesfechoNFe::kNaoLocalizado) {
            msg.Aviso(kLocalizadaExclusaoNFe, kAviso);
            return false;
        }
    } catch (const std::exception& e) {
        msg.Aviso(kSemConsulta + QLatin1Char('\n') + QString::fromUtf8(e.what()), kAviso);
        return false;
    }
    return true;
}

bool TExclusaoNFe::gravaCopia(int iCodDanfe)
{
    sArquivoCopia.clear();
    QSqlQuery q = Sql::Consulta(m_prep.Db(), s("SELECT CM_TIP_EMI, CM_XML_ENTRG, CM_XML_SCAN FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (!q.next())
        return true;
    const QByteArray xml = (q.value(0).toInt() == 3 ? q.value(2) : q.value(1)).toByteArray();
    if (xml.isEmpty())
        return true;
    const QString sPasta = PastaCopias();
    const QString sArquivo = NomeCopia(sPasta, iCodDanfe);
    // Written whole or not at all: the copy is what remains of the document.
    QSaveFile f(sArquivo);
    if (!QDir().mkpath(sPasta) || !f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit()) {
        m_prep.Mensagens().Aviso(s("Não foi possível gravar a cópia do XML da %1 em %2, portanto, ela não foi excluída.")
                                     .arg(siglaExclusaoNFe(m_prep.Documento().NFCe()), QDir::toNativeSeparators(sArquivo)),
                                 kAviso);
        return false;
    }
    sArquivoCopia = sArquivo;
    return true;
}

bool TExclusaoNFe::apagaLinhas(int iCodDanfe, bool bTinhaLote, const QString& sStatus, const QString& sRecibo)
{
    const QSqlDatabase db = m_prep.Db();
    const bool bNFCe = m_prep.Documento().NFCe();
    const QString sDoc = siglaExclusaoNFe(bNFCe);
    const QString kAlterada = s("A %1 foi alterada em outra estação. Verifique a situação dela antes de excluí-la.").arg(sDoc);
    try {
        TUnitOfWork uow(db);
        // The header held while its rows go: a station numbering or sending it waits.
        ExecutaComando(db, s("UPDATE TAB_CAB_DANFE SET CM_COD_DANFE = CM_COD_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
        // The batch row only as it was checked: one another station has sent since stays.
        const int iLotes = ExecutaComando(db,
                                          s("DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? AND COALESCE(TRIM(CM_STA_TUS), '') = ? "
                                            "AND COALESCE(CM_NUM_RCB, 0) = ?"),
                                          {iCodDanfe, sStatus, sRecibo.isEmpty() ? qint64(0) : sRecibo.toLongLong()});
        if (iLotes != (bTinhaLote ? 1 : 0)
            || Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}).toInt() > 0) {
            m_prep.Mensagens().Aviso(kAlterada, kAviso);
            return false;
        }
        // An NFC-e has no volumes or import additions; its links are to the invoice.
        const QStringList tabelas =
            bNFCe ? QStringList{s("TAB_ITEM_DANFE"), s("TAB_PGTS_NFE"), s("TAB_CTR_NFCE"), s("TAB_CAB_DANFE")}
                  : QStringList{s("TAB_ITEM_DANFE"), s("TAB_CAD_VOL"), s("TAB_ADICOES_II"), s("TAB_PGTS_NFE"), s("TAB_CTR_DANFE"),
                                s("TAB_CAB_DANFE")};
        for (const QString& tabela : tabelas)
            ExecutaComando(db, s("DELETE FROM %1 WHERE CM_COD_DANFE = ?").arg(tabela), {iCodDanfe});
        uow.Confirma();
    } catch (const TErroBanco& erro) {
        m_prep.Mensagens().Aviso(s("Não foi possível excluir a %1. Tente novamente.\n").arg(sDoc) + erro.Mensagem(), kAviso);
        return false;
    }
    return true;
}

bool TExclusaoNFe::Exclui()
{
    IMensagens& msg = m_prep.Mensagens();
    const int iCod = m_prep.Documento().CodDanfe();
    if (iCod <= 0)
        return false;
    const QSqlDatabase db = m_prep.Db();
    const bool bNFCe = m_prep.Documento().NFCe();
    // The NFC-e's own guard first: a document sent, authorised or kept offline is not touched,
    // and its notice is all the user hears.
    if (bNFCe) {
        m_prep.bNFCe = true;
        if (!m_prep.PodeAlterar())
            return false;
    }
    bool bTinhaLote = false;
    QString sStatus, sRecibo, sChave, sNumero;
    try {
        QSqlQuery lote = Sql::Consulta(db, s("SELECT CM_STA_TUS, CM_NUM_RCB FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
        if (lote.next()) {
            bTinhaLote = true;
            sStatus = lote.value(0).toString().trimmed();
            const qint64 iRecibo = reciboExclusaoNFe(lote.value(1));
            if (iRecibo > 0)
                sRecibo = QString::number(iRecibo);
        }
        QSqlQuery cab = Sql::Consulta(db, s("SELECT CM_CHA_VE_NFE, CM_NUM_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
        if (!cab.next())
            return false;
        sChave = cab.value(0).toString().trimmed();
        // A document never numbered has no number to log (as "#.##" writes none for 0).
        const double dNumero = cab.value(1).isNull() ? 0 : cab.value(1).toDouble();
        if (dNumero > 0)
            sNumero = Texto::FormatFloat(s("#.##"), dNumero);
    } catch (const TErroBanco& erro) {
        msg.Aviso(erro.Mensagem(), kAviso);
        return false;
    }
    // 1. Only a document the authority does not know.
    if (statusRecusaExclusaoNFe(sStatus)) {
        msg.Aviso(kLocalizadaExclusaoNFe, kAviso);
        return false;
    }
    if (!desconhecidaNaReceita(sRecibo, sChave))
        return false;
    // 2.
    const QString sPergunta =
        bNFCe ? s("Ao excluir essa NFC-e, ELA NÃO SERÁ CANCELADA NA RECEITA.\rUtilize essa função para excluir uma NFC-e que não "
                  "foi AUTORIZADA/ENVIADA para receita.\rSempre verifique com seu contador as implicações de excluir uma NFC-e.\r"
                  "Deseja excluir essa NFC-e?")
              : s("Ao excluir essa NF-e, ELA NÃO SERÁ CANCELADA NA RECEITA.\rUtilize essa função para excluir uma NF-e que "
                  "não foi AUTORIZADA/ENVIADA para receita.\rSempre verifique com seu contador as implicações de excluir uma "
                  "NF-e.\rDeseja excluir essa NF-e?");
    if (!msg.Pergunta(sPergunta, kPergunta))
        return false;
    // 3, 4. The copy of its XML first; 5. then every row at once.
    try {
        if (!gravaCopia(iCod))
            return false;
    } catch (const TErroBanco& erro) {
        msg.Aviso(erro.Mensagem(), kAviso);
        return false;
    }
    if (!apagaLinhas(iCod, bTinhaLote, sStatus, sRecibo)) {
        // The document stays, and so does its XML: the copy would only mislead.
        if (!sArquivoCopia.isEmpty())
            QFile::remove(sArquivoCopia);
        sArquivoCopia.clear();
        return false;
    }
    // 6.
    msg.Aviso(s("A %1 foi excluída com sucesso.").arg(siglaExclusaoNFe(bNFCe)), kAviso);
    m_prep.Principal().RegistraLOGNFE(s("EXCLUSAO"), (bNFCe ? s("EXCLUIU NFCE - Cod:") : s("EXCLUIU NFE - Cod:")) + QString::number(iCod)
                                                         + s(" Numero:") + sNumero);
    return true;
}
