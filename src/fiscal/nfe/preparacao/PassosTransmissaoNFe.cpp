#include "fiscal/nfe/preparacao/PassosTransmissaoNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

namespace PassosTransmissaoNFe {

namespace {

QString siglaPassosTransmissao(bool bNFCe)
{
    return bNFCe ? s("NFC-e") : s("NF-e");
}

} // namespace

TLote LeLote(TPrepNFe& prep)
{
    TLote l;
    QSqlQuery q = Sql::Consulta(prep.Db(),
                                s("SELECT CM_COD_LOTE, CM_ID_LOTE, CM_STA_TUS, CM_NUM_RCB FROM TAB_LOTE_DANFE "
                                  "WHERE CM_COD_DANFE = ?"),
                                {prep.Documento().CodDanfe()});
    if (!q.next())
        return l;
    l.bExiste = true;
    l.iCodLote = q.value(0).toInt();
    l.iIdLote = q.value(1).isNull() ? 0 : static_cast<qint64>(q.value(1).toDouble());
    l.sStatus = q.value(2).toString().trimmed();
    const double dRecibo = q.value(3).isNull() ? 0 : q.value(3).toDouble();
    l.sRecibo = dRecibo > 0 ? QString::number(static_cast<qint64>(dRecibo)) : QString();
    return l;
}

bool CriaLote(TPrepNFe& prep)
{
    if (LeLote(prep).bExiste)
        return true;
    TDMPrincipal& p = prep.Principal();
    const QString sDoc = siglaPassosTransmissao(prep.Documento().NFCe());
    try {
        TUnitOfWork uow(prep.Db());
        const int iCodLote = p.Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE"));
        // The batch number the authority gets: its own generator, so no two stations send one.
        const qint64 iIdLote = p.Generator(s("GEN_ID_LOTE_DANFE"));
        if (iCodLote <= 0 || iIdLote <= 0)
            throw TErroBanco(s("Não foi possível criar o lote da %1.").arg(sDoc));
        TLoteNFe(p).Cria(iCodLote, iIdLote, prep.Documento().CodDanfe());
        uow.Confirma();
    } catch (const TErroBanco& erro) {
        // The one batch row of the document may have come from another station meanwhile.
        if (LeLote(prep).bExiste)
            return true;
        prep.Mensagens().Aviso(s("Não foi possível criar o lote da %1. Tente novamente.\n").arg(sDoc) + erro.Mensagem(), kAviso);
        return false;
    }
    return true;
}

bool Passa(TPrepNFe& prep, TTransicaoLoteNFe transicao)
{
    // What the authority answered reaches the document's status even when a restart of the
    // database server cuts the write: the protocol is already stored, and a document left "EV"
    // beside it would wait for a consult nobody knows is needed. The move is conditional, so
    // made again it changes nothing.
    bool bMoveu = false;
    TUnitOfWork::GravaAtravesDoCorte(prep.Db(),
                                     [&] { bMoveu = TLoteNFe(prep.Principal()).Passa(transicao, prep.Documento().CodDanfe()); });
    return bMoveu;
}

bool PodeNumerar(TPrepNFe& prep, bool bNFCe)
{
    IMensagens& msg = prep.Mensagens();
    const TRegistroNFe& cab = prep.Documento().Cabecalho();
    const QString sDoc = siglaPassosTransmissao(bNFCe);
    const QString sModeloEsperado = bNFCe ? s("65") : s("55");
    const QString sModelo = cab.Texto(s("CM_MOD_ELO")).trimmed();
    const QString sSerie = cab.Texto(s("CM_SER_IE")).trimmed();
    if (sModelo.isEmpty()) {
        msg.Aviso(s("O modelo da %1 deve ser preenchido.").arg(sDoc), kAviso);
        return false;
    }
    if (sSerie.isEmpty()) {
        msg.Aviso(s("A série da %1 deve ser preenchida.").arg(sDoc), kAviso);
        return false;
    }
    if (sModelo != sModeloEsperado) {
        msg.Aviso(s("O modelo da %1 deve ser preenchido com %2.").arg(sDoc, sModeloEsperado), kAviso);
        return false;
    }
    return true;
}

bool Numera(TPrepNFe& prep, bool bNFCe, const std::function<bool()>& comNumero, bool bRele)
{
    IMensagens& msg = prep.Mensagens();
    const TRegistroNFe& cab = prep.Documento().Cabecalho();
    if (!cab.Nulo(s("CM_NUM_NF")) && cab.Numero(s("CM_NUM_NF")) > 0)
        return true;
    if (!PodeNumerar(prep, bNFCe))
        return false;
    const QString sDoc = siglaPassosTransmissao(bNFCe);
    const QString sModelo = cab.Texto(s("CM_MOD_ELO")).trimmed();
    const QString sSerie = cab.Texto(s("CM_SER_IE")).trimmed();
    const QString sAmbiente = (bNFCe ? AmbienteNFCeConfigNFe(prep.Db()) : AmbienteConfigNFe(prep.Db())).trimmed();
    const int iCod = prep.Documento().CodDanfe();
    const QString kFalhou = s("Não foi possível gerar o número da %1. Tente novamente.").arg(sDoc);
    try {
        TUnitOfWork uow(prep.Db());
        const qint64 iNumero = NumeracaoNFe::Gera(prep.Principal().DBAUTO(), sModelo, sSerie, sAmbiente);
        if (iNumero <= 0) {
            msg.Aviso(kFalhou, kAviso);
            return false;
        }
        QSqlQuery q = Sql::Consulta(prep.Db(),
                                    s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ? "
                                      "AND (CM_NUM_NF IS NULL OR CM_NUM_NF <= 0)"),
                                    {iNumero, iCod});
        // Numbered by another station meanwhile: its number stands, this one goes back.
        if (q.numRowsAffected() == 1) {
            if (comNumero && !comNumero())
                return false;
            uow.Confirma();
        }
    } catch (const TErroBanco& erro) {
        msg.Aviso(kFalhou + s("\n") + erro.Mensagem(), kAviso);
        return false;
    }
    if (bRele)
        prep.Abre(iCod);
    return true;
}

bool MostraNota(QStringList& notas, const std::function<bool(const QString&, int, bool)>& nota, const QString& sTexto, int iMs,
                bool bCancelavel)
{
    notas << sTexto;
    return nota ? nota(sTexto, iMs, bCancelavel) : true;
}

void Recarrega(TPrepNFe& prep, const std::function<void()>& recarregaJanela)
{
    const bool bAntes = prep.bGerandoNFe;
    prep.bGerandoNFe = true;
    const int iCod = prep.Documento().CodDanfe();
    if (iCod > 0)
        prep.Abre(iCod);
    if (recarregaJanela)
        recarregaJanela();
    prep.bGerandoNFe = bAntes;
}

QString TextoErro(const std::exception& e)
{
    if (const auto* b = dynamic_cast<const TErroBanco*>(&e))
        return b->Mensagem();
    return QString::fromUtf8(e.what());
}

QString AutorizadaSemConexao(bool bNFCe)
{
    return QString::fromUtf8("A %1 foi autorizada pela SEFAZ e a autorização foi gravada, mas a conexão com o banco de dados foi "
                             "perdida em seguida.")
               .arg(bNFCe ? QStringLiteral("NFC-e") : QStringLiteral("NF-e"))
           + QStringLiteral("\r")
           + QString::fromUtf8("Quando a conexão com o servidor voltar, clique em Transmitir novamente para imprimir o DANFE.");
}

} // namespace PassosTransmissaoNFe
