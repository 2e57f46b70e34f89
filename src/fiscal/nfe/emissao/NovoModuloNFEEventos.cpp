// The events of an authorised NF-e sent to the tax authority: its cancellation (110111) and its
// correction letters (110110). Both go the same way; only the event's detail and the texts differ.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "dfe/core/Estados.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "dfe/core/ZvDFeException.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/NFeEnvEvento.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"

#include <QDateTime>

namespace {

// What tells one event from the other.
struct TEventoNovoModuloNFEEventos {
    zvConversao::TpcnTpEvento tipo;
    int nSeqEvento = 1;
    QString sProtAut;      // the cancellation's authorisation protocol
    QString sTexto;        // the cancellation's justification, the letter's correction
    QString sProgresso;    // the progress window's line
    QString sTitulo;       // the reply window's title
    QString sFalha;        // the notice of a refused event
};

// The authority's answers that register an event: the batch processed (128) as the first result,
// registered (135), registered without link (136), registered out of time (155: the document is
// cancelled all the same).
bool registraNovoModuloNFEEventos(int cStat)
{
    return cStat == 128 || cStat == 135 || cStat == 136 || cStat == 155;
}

bool enviaNovoModuloNFEEventos(TFrmNovoModuloNFE& m, const QString& idLote, const QString& sChaveNFE,
                               const TEventoNovoModuloNFEEventos& e, QString& sMemoResp)
{
    m.MemoEnvio.clear();
    m.MemoRetorno.clear();
    m.sRetEvento.clear();
    m.bDuplicidade = false;

    TZvNFe& nfe = m.ZvNFe1();
    TEventoNFe& eventos = nfe.EventoNFe();
    eventos.Evento.clear();
    eventos.idLote = idLote.toLongLong();
    TInfEventoCollectionItem item;
    TInfEvento& ev = item.InfEvento;
    ev.chNFe = sChaveNFE.trimmed();
    ev.CNPJ = m.Controles.edtEmitCNPJ;
    // Now on the fiscal clock of the key's state, the offset the event is written with.
    ev.dhEvento = zvAuxiliar::HoraFiscal(zvAuxiliar::CodigoUFParaSigla(sChaveNFE.trimmed().left(2).toInt()), QDateTime::currentDateTime());
    ev.tpEvento = e.tipo;
    ev.nSeqEvento = e.nSeqEvento;
    if (e.tipo == zvConversao::TpcnTpEvento::teCancelamento) {
        ev.detEvento.xJust = e.sTexto;
        ev.detEvento.nProt = e.sProtAut.trimmed();
    } else {
        ev.detEvento.xCorrecao = e.sTexto;
    }
    eventos.Evento.append(item);

    // The progress window goes before a failure of the send is passed on.
    TExecucaoNFe execucao(nfe);
    QString erro;
    const qint64 iLote = eventos.idLote;
    const bool ok = ExecutaComProgressoNFe(
        execucao, e.sProgresso, [iLote](TZvNFe& z) { return z.EnviarEvento(static_cast<int>(iLote)); }, &erro);
    if (!ok)
        throw EZvNFeException(erro.isEmpty() ? e.sFalha : erro);

    TNFeEnvEvento& envio = nfe.WebServices().EnvEvento();
    sMemoResp = QString::fromUtf8(envio.RetWS);
    m.memoRespWS = QString::fromUtf8(envio.RetornoWS);
    m.MemoEnvio = QString::fromUtf8(envio.EnvelopeSoap);
    m.MemoRetorno = sMemoResp;
    m.LoadXML(sMemoResp);

    const QList<TRetInfEvento>& resultados = envio.EventoRetorno().retEvento;
    const int cStat = resultados.isEmpty() ? envio.cStat : resultados.first().cStat;
    const QString sTpAmb = resultados.isEmpty() ? envio.EventoRetorno().tpAmb : resultados.first().tpAmb;
    const QString sMotivo = resultados.isEmpty() ? envio.xMotivo : resultados.first().xMotivo;

    TFrmMsgRetornoNFE janela;
    janela.SetTitulo(e.sTitulo);
    janela.CarregaEnvio(m.MemoEnvio);
    janela.CarregaRetorno(sMemoResp);
    janela.CriaPainel(sTpAmb.trimmed() == QLatin1String("1") ? s("Ambiente: PRODUÇÃO") : s("Ambiente: HOMOLOGAÇÃO"));
    janela.CriaPainel(s("Código do status: ") + QString::number(cStat));
    janela.CriaPainel(s("Motivo: ") + sMotivo);
    m.MostraRetorno(janela);

    if (!resultados.isEmpty() && registraNovoModuloNFEEventos(cStat)) {
        m.sRetEvento = m.memoRespWS;
        return true;
    }
    if (cStat == 573)
        m.bDuplicidade = true;
    m.Mensagens().Informacao(e.sFalha, kInformacao);
    return false;
}

} // namespace

bool TFrmNovoModuloNFE::CancelarNFe(const QString& idLote, const QString& sChave, const QString& sProtAut,
                                    const QString& sJustificativa, QString& sMemoResp)
{
    TEventoNovoModuloNFEEventos e;
    e.tipo = zvConversao::TpcnTpEvento::teCancelamento;
    // A document has one cancellation: its sequence is always 1.
    e.nSeqEvento = 1;
    e.sProtAut = sProtAut;
    e.sTexto = sJustificativa;
    e.sProgresso = s("Cancelamento da NF-e");
    e.sTitulo = s("CANCELAMENTO DE NF-E");
    e.sFalha = s("Falha no envio do cancelamento.");
    return enviaNovoModuloNFEEventos(*this, idLote, sChave, e, sMemoResp);
}

bool TFrmNovoModuloNFE::CartaDeCorrecao(const QString& idLote, const QString& sChave, const QString& sSequencia,
                                        const QString& sJustificativa, QString& sMemoResp)
{
    TEventoNovoModuloNFEEventos e;
    e.tipo = zvConversao::TpcnTpEvento::teCCe;
    e.nSeqEvento = sSequencia.trimmed().toInt();
    e.sTexto = sJustificativa;
    e.sProgresso = s("CARTA DE CORREÇÃO");
    e.sTitulo = s("CARTA DE CORREÇÃO");
    e.sFalha = s("Falha no envio da carta de correção.");
    return enviaNovoModuloNFEEventos(*this, idLote, sChave, e, sMemoResp);
}
