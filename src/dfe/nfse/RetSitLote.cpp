/*
 * Reads the reply to a batch-situation query into InfSit. LerXml picks a variant by Provedor and
 * runs it through LerRetorno, and the variant sets m_achou when it recognises the reply. Some
 * variants copy the provider's situation code as it stands; others derive Situacao from status
 * codes, messages or a success flag, so the order in which they assign it matters. Messages are
 * appended, so each reply needs a fresh object.
 */
#include "dfe/nfse/RetSitLote.h"

#include "core/Utf8.h"
#include "dfe/nfse/LeituraRetornoNFSe.h"

namespace zvnfs {

using P = TnfseProvedor;

QString SituacaoEmProcessamento(TnfseProvedor Provedor)
{
    // The two comparisons are joined before the conditional applies, so either provider gives "1".
    return Provedor == P::proEquiplano || Provedor == P::proEL ? QStringLiteral("1") : QStringLiteral("2");
}

bool TretSitLote::LerXml()
{
    // Providers without a case, CTA and Governa among them, are read as ABRASF.
    return LerRetorno(Leitor, Provedor, Operacao, MsgErro, m_achou, [this] {
        switch (Provedor) {
        case P::proIssDSF: return LerXml_proISSDSF();
        case P::proEquiplano: return LerXML_proEquiplano();
        case P::proEL: return LerXML_proEL();
        case P::proInfisc:
        case P::proInfiscv11: return LerXML_proInfisc();
        case P::proNFSeBrasil: return LerXml_proNFSeBrasil();
        case P::proCONAM: return LerXml_proCONAM();
        case P::proSP: return LerXml_proSP();
        default: return LerXml_ABRASF();
        }
    });
}

bool TretSitLote::LerXml_ABRASF()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    QByteArray raiz;
    // The first root found wins. Each miss leaves raiz empty, so after the loop an empty raiz
    // means that none of the names is there.
    for (const char* r : {"ConsultarSituacaoLoteRpsResposta", "Consultarsituacaoloterpsresposta",
                          "ConsultarLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"})
        if (!(raiz = b.Extrai(doc, r)).isEmpty())
            break;
    if (!raiz.isEmpty()) {
        m_achou = true;
        InfSit.NumeroLote = b.Str(raiz, "NumeroLote");
        InfSit.Situacao = b.Str(raiz, "Situacao");
        // Situacao is read first because the messages may replace it, and the last message with a
        // code decides: "E92" gives "2", another code gives "Erro". A message with a blank code is
        // stored but leaves the situation as it was.
        b.Cada(b.Extrai(raiz, "ListaMensagemRetorno"), "MensagemRetorno", [&](const QByteArray& e) {
            TMsgRetornoSitCollectionItem& m = InfSit.MsgRetorno.Add();
            LerMensagemABRASF(b, e, m);
            // "E92": the batch is still being processed; any other code is an error.
            const QString codigo = m.Codigo.trimmed();
            if (codigo == QLatin1String("E92"))
                InfSit.Situacao = QStringLiteral("2");
            else if (!codigo.isEmpty())
                InfSit.Situacao = QStringLiteral("Erro");
        });
    }
    // Counted after the list above, so that only SOAP faults trigger the step below. A fault
    // overrides whatever situation was read, even the "2" of an "E92", and is enough to recognise
    // a reply without a known root.
    const int antes = InfSit.MsgRetorno.Count();
    LerFaults(b, doc, InfSit.MsgRetorno);
    if (InfSit.MsgRetorno.Count() > antes) {
        m_achou = true;
        InfSit.Situacao = QStringLiteral("Erro");
    }
    return true;
}

bool TretSitLote::LerXML_proEquiplano()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    InfSit.NumeroLote = b.Str(doc, "nrLoteRps");
    InfSit.Situacao = b.Str(doc, "stLote");
    LerMensagensEquiplano(b, doc, InfSit.MsgRetorno);
    // A reply that brings only messages is still recognised; Situacao is then empty and the
    // messages tell why.
    m_achou = !InfSit.Situacao.isEmpty() || !InfSit.NumeroLote.isEmpty() || InfSit.MsgRetorno.Count() > 0;
    return true;
}

bool TretSitLote::LerXML_proEL()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    InfSit.NumeroLote = b.Str(doc, "numeroLote");
    InfSit.Situacao = b.Str(doc, "situacaoLoteRps");
    LerMensagensEL(b, doc, InfSit.MsgRetorno);
    // As for Equiplano, any one of the situation, the batch number or a message identifies the
    // reply.
    m_achou = !InfSit.Situacao.isEmpty() || !InfSit.NumeroLote.isEmpty() || InfSit.MsgRetorno.Count() > 0;
    return true;
}

