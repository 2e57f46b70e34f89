/*
 * Runs the NFS-e use cases on a fixed set of operation objects that live as long as the holder and
 * keep their fields between calls. A call fills the fields, runs the operation and, in most cases,
 * passes through executa so that a refusal is raised. After a batch send, the protocol it obtained
 * is copied to the situation and batch consults, which may then run in the same call.
 * RpsSemResposta links calls over time: enviaRegistrando adds the keys of an unanswered send, and
 * consultaPendentes takes them out before another send may go.
 */
#include "dfe/nfse/WebServicesNFSe.h"

#include "core/Utf8.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/ZvNFSe.h"

namespace zvnfs {

using P = TnfseProvedor;

namespace {

// Number and series are trimmed so that padding does not make two keys of one RPS, and the bar
// keeps the parts apart: number "1" with series "23" gives "1|23|..." while "12" with "3" gives
// "12|3|...". Keys put into RpsSemResposta from outside must have this same form, or they will not
// be found.
QString chaveRps(const TNFSe& n)
{
    return n.IdentificacaoRps.Numero.trimmed() + QLatin1Char('|') + n.IdentificacaoRps.Serie.trimmed() + QLatin1Char('|')
           + TipoRPSToCode(n.IdentificacaoRps.Tipo);
}

} // namespace

// The operations get the same owner and, but for TNFSeEnvioWebService, its note list too, so the
// owner's list must exist before this object is built. Several methods below rely on that sharing:
// they run a consult and then look at the list for its result.
TWebServices::TWebServices(TZvNFSe& owner)
    : m_owner(owner), m_gerarLote(std::make_unique<TNFSeGerarLoteRPS>(owner, owner.NotasFiscais())),
      m_enviarLote(std::make_unique<TNFSeEnviarLoteRPS>(owner, owner.NotasFiscais())),
      m_enviarSincrono(std::make_unique<TNFSeEnviarSincrono>(owner, owner.NotasFiscais())),
      m_gerarNFSe(std::make_unique<TNFSeGerarNFSe>(owner, owner.NotasFiscais())),
      m_consSit(std::make_unique<TNFSeConsultarSituacaoLoteRPS>(owner, owner.NotasFiscais())),
      m_consLote(std::make_unique<TNFSeConsultarLoteRPS>(owner, owner.NotasFiscais())),
      m_consNFSeRps(std::make_unique<TNFSeConsultarNFSeRPS>(owner, owner.NotasFiscais())),
      m_consNFSe(std::make_unique<TNFSeConsultarNFSe>(owner, owner.NotasFiscais())),
      m_canc(std::make_unique<TNFSeCancelarNFSe>(owner, owner.NotasFiscais())),
      m_sub(std::make_unique<TNFSeSubstituirNFSe>(owner, owner.NotasFiscais())),
      m_abrir(std::make_unique<TNFSeAbrirSessao>(owner, owner.NotasFiscais())),
      m_fechar(std::make_unique<TNFSeFecharSessao>(owner, owner.NotasFiscais())),
      m_envio(std::make_unique<TNFSeEnvioWebService>(owner))
{
}

// Defined here because destroying the unique_ptr members needs the complete operation types, which
// the header only forward-declares.
TWebServices::~TWebServices() = default;

// Turns a false result into a raised error carrying the operation's own message. Callers that must
// treat a false as a plain answer call Executar directly instead.
bool TWebServices::executa(TNFSeWebService& op)
{
    const bool r = op.Executar();
    if (!r)
        op.LevantarErro(op.Msg);
    return r;
}

bool TWebServices::GeraLote(const QString& ALote)
{
    m_gerarLote->NumeroLoteGerar = ALote;
    return m_gerarLote->Executar();
}

// Settles the pending RPS of the current list before a send. Take a list of RPS 1, 2 and 3, all
// pending: if all three were issued the result is true and nothing is sent; if none was, the
// result is false and the batch goes; if only 1 was, an error naming it stops the send.
bool TWebServices::consultaPendentes()
{
    TNotasFiscais& notas = m_owner.NotasFiscais();
    QStringList emitidas;
    int pendentes = 0;
    for (int i = 0; i < notas.Count(); ++i) {
        TNFSe& n = notas[i].NFSe();
        const QString chave = chaveRps(n);
        if (!RpsSemResposta.contains(chave))
            continue;
        ++pendentes;
        // Raises when the provider cannot be asked: the RPS stay pending, nothing goes.
        m_consNFSeRps->NumeroRps = n.IdentificacaoRps.Numero;
        m_consNFSeRps->Serie = n.IdentificacaoRps.Serie;
        m_consNFSeRps->Tipo = TipoRPSToCode(n.IdentificacaoRps.Tipo);
        // Executar and not executa: a false here means that no note was found, which is a valid
        // answer and must not be raised.
        const bool achada = m_consNFSeRps->Executar();
        // The note is read from the list again after the consult; a filled Numero is what counts
        // as issued.
        if (achada && !notas[i].NFSe().Numero.isEmpty())
            emitidas << notas[i].NFSe().IdentificacaoRps.Numero;
        else
            RpsSemResposta.remove(chave); // the provider has no note of it: it may go
    }
    if (emitidas.isEmpty())
        return false;
    // Issued RPS leave the set only after the whole list was asked. If a later consult raises,
    // those already found issued are still pending and are asked about again next time.
    for (const QString& e : emitidas)
        for (int i = 0; i < notas.Count(); ++i)
            if (notas[i].NFSe().IdentificacaoRps.Numero == e)
                RpsSemResposta.remove(chaveRps(notas[i].NFSe()));
    // Compared with the whole list, not with the pending notes: with three notes of which two were
    // pending and both were issued, 2 differs from 3 and the call refuses, since the third was not
    // yet sent.
    if (emitidas.size() == notas.Count())
        return true;
    // Part of the batch was issued already: sending the rest with them would issue them twice.
    m_enviarLote->LevantarErro(s("As RPS %1 já foram emitidas pelo provedor (envio anterior sem resposta); "
                                 "retire-as do lote antes de enviar as demais.")
                                   .arg(emitidas.join(QStringLiteral(", "))));
    Q_UNUSED(pendentes);
    return false;
}

namespace {

// Runs a send; when its request went out unanswered, its RPS are recorded as pending before the
// error goes on.
template <class Op>
bool enviaRegistrando(Op& op, TNotasFiscais& notas, QSet<QString>& pendentes)
{
    // A batch travels as one request, so a missing reply leaves every note of the list in doubt,
    // not a single one.
    const auto registra = [&] {
        if (!op.SemResposta())
            return;
        for (int i = 0; i < notas.Count(); ++i)
            pendentes.insert(chaveRps(notas[i].NFSe()));
    };
    bool r = false;
    try {
        r = op.Executar();
    } catch (const std::exception& e) {
        // The keys must be recorded before anything is rethrown or raised, as no later step of
        // this call would do it.
        registra();
        // An error that is not a missing reply goes on unchanged. Only a missing reply is replaced
        // by the message below, which tells the user that the RPS will be consulted first.
        if (!op.SemResposta())
            throw;
        op.LevantarErro(s("O provedor não respondeu ao envio do lote %1. As RPS serão consultadas antes de "
                          "qualquer novo envio.")
                            .arg(op.NumeroLote),
                        &e);
        return false;
    }
    // Also needed without an exception: an operation may return normally and still report that it
    // got no reply.
    registra();
    if (!r)
        op.LevantarErro(op.Msg);
    return r;
}

} // namespace

// Sends a batch in up to four steps: settle what is pending, send, hand the protocol on, consult.
// A true may therefore also mean that the notes had been issued by an earlier send and that
// nothing went out now.
bool TWebServices::Envia(const QString& ALote)
{
    const TGeralConfNFSe& g = m_owner.Configuracoes().Geral();
    const P prov = g.Provedor();
    if (!RpsSemResposta.isEmpty() && consultaPendentes())
        return true;
    bool resultado = false;
    m_enviarLote->NumeroLote = ALote;
    if (prov == P::proEL) {
        m_abrir->NumeroLote = ALote;
        const bool aberta = m_abrir->Executar();
        // The session hash goes from the opening to the send, and fecha later passes it on to the
        // closing.
        m_enviarLote->HashIdent = m_abrir->HashIdent;
        if (!aberta)
            m_abrir->LevantarErro(m_abrir->Msg);
        // The session is closed whatever became of the batch; a failed close leaves the batch's
        // outcome as it was (a batch taken is not sent again for it).
        const auto fecha = [&] {
            m_fechar->NumeroLote = ALote;
            m_fechar->HashIdent = m_enviarLote->HashIdent;
            try {
                m_fechar->Executar();
            } catch (const std::exception&) {
            }
        };
        // The session must be closed on both paths. fecha swallows its own exceptions, so the
        // rethrow passes on the error of the send and not one of the closing.
        try {
            resultado = enviaRegistrando(*m_enviarLote, m_owner.NotasFiscais(), RpsSemResposta);
        } catch (...) {
            fecha();
            throw;
        }
        fecha();
    } else {
        resultado = enviaRegistrando(*m_enviarLote, m_owner.NotasFiscais(), RpsSemResposta);
    }
    // Copied before the result is tested, so that a separate consult can use these values even
    // when no consult follows here.
    m_consSit->Protocolo = m_enviarLote->Protocolo;
    m_consSit->NumeroLote = m_enviarLote->NumeroLote;
    m_consLote->Protocolo = m_enviarLote->Protocolo;
    m_consLote->NumeroLote = m_enviarLote->NumeroLote;
    if (!g.ConsultaLoteAposEnvio || !resultado)
        return resultado;
    // The situation is asked before the batch itself. A failure raises in executa, so the batch
    // consult below is then not reached.
    if (ProvedorToVersaoNFSe(prov) == TVersaoNFSe::ve100 && prov != P::proGoverna)
        executa(*m_consSit);
    // For these providers the call ends with the accepted send, without a batch consult.
    if (prov == P::proEL || prov == P::proInfisc || prov == P::proGoverna || prov == P::proInfiscv11)
        return true;
    // From here the result is the consult's: an error raised now does not mean that the batch was
    // refused.
    return executa(*m_consLote);
}

// Keeps the same guard and recording of unanswered sends as Envia, but opens no session for any
// provider.
bool TWebServices::EnviaSincrono(const QString& ALote)
{
    const TGeralConfNFSe& g = m_owner.Configuracoes().Geral();
    const P prov = g.Provedor();
    if (!RpsSemResposta.isEmpty() && consultaPendentes())
        return true;
    m_enviarSincrono->NumeroLote = ALote;
    const bool resultado = enviaRegistrando(*m_enviarSincrono, m_owner.NotasFiscais(), RpsSemResposta);
    m_consSit->Protocolo = m_enviarSincrono->Protocolo;
    m_consSit->NumeroLote = m_enviarSincrono->NumeroLote;
    m_consLote->Protocolo = m_enviarSincrono->Protocolo;
    if (!g.ConsultaLoteAposEnvio || !resultado)
        return resultado;
    if (ProvedorToVersaoNFSe(prov) == TVersaoNFSe::ve100)
        executa(*m_consSit);
    if (prov == P::proInfisc || prov == P::proInfiscv11)
        return true;
    return executa(*m_consLote);
}

bool TWebServices::Gera(int ARps, int ALote)
{
    m_gerarNFSe->NumeroRps = QString::number(ARps);
    m_gerarNFSe->NumeroLote = QString::number(ALote);
    return executa(*m_gerarNFSe);
}

// Takes the protocol first and the batch number second, the reverse of ConsultaLoteRps. Both are
// strings, so swapped arguments compile without a warning.
bool TWebServices::ConsultaSituacao(const QString& AProtocolo, const QString& ANumLote)
{
    m_consSit->Protocolo = AProtocolo;
    m_consSit->NumeroLote = ANumLote;
    return executa(*m_consSit);
}

bool TWebServices::ConsultaLoteRps(const QString& ANumLote, const QString& AProtocolo)
{
    m_consLote->NumeroLote = ANumLote;
    m_consLote->Protocolo = AProtocolo;
    return executa(*m_consLote);
}

bool TWebServices::ConsultaNFSeporRps(const QString& ANumero, const QString& ASerie, const QString& ATipo)
{
    m_consNFSeRps->NumeroRps = ANumero;
    m_consNFSeRps->Serie = ASerie;
    m_consNFSeRps->Tipo = ATipo;
    const bool r = executa(*m_consNFSeRps);
    // Asked and answered: a pending RPS of an unanswered send is settled either way.
    for (int i = 0; i < m_owner.NotasFiscais().Count(); ++i) {
        const TNFSe& n = m_owner.NotasFiscais()[i].NFSe();
        if (n.IdentificacaoRps.Numero == ANumero && n.IdentificacaoRps.Serie == ASerie)
            RpsSemResposta.remove(chaveRps(n));
    }
    return r;
}

// Every filter is assigned on each call, also the empty defaults, so none is left over from an
// earlier query on the same operation object.
bool TWebServices::ConsultaNFSe(const QDateTime& ADataInicial, const QDateTime& ADataFinal, const QString& NumeroNFSe,
                                int APagina, const QString& ACNPJTomador, const QString& AIMTomador,
                                const QString& ANomeInter, const QString& ACNPJInter, const QString& AIMInter,
                                const QString& ASerie)
{
    TNFSeConsultarNFSe& c = *m_consNFSe;
    c.DataInicial = ADataInicial;
    c.DataFinal = ADataFinal;
    c.NumeroNFSe = NumeroNFSe;
    c.Pagina = APagina;
    c.CNPJTomador = ACNPJTomador;
    c.IMTomador = AIMTomador;
    c.NomeInter = ANomeInter;
    c.CNPJInter = ACNPJInter;
    c.IMInter = AIMInter;
    c.Serie = ASerie;
    return executa(c);
}

bool TWebServices::CancelaNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                               const QString& AMotivoCancelamento)
{
    // Cleared before the request, so that a message from an earlier cancellation is not taken for
    // one of this call.
    m_msgConsultaCanc.clear();
    m_canc->CodigoCancelamento = ACodigoCancelamento;
    m_canc->NumeroNFSe = ANumeroNFSe;
    m_canc->MotivoCancelamento = AMotivoCancelamento;
    if (!executa(*m_canc))
        return false;

    // The city accepted: the note is cancelled from this reply on, whatever the consult says.
    TNotasFiscais& notas = m_owner.NotasFiscais();
    // The reply's time is used when it brought one, otherwise the local clock. It is fixed once,
    // so both calls of marca write the same moment.
    const double quando = m_canc->DataHora > 0 ? m_canc->DataHora : ZvUtil::DateTimeToDays(QDateTime::currentDateTime());
    const auto marca = [&] {
        // Tested inside the lambda because marca runs again after a consult that works on the same
        // list.
        if (notas.Count() == 0)
            return;
        TNFSe& n = notas[0].NFSe();
        n.Cancelada = TnfseSimNao::snSim;
        n.NfseCancelamento.DataHora = quando;
        n.NfseCancelamento.Pedido.CodigoCancelamento = ACodigoCancelamento;
    };
    marca();

    const P prov = m_owner.Configuracoes().Geral().Provedor();
    // These providers get no consult after the cancellation. The empty list must also leave here,
    // since the consults below read notas[0].
    if (prov == P::proISSNET || prov == P::proEL || prov == P::proCONAM || prov == P::proABase || notas.Count() == 0)
        return true;
    if (prov == P::proInfisc || prov == P::proInfiscv11)
        return true;
    // The consults run through Executar, so a false becomes a stored message. An exception is
    // caught for the same reason: nothing in this block may undo the accepted cancellation.
    try {
        bool ok;
        if (prov == P::proSystemPro) {
            m_consNFSe->NumeroNFSe = notas[0].NFSe().Numero;
            m_consNFSe->Pagina = 1;
            ok = m_consNFSe->Executar();
            if (!ok)
                m_msgConsultaCanc = m_consNFSe->Msg;
        } else {
            const TNFSe& n = notas[0].NFSe();
            m_consNFSeRps->NumeroRps = n.IdentificacaoRps.Numero;
            m_consNFSeRps->Serie = n.IdentificacaoRps.Serie;
            m_consNFSeRps->Tipo = TipoRPSToCode(n.IdentificacaoRps.Tipo);
            ok = m_consNFSeRps->Executar();
            if (!ok)
                m_msgConsultaCanc = m_consNFSeRps->Msg;
        }
        // Gives a text to a failed consult that left none, because an empty message tells the
        // caller that it went well.
        if (!ok && m_msgConsultaCanc.isEmpty())
            m_msgConsultaCanc = s("A consulta após o cancelamento não trouxe a NFS-e.");
    } catch (const std::exception& e) {
        m_msgConsultaCanc = TZvDFe::MensagemDe(e);
    }
    marca(); // the consult's copy of the note may be older than the cancellation
    return true;
}

bool TWebServices::SubstituiNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                                 const QString& AMotivoCancelamento)
{
    m_sub->NumeroNFSe = ANumeroNFSe;
    m_sub->CodigoCancelamento = ACodigoCancelamento;
    // Must come before the access to notas[0] below, which supplies the RPS number of the
    // substitute.
    if (m_owner.NotasFiscais().Count() == 0) {
        m_sub->LevantarErro(s("ERRO: Nenhum RPS adicionado ao Lote"));
        return false;
    }
    m_sub->NumeroRps = m_owner.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero;
    m_sub->MotivoCancelamento = AMotivoCancelamento;
    return executa(*m_sub);
}

} // namespace zvnfs
