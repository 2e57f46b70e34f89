#include "dfe/nfse/RetCancNFSe.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/LeituraRetornoNFSe.h"

#include <QDateTime>

namespace zvnfs {

namespace {

using P = TnfseProvedor;

double Agora()
{
    return ZvUtil::DateTimeToDays(QDateTime::currentDateTime());
}

double HojeMeiaNoite()
{
    return ZvUtil::DateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// The ABRASF messages of a reply: those of the root's ListaMensagemRetorno, or, when the root has
// none, those of the first ListaMensagemRetorno anywhere in the reply (a provider that answers
// outside the root); then the SOAP faults. True when any was read.
template <class C>
bool MensagensABRASF(TBuscaRetorno& b, const QByteArray& raiz, const QByteArray& doc, C& lista)
{
    const int antes = lista.Count();
    QByteArray listaMsg = b.Extrai(raiz, "ListaMensagemRetorno");
    if (listaMsg.isEmpty())
        listaMsg = b.Extrai(doc, "ListaMensagemRetorno");
    b.Cada(listaMsg, "MensagemRetorno", [&](const QByteArray& e) { LerMensagemABRASF(b, e, lista.Add()); });
    LerFaults(b, doc, lista);
    return lista.Count() > antes;
}

} // namespace

bool TretCancNFSe::Cancelada() const
{
    return InfCanc.DataHora > 0 || InfCanc.Sucesso == QLatin1String("S");
}

bool TretCancNFSe::LerXml()
{
    return LerRetorno(Leitor, Provedor, Operacao, MsgErro, m_achou, [this] {
        switch (Provedor) {
        case P::proIssDSF:
        case P::proCTA: return LerXml_proISSDSF();
        case P::proEquiplano: return LerXML_proEquiplano();
        case P::proEL: return LerXml_proEL();
        case P::proEgoverneISS: return LerXML_proEGoverneISS();
        case P::proInfisc:
        case P::proInfiscv11: return LerXml_proInfisc();
        case P::proNFSeBrasil: return LerXml_proNFSeBrasil();
        case P::proCONAM: return LerXml_proCONAM();
        case P::proGoverna: return LerXml_proGoverna();
        case P::proSP: return LerXml_proSP();
        default: return LerXml_ABRASF();
        }
    });
}

bool TretCancNFSe::LerXml_ABRASF()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    if (Provedor == P::proGINFES) {
        const QByteArray raiz = b.Extrai(doc, "CancelarNfseResposta");
        if (!raiz.isEmpty()) {
            m_achou = true;
            const QString sucesso = b.Str(raiz, "Sucesso");
            if (sucesso.toLower() == QLatin1String("true")) {
                InfCanc.DataHora = b.DatHor(raiz, "DataHora");
                InfCanc.Sucesso = sucesso;
                InfCanc.MsgCanc = b.Str(raiz, "Mensagem");
            } else {
                InfCanc.DataHora = 0;
            }
            InfCanc.Pedido.InfID.ID.clear();
            InfCanc.Pedido.CodigoCancelamento.clear();
        }
        // Ginfes tells a cancellation done as a message too; only another text is a message.
        const QByteArray msg = b.Extrai(doc, "MensagemRetorno");
        if (!msg.isEmpty()) {
            m_achou = true;
            if (!b.Str(msg, "Mensagem").toLower().contains(QLatin1String("cancelada com sucesso")))
                LerMensagemABRASF(b, msg, InfCanc.MsgRetorno.Add());
        }
        const int antes = InfCanc.MsgRetorno.Count();
        LerFaults(b, doc, InfCanc.MsgRetorno);
        m_achou = m_achou || InfCanc.MsgRetorno.Count() > antes;
        return true;
    }