bool TretSitLote::LerXML_proInfisc()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    InfSit.NumeroLote = b.Str(doc, "cLote");
    // The batch number alone identifies the reply, even if it lists no note.
    m_achou = !InfSit.NumeroLote.isEmpty();
    // The last note read decides the situation.
    b.Cada(doc, "NFSe", [&](const QByteArray& nota) {
        m_achou = true;
        const QString chave = b.Str(nota, "chvAcessoNFSe");
        const QString sit = b.Str(nota, "sit");
        // The raw status is the default, and three codes are translated: "100" to "4", "217" to
        // "1", "200" to "3". A status outside these, say "999", reaches the caller unchanged.
        InfSit.Situacao = sit;
        if (sit == QLatin1String("100")) {
            InfSit.Situacao = QStringLiteral("4");
        } else if (sit == QLatin1String("217")) {
            InfSit.Situacao = QStringLiteral("1");
        } else if (sit == QLatin1String("200")) {
            InfSit.Situacao = QStringLiteral("3");
            // Messages pile up over the notes although Situacao follows the last one: a note with
            // "200" followed by one with "100" gives "4" and still leaves the first note's reasons
            // in the list. That is why each message carries its note's key and status.
            b.Cada(b.Extrai(nota, "motivos"), "mot", [&](const QByteArray& e) {
                TMsgRetornoSitCollectionItem& m = InfSit.MsgRetorno.Add();
                m.Mensagem = b.Str(e, "mot");
                // The reply has no separate code for a reason, so the code is taken from the
                // message text, which must be filled first.
                m.Codigo = CodigoMotivoInfisc(m.Mensagem);
                m.chvAcessoNFSe = chave;
                m.sit = sit;
            });
        }
    });
    return true;
}

bool TretSitLote::LerXml_proCONAM()
{
    TBuscaRetorno b;
    QByteArray raiz = b.Extrai(Leitor.Arquivo, "Sdt_consultaprotocoloout");
    // The two queries answer under different roots with the same fields. If neither is there, the
    // method returns true with m_achou untouched and leaves the verdict to LerRetorno.
    if (raiz.isEmpty())
        raiz = b.Extrai(Leitor.Arquivo, "Sdt_consultanotasprotocoloout");
    if (raiz.isEmpty())
        return true;
    m_achou = true;
    InfSit.Situacao = b.Str(raiz, "PrtXSts");
    InfSit.Sucesso = b.Str(raiz, "Id");
    // The batch number is filled only when the provider accepted the file; Situacao is kept either
    // way.
    if (InfSit.Sucesso == QLatin1String("Arquivo Aceito"))
        InfSit.NumeroLote = b.Str(raiz, "Protocolo");
    // "5": processed; its messages are not the batch's.
    if (InfSit.Situacao != QLatin1String("5"))
        b.Cada(b.Extrai(raiz, "Messages"), "Message", [&](const QByteArray& e) {
            TMsgRetornoSitCollectionItem& m = InfSit.MsgRetorno.Add();
            m.Codigo = b.Str(e, "Id");
            m.Mensagem = b.Str(e, "Description");
        });
    return true;
}

bool TretSitLote::LerXml_proISSDSF()
{
    // m_achou is set although nothing was read: the refusal concerns the provider, not an
    // unrecognised reply, and MsgErro says so.
    m_achou = true;
    MsgErro = s("A resposta %1 não tem leitura: o provedor não informa a situação do lote.")
                  .arg(QuemRespondeu(Provedor, Operacao));
    return false;
}

bool TretSitLote::LerXml_proNFSeBrasil()
{
    // Same refusal as for ISSDSF: no field of InfSit is touched and the explanation goes into
    // MsgErro.
    m_achou = true;
    MsgErro = s("A resposta %1 não tem leitura: o provedor não informa a situação do lote.")
                  .arg(QuemRespondeu(Provedor, Operacao));
    return false;
}

bool TretSitLote::LerXml_proSP()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "RetornoInformacoesLote");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    const QByteArray cab = b.Extrai(raiz, "Cabecalho");
    InfSit.Sucesso = b.Str(cab, "Sucesso");
    // The situation is derived from the flag, as no code is read here. Exactly "false" gives "2";
    // "true", or any other text, gives "4".
    InfSit.Situacao = InfSit.Sucesso == QLatin1String("false") ? QStringLiteral("2") : QStringLiteral("4");
    // The batch number stays inside InformacoesLote; InfSit.NumeroLote is not filled for São
    // Paulo.
    LerInformacoesLoteSP(b, cab, InfSit.InformacoesLote);
    LerMensagensSP(b, raiz, InfSit.MsgRetorno);
    return true;
}

} // namespace zvnfs
