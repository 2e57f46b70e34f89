/*
 * Turns the reply to a sent batch into InfRec. LerXml picks the variant by Provedor and runs it
 * through LerRetorno, which shares Leitor, MsgErro and m_achou with it. A variant cuts elements
 * out of Leitor.Arquivo with a TBuscaRetorno, copies their values to InfRec and sets m_achou when
 * it recognises the reply. The return value and m_achou tell whether the reply was read, not
 * whether the batch was accepted; that is judged afterwards from InfRec. Messages and note keys
 * are appended to what InfRec already holds, so each reply needs a fresh object.
 */
#include "dfe/nfse/RetEnvLote.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/LeituraRetornoNFSe.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zvnfs {

namespace {

using P = TnfseProvedor;

// The ISSDSF and CTA header: the batch data only when Sucesso is exactly "true" (the batch
// number serves as protocol).
void CabecalhoDSF(TBuscaRetorno& b, const QByteArray& raiz, TInfRec& r)
{
    // Without a Cabecalho nothing in r changes, and the caller still goes on to the alerts and
    // errors.
    const QByteArray cab = b.Extrai(raiz, "Cabecalho");
    if (cab.isEmpty())
        return;
    // The raw flag is stored before the test, so a refused batch keeps its text. With "false",
    // Sucesso holds "false" while NumeroLote and Protocolo stay empty and DataRecebimento stays 0.
    // The comparison is case-sensitive: "True" does not pass either.
    r.Sucesso = b.Str(cab, "Sucesso");
    if (r.Sucesso != QLatin1String("true"))
        return;
    r.NumeroLote = b.Str(cab, "NumeroLote");
    // An accepted batch is recognised by a filled Protocolo, so the batch number has to be copied
    // here and only after the Sucesso test.
    r.Protocolo = r.NumeroLote;
    r.DataRecebimento = b.DatHor(cab, "DataEnvioLote");
}

// Alertas, then Erros (an Erro without Descricao gives its own text when comTexto).
void AlertasErrosDSF(TBuscaRetorno& b, const QByteArray& doc, TInfRec& r, bool comTexto)
{
    // Alerts and errors go into the same list with nothing to tell them apart but their order,
    // alerts first.
    b.Cada(b.Extrai(doc, "Alertas"), "Alerta",
           [&](const QByteArray& e) { NovaMensagem(r.MsgRetorno, b.Str(e, "Codigo"), b.Str(e, "Descricao")); });
    b.Cada(b.Extrai(doc, "Erros"), "Erro", [&](const QByteArray& e) {
        QString texto = b.Str(e, "Descricao");
        // With comTexto false, an Erro without Descricao still gives a message, with its code and
        // an empty text.
        if (texto.isEmpty() && comTexto) {
            // The element's own text, without its child elements.
            static const QRegularExpression filhos(QStringLiteral("<([^\\s/>]+)[^>]*?(/>|>.*?</\\1\\s*>)"),
                                                   QRegularExpression::DotMatchesEverythingOption);
            // The pattern removes self-closed children and children with their closing tag; \1
            // ties the closing name to the opening one, and the dot also crosses line breaks. For
            // example "Falha<Codigo>12</Codigo>" leaves "Falha". Latin-1 maps each byte to one
            // character and back, so the reply's bytes pass through unchanged.
            const QByteArray proprio = QString::fromLatin1(ConteudoElemento(e)).remove(filhos).toLatin1();
            texto = ZvUtil::EncodeXmlEntities(proprio, true, false).trimmed();
        }
        NovaMensagem(r.MsgRetorno, b.Str(e, "Codigo"), texto);
    });
}

bool Preenchido(const TInfRec& r, int mensagensAntes)
{
    // mensagensAntes is the message count taken before the reading started, so that messages
    // already in the list do not make an unknown reply look recognised. A raw Sucesso alone is
    // enough, even when it reports a refusal.
    return !r.NumeroLote.isEmpty() || !r.Protocolo.isEmpty() || r.DataRecebimento != 0 || !r.Sucesso.isEmpty() ||
           r.MsgRetorno.Count() > mensagensAntes || r.ListaChaveNFeRPS.Count() > 0;
}

} // namespace