    QByteArray raiz;
    for (const char* r : {"CancelarNfseResposta", "Cancelarnfseresposta", "CancelarNfseReposta", "CancelarNfseResult"})
        if (!(raiz = b.Extrai(doc, r)).isEmpty())
            break;
    if (!raiz.isEmpty()) {
        m_achou = true;
        InfCanc.DataHora = b.DatHor(raiz, "DataHora");
        if (InfCanc.DataHora == 0)
            InfCanc.DataHora = b.DatHor(raiz, "DataHoraCancelamento");
        InfCanc.Confirmacao = b.Atributo(raiz, "Id=", "Confirmacao");
        InfCanc.Sucesso = b.Str(raiz, "Sucesso");
        if (Provedor == P::proAgili)
            InfCanc.Protocolo = b.Str(raiz, "ProtocoloRequerimentoCancelamento");
        TPedidoCancelamento& pedido = InfCanc.Pedido;
        pedido.InfID.ID = b.Atributo(raiz, "Id=", "InfPedidoCancelamento");
        if (pedido.InfID.ID.isEmpty())
            pedido.InfID.ID = b.Atributo(raiz, "id=", "InfPedidoCancelamento");
        pedido.CodigoCancelamento = b.Str(raiz, "CodigoCancelamento");
        if (Provedor == P::proSimplISS)
            InfCanc.Sucesso = pedido.CodigoCancelamento;
        const QByteArray id = b.Extrai(raiz, "IdentificacaoNfse");
        if (!id.isEmpty()) {
            pedido.IdentificacaoNfse.Numero = b.Str(id, "Numero");
            pedido.IdentificacaoNfse.Cnpj = b.Str(id, "Cnpj");
            pedido.IdentificacaoNfse.InscricaoMunicipal = b.Str(id, "InscricaoMunicipal");
            pedido.IdentificacaoNfse.CodigoMunicipio = b.Str(id, "CodigoMunicipio");
        }
        pedido.signature.URI = b.Atributo(doc, "URI=", "Reference");
        pedido.signature.DigestValue = b.Str(doc, "DigestValue");
        pedido.signature.SignatureValue = b.Str(doc, "SignatureValue");
        pedido.signature.X509Certificate = b.Str(doc, "X509Certificate");
    }
    if (MensagensABRASF(b, raiz, doc, InfCanc.MsgRetorno))
        m_achou = true;
    return true;
}

bool TretCancNFSe::LerXml_proISSDSF()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    const QByteArray raiz = b.Extrai(doc, "RetornoCancelamentoNFSe");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    const QByteArray cab = b.Extrai(raiz, "Cabecalho");
    if (!cab.isEmpty()) {
        InfCanc.Sucesso = b.Str(cab, "Sucesso");
        // The city answers "S", or "true" as its send reply does.
        if (InfCanc.Sucesso == QLatin1String("S") || InfCanc.Sucesso == QLatin1String("true"))
            InfCanc.DataHora = HojeMeiaNoite();
    }
    if (!b.Extrai(doc, "NotasCanceladas").isEmpty())
        b.Cada(raiz, "Nota", [&](const QByteArray& e) {
            TNotasCanceladasCollectionItem& n = InfCanc.NotasCanceladas.Add();
            n.InscricaoMunicipalPrestador = b.Str(e, "InscricaoMunicipalPrestador");
            n.NumeroNota = b.Str(e, "NumeroNota");
            n.CodigoVerficacao = b.Str(e, "CodigoVerificacao");
        });
    const auto mensagem = [&](const QByteArray& e) {
        NovaMensagem(InfCanc.MsgRetorno, b.Str(e, "Codigo"), b.Str(e, "Descricao"));
    };
    if (!b.Extrai(doc, "Alertas").isEmpty())
        b.Cada(raiz, "Alerta", mensagem);
    if (!b.Extrai(doc, "Erros").isEmpty())
        b.Cada(raiz, "Erro", mensagem);
    return true;
}

bool TretCancNFSe::LerXML_proEquiplano()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    InfCanc.Sucesso = b.Str(doc, "Sucesso");
    InfCanc.DataHora = b.DatHor(doc, "dtCancelamento");
    LerMensagensEquiplano(b, doc, InfCanc.MsgRetorno);
    m_achou = !InfCanc.Sucesso.isEmpty() || InfCanc.DataHora != 0 || InfCanc.MsgRetorno.Count() > 0 ||
              !b.Extrai(doc, "mensagemRetorno").isEmpty();
    return true;
}

bool TretCancNFSe::LerXml_proInfisc()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "resCancelaNFSe");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    InfCanc.Sucesso = b.Str(raiz, "sit");
    if (InfCanc.Sucesso == QLatin1String("100")) {
        InfCanc.Pedido.IdentificacaoNfse.Cnpj = b.Str(raiz, "CNPJ");
        InfCanc.Pedido.IdentificacaoNfse.Numero = b.Str(raiz, "chvAcessoNFS-e");
        InfCanc.DataHora = b.DatHor(raiz, "dhRecbto");
    } else if (InfCanc.Sucesso == QLatin1String("200")) {
        LerRecusaInfisc(b, raiz, InfCanc.MsgRetorno);
    }
    return true;
}

bool TretCancNFSe::LerXml_proEL()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    InfCanc.Sucesso = b.Str(doc, "situacao");
    if (InfCanc.Sucesso == QLatin1String("C"))
        InfCanc.DataHora = Agora();
    b.Cada(doc, "mensagens", [&](const QByteArray& e) { NovaMensagem(InfCanc.MsgRetorno, {}, b.Str(e, "mensagens")); });
    m_achou = !InfCanc.Sucesso.isEmpty() || InfCanc.MsgRetorno.Count() > 0;
    return true;
}

bool TretCancNFSe::LerXml_proNFSeBrasil()
{
    m_achou = true;
    return SemLeituraNoProvedor(Provedor, Operacao, MsgErro);
}

bool TretCancNFSe::LerXml_proSP()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "RetornoCancelamentoNFe");
    if (raiz.isEmpty())
        return false;
    m_achou = true;
    const QByteArray cab = b.Extrai(raiz, "Cabecalho");
    if (!cab.isEmpty()) {
        InfCanc.Sucesso = b.Str(cab, "Sucesso");
        if (InfCanc.Sucesso == QLatin1String("true"))
            InfCanc.DataHora = Agora();
        LerInformacoesLoteSP(b, cab, InfCanc.InformacoesLote);
    }
    LerMensagensSP(b, raiz, InfCanc.MsgRetorno);
    return true;
}

bool TretCancNFSe::LerXml_proCONAM()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "Sdt_retornocancelanfe");
    if (raiz.isEmpty())
        return true;
    m_achou = true;
    InfCanc.Sucesso = b.Str(raiz, "Retorno");
    b.Cada(b.Extrai(raiz, "Messages"), "Message", [&](const QByteArray& e) {
        NovaMensagem(InfCanc.MsgRetorno, b.Str(e, "Id"), b.Str(e, "Description"));
    });
    // A refusal comes as "false" or with its messages: it is no cancellation.
    if (InfCanc.Sucesso.toLower() != QLatin1String("false") && InfCanc.MsgRetorno.Count() == 0)
        InfCanc.DataHora = Agora();
    return true;
}

bool TretCancNFSe::LerXML_proEGoverneISS()
{
    TBuscaRetorno b;
    const QByteArray raiz = b.Extrai(Leitor.Arquivo, "CancelarResponse");
    if (raiz.isEmpty())
        return true;
    m_achou = true;
    if (b.Str(raiz, "Erro") != QLatin1String("false")) {
        NovaMensagem(InfCanc.MsgRetorno, QStringLiteral("Erro"), b.Str(raiz, "MensagemErro"));
    } else {
        // The reply carries no date: a cancellation done is dated when it is read.
        InfCanc.Sucesso = QStringLiteral("true");
        InfCanc.DataHora = Agora();
    }
    return true;
}

bool TretCancNFSe::LerXml_proGoverna()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    if (b.Extrai(doc, "RetornoLoteCancelamento").isEmpty())
        return true;
    m_achou = true;
    b.Cada(doc, "InfRetNotCan", [&](const QByteArray& g) {
        InfCanc.Sucesso = b.Str(g, "FlgRet");
        if (InfCanc.Sucesso == QLatin1String("V"))
            InfCanc.DataHora = Agora();
        b.Cada(g, "DesOco", [&](const QByteArray& e) {
            const QString t = b.Str(e, "DesOco");
            if (t.contains(QLatin1String("ja cancelada"))) {
                InfCanc.DataHora = Agora();
                NovaMensagem(InfCanc.MsgRetorno, {}, t);
            } else if (!t.contains(QLatin1String("OK!")) && !t.contains(QLatin1String("cancelada"))) {
                NovaMensagem(InfCanc.MsgRetorno, {}, t);
            }
        });
    });
    return true;
}

bool TretSubsNFSe::LerXml()
{
    return LerRetorno(Leitor, Provedor, Operacao, MsgErro, m_achou, [this] {
        switch (Provedor) {
        case P::proIssDSF: return LerXml_proISSDSF();
        case P::proEquiplano: return LerXML_proEquiplano();
        case P::proEL: return LerXML_proEL();
        case P::proInfisc:
        case P::proInfiscv11: return LerXML_proInfisc();
        case P::proNFSeBrasil: return LerXml_proNFSeBrasil();
        default: return LerXml_ABRASF();
        }
    });
}

bool TretSubsNFSe::LerXml_ABRASF()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    const QByteArray raiz = b.Extrai(doc, "SubstituirNfseResposta");
    m_achou = !raiz.isEmpty();
    if (MensagensABRASF(b, raiz, doc, MsgRetorno))
        m_achou = true;
    return true;
}

bool TretSubsNFSe::LerXml_proISSDSF()
{
    m_achou = true;
    return SemLeituraNoProvedor(Provedor, Operacao, MsgErro);
}

bool TretSubsNFSe::LerXML_proEquiplano()
{
    return LerXml_proISSDSF();
}

bool TretSubsNFSe::LerXML_proInfisc()
{
    return LerXml_proISSDSF();
}

bool TretSubsNFSe::LerXML_proEL()
{
    return LerXml_proISSDSF();
}

bool TretSubsNFSe::LerXml_proNFSeBrasil()
{
    return LerXml_proISSDSF();
}

} // namespace zvnfs