bool TretEnvLote::LerXml()
{
    // The variants expect the cleaned text in Leitor.Arquivo, so they are meant to run from here.
    // A provider without a case of its own is read as ABRASF; both Infisc versions share one
    // reader.
    return LerRetorno(Leitor, Provedor, Operacao, MsgErro, m_achou, [this] {
        switch (Provedor) {
        case P::proIssDSF: return LerXml_proISSDSF();
        case P::proEquiplano: return LerXml_proEquiplano();
        case P::proEL: return LerXml_proEL();
        case P::proInfisc:
        case P::proInfiscv11: return LerXml_proInfisc();
        case P::proNFSeBrasil: return LerXml_proNFSeBrasil();
        case P::proCONAM: return LerXml_proCONAM();
        case P::proGoverna: return LerXml_proGoverna();
        case P::proSP: return LerXml_proSP();
        case P::proFriburgo: return LerXML_proFriburgo();
        case P::proCTA: return LerXml_proCTA();
        default: return LerXml_ABRASF();
        }
    });
}

bool TretEnvLote::LerXml_ABRASF()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    const int antes = InfRec.MsgRetorno.Count();
    // The fields are looked for in the whole document rather than under a root, since the root's
    // name varies between ABRASF providers.
    InfRec.NumeroLote = b.Str(doc, "NumeroLote");
    InfRec.Protocolo = b.Str(doc, "Protocolo");
    const QString data = b.Str(doc, "DataRecebimento");
    // The length tells a plain date from a date with time: "2024-05-10" has 10 characters and goes
    // to Dat, "2024-05-10T14:30:00" has 19 and goes to DatHor.
    InfRec.DataRecebimento =
        data.size() > 10 ? b.DatHor(doc, "DataRecebimento") : b.Dat(doc, "DataRecebimento");

    // When the list exists only the messages inside it are read; without it they are looked for
    // anywhere in the reply.
    QByteArray escopo = b.Extrai(doc, "ListaMensagemRetorno");
    if (escopo.isEmpty())
        escopo = doc;
    b.Cada(escopo, "MensagemRetorno",
           [&](const QByteArray& e) { LerMensagemABRASF(b, e, InfRec.MsgRetorno.Add()); });
    b.Cada(escopo, "ErroWebServiceResposta", [&](const QByteArray& e) {
        NovaMensagem(InfRec.MsgRetorno, b.Str(e, "CodigoErro"), b.Str(e, "MensagemErro"));
    });
    // SOAP faults lie outside the message list, so they are looked for in the whole document, not
    // in escopo.
    LerFaults(b, doc, InfRec.MsgRetorno);

    // Data or a new message is enough to recognise the reply. Failing that, one of the known roots
    // is, so a send reply that brings no batch number, date or message is still taken as one.
    m_achou = Preenchido(InfRec, antes);
    for (const char* raiz : {"EnviarLoteRpsResposta", "EnviarLoteRpsSincronoResposta", "RecepcionarLoteRpsResult",
                             "RecepcionarLoteRpsResponse", "GerarNfseResposta"})
        m_achou = m_achou || !b.Extrai(doc, raiz).isEmpty();
    return true;
}

bool TretEnvLote::LerXml_proISSDSF()
{
    TBuscaRetorno b;
    // Without its root the reply is refused by MsgErro, which names the provider and the
    // operation, rather than by a blank message.
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "RetornoEnvioLoteRPS");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    CabecalhoDSF(b, raiz, InfRec);
    // The lists are looked for in the whole document, not only under the root, and whatever
    // Sucesso said.
    AlertasErrosDSF(b, Leitor.Arquivo, InfRec, false);
    return true;
}

bool TretEnvLote::LerXml_proCTA()
{
    TBuscaRetorno b;
    // The variant works on its own copy, cleaned by the CTA rules, and leaves Leitor.Arquivo as it
    // is. Everything below must read doc, not Leitor.Arquivo.
    const QByteArray doc = LimparRetorno(Leitor.Arquivo, P::proCTA);
    QByteArray raiz = b.Extrai(doc, "RetornoEnvioLoteRPS");
    // The provider may answer under the name of the request element; the contents are read in the
    // same way under both roots.
    if (raiz.isEmpty())
        raiz = b.Extrai(doc, "ReqEnvioLoteRPS");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    CabecalhoDSF(b, raiz, InfRec);
    // The note keys are collected even when the header's Sucesso is not "true", so their presence
    // does not show that the batch was accepted.
    b.Cada(raiz, "ChaveNFSeRPS", [&](const QByteArray& e) {
        TChaveNFeRPS& c = InfRec.ListaChaveNFeRPS.Add().ChaveNFeRPS;
        c.Numero = b.Str(e, "NumeroNFe");
        c.CodigoVerificacao = b.Str(e, "CodigoVerificacao");
        c.NumeroRPS = b.Str(e, "NumeroRPS");
    });
    AlertasErrosDSF(b, doc, InfRec, true);
    return true;
}

bool TretEnvLote::LerXml_proEquiplano()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    const int antes = InfRec.MsgRetorno.Count();
    InfRec.NumeroLote = b.Str(doc, "nrLote");
    InfRec.DataRecebimento = b.DatHor(doc, "dtRecebimento");
    InfRec.Protocolo = b.Str(doc, "nrProtocolo");
    LerMensagensEquiplano(b, doc, InfRec.MsgRetorno);
    // An empty mensagemRetorno group still identifies an Equiplano reply, though it adds no
    // message.
    m_achou = Preenchido(InfRec, antes) || !b.Extrai(doc, "mensagemRetorno").isEmpty();
    return true;
}

bool TretEnvLote::LerXML_proFriburgo()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    const int antes = InfRec.MsgRetorno.Count();
    InfRec.Protocolo = b.Str(doc, "Protocolo");
    InfRec.NumeroLote = b.Str(doc, "NumeroLote");
    InfRec.DataRecebimento = b.DatHor(doc, "DataRecebimento");
    b.Cada(doc, "Erro", [&](const QByteArray& e) {
        NovaMensagem(InfRec.MsgRetorno, b.Str(e, "ErroID"), b.Str(e, "ErroMensagem"), b.Str(e, "ErroSolucao"));
    });
    // Comparing with antes makes only this reply's errors count. With 0 messages before and one
    // Erro read, the count is 1 and Protocolo is emptied, because a filled protocol would be
    // judged as acceptance; NumeroLote and DataRecebimento stay.
    m_achou = Preenchido(InfRec, antes);
    // A batch with any error is refused, whatever protocol came with it.
    if (InfRec.MsgRetorno.Count() > antes)
        InfRec.Protocolo.clear();
    return true;
}

bool TretEnvLote::LerXml_proInfisc()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "confirmaLote");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    // The status decides what else is read: "100" brings the batch number, which doubles as
    // protocol, and the date; "200" brings the reasons for the refusal. With any other status only
    // Sucesso is filled, and the empty Protocolo keeps the batch from counting as accepted.
    InfRec.Sucesso = b.Str(raiz, "sit");
    if (InfRec.Sucesso == QLatin1String("100")) {
        InfRec.NumeroLote = b.Str(raiz, "cLote");
        InfRec.Protocolo = InfRec.NumeroLote;
        InfRec.DataRecebimento = b.DatHor(raiz, "dhRecbto");
    } else if (InfRec.Sucesso == QLatin1String("200")) {
        LerRecusaInfisc(b, raiz, InfRec.MsgRetorno);
    }
    return true;
}

bool TretEnvLote::LerXml_proEL()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    const int antes = InfRec.MsgRetorno.Count();
    InfRec.NumeroLote = b.Str(doc, "numeroLote");
    InfRec.DataRecebimento = b.DatHor(doc, "dataRecebimento");
    InfRec.Protocolo = b.Str(doc, "numeroProtocolo");
    LerMensagensEL(b, doc, InfRec.MsgRetorno);
    // The mensagens group alone identifies the reply, even when no message came out of it.
    m_achou = Preenchido(InfRec, antes) || !b.Extrai(doc, "mensagens").isEmpty();
    return true;
}

bool TretEnvLote::LerXml_proNFSeBrasil()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    const int antes = InfRec.MsgRetorno.Count();
    const QByteArray resposta = b.Extrai(doc, "RespostaLoteRps");
    if (!resposta.isEmpty()) {
        InfRec.Sucesso = b.Str(resposta, "Sucesso");
        // The batch number is taken only when the reply has a success text, whatever that text
        // says.
        if (!InfRec.Sucesso.isEmpty())
            InfRec.NumeroLote = b.Str(resposta, "NumeroLote");
        InfRec.Protocolo = b.Str(resposta, "Protocolo");
        // The provider may put this sentence where the protocol belongs. It must be emptied, or a
        // non-empty Protocolo would make the batch look accepted. toUpper lets the sentence match
        // in any letter case.
        if (InfRec.Protocolo.toUpper() == QLatin1String("NAO FOI GERADO NUMERO DE PROTOCOLO PARA ESSA TRANSACAO."))
            InfRec.Protocolo.clear();
    }
    // These entries are plain text without a code, so the code stays empty; each text ends in a
    // carriage return.
    const auto texto = [&](const QByteArray& e) {
        NovaMensagem(InfRec.MsgRetorno, {}, QString::fromLatin1(ConteudoElemento(e)) + QChar(13));
    };
    b.Cada(b.Extrai(doc, "erros"), "erro", texto);
    // Confirmations join the errors in MsgRetorno, so a filled list does not by itself mean
    // failure here.
    b.Cada(b.Extrai(doc, "confirmacoes"), "confirmacao", texto);
    m_achou = !resposta.isEmpty() || InfRec.MsgRetorno.Count() > antes;
    return true;
}

bool TretEnvLote::LerXml_proGoverna()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    // A reply may hold several RetornoLoteRps groups and their results add up in the one InfRec.
    // With no group m_achou is left alone, and LerRetorno handles the reply as not recognised in
    // spite of the true returned below.
    b.Cada(doc, "RetornoLoteRps", [&](const QByteArray& lote) {
        m_achou = true;
        b.Cada(lote, "DesOco", [&](const QByteArray& e) {
            const QString t = b.Str(e, "DesOco");
            // The success texts are dropped, so MsgRetorno keeps only what went wrong: "RPS
            // importado com sucesso" adds nothing. The match is case-sensitive.
            if (!t.contains(QLatin1String("OK!")) && !t.contains(QLatin1String("importado com sucesso")))
                NovaMensagem(InfRec.MsgRetorno, {}, t);
        });
        b.Cada(lote, "InfRetRps", [&](const QByteArray& e) {
            const QString flag = b.Str(e, "FlgRet");
            // Only notes flagged "V" give a key and mark the batch as received.
            if (flag != QLatin1String("V"))
                return;
            // The date is this computer's clock at reading time, not a value from the reply.
            InfRec.DataRecebimento = ZvUtil::DateTimeToDays(QDateTime::currentDateTime());
            // There is no protocol to copy, so "0" stands in: it is not empty, and a filled
            // protocol is what marks the batch as accepted. One "V" note among several is enough
            // to set it.
            InfRec.Protocolo = QStringLiteral("0");
            InfRec.Sucesso = flag;
            TChaveNFeRPS& c = InfRec.ListaChaveNFeRPS.Add().ChaveNFeRPS;
            c.Numero = b.Str(e, "NumNot");
            c.CodigoVerificacao = b.Str(e, "CodVer");
            c.NumeroRPS = b.Str(e, "NumRPS");
        });
    });
    return true;
}

bool TretEnvLote::LerXml_proCONAM()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "Sdt_processarpsout");
    // True with m_achou untouched: the decision about an unrecognised reply is left to LerRetorno.
    if (raiz.isEmpty())
        return true;
    m_achou = true;
    InfRec.Sucesso = b.Str(raiz, "Id");
    // Id carries a sentence, not a code, and only this exact text gives the batch a number and a
    // protocol. Otherwise both stay empty and the reason is in Messages.
    if (InfRec.Sucesso == QLatin1String("Arquivo Aceito")) {
        InfRec.NumeroLote = b.Str(raiz, "Protocolo");
        InfRec.Protocolo = InfRec.NumeroLote;
    }
    b.Cada(b.Extrai(raiz, "Messages"), "Message",
           [&](const QByteArray& e) { NovaMensagem(InfRec.MsgRetorno, b.Str(e, "Id"), b.Str(e, "Description")); });
    return true;
}

bool TretEnvLote::LerXml_proSP()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "RetornoEnvioLoteRPS");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    const QByteArray cab = b.Extrai(raiz, "Cabecalho");
    if (!cab.isEmpty()) {
        InfRec.Sucesso = b.Str(cab, "Sucesso");
        // The batch number, protocol and date are copied from the São Paulo data only when that
        // data was read. Sucesso is set before, so it is kept in both cases.
        if (LerInformacoesLoteSP(b, cab, InfRec.InformacoesLote)) {
            InfRec.NumeroLote = InfRec.InformacoesLote.NumeroLote;
            InfRec.Protocolo = InfRec.NumeroLote;
            InfRec.DataRecebimento = InfRec.InformacoesLote.DataEnvioLote;
        }
    }
    // Keys and messages are looked for under the root, outside the header test, so they are read
    // even without a Cabecalho.
    b.Cada(raiz, "ChaveNFeRPS", [&](const QByteArray& e) {
        LerChaveNFeRPSSP(b, e, InfRec.ListaChaveNFeRPS.Add().ChaveNFeRPS);
    });
    LerMensagensSP(b, raiz, InfRec.MsgRetorno);
    return true;
}

} // namespace zvnfs
