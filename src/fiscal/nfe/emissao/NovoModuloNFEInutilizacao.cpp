// A range of numbers voided at the tax authority. What the authority answered is kept in
// InutRetorno for the caller to record: the protocol with its time and the procInutNFe, without
// which the fiscal books never see the voiding.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Utf8.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/ZvDFeException.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "dfe/nfe/ExecucaoNFe.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "dfe/ssl/Transporte.h"

#include <QRegularExpression>

namespace {

// A number text as a whole number; anything else stops the voiding before it is sent.
int inteiroNovoModuloNFEInutilizacao(const QString& sTexto, const char* sCampo)
{
    bool ok = false;
    const int n = sTexto.trimmed().toInt(&ok);
    if (!ok)
        throw EZvNFeException(s("'%1' não é um número inteiro válido (%2).").arg(sTexto, QString::fromLatin1(sCampo)));
    return n;
}

// The receipt time as the authority wrote it, with its offset: its date and time are those of
// the issuer's state, as the books must show them.
QDateTime recebimentoNovoModuloNFEInutilizacao(const QByteArray& retorno)
{
    static const QRegularExpression re(s("<dhRecbto>([^<]+)</dhRecbto>"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(retorno));
    return m.hasMatch() ? QDateTime::fromString(m.captured(1).trimmed(), Qt::ISODate) : QDateTime();
}

} // namespace

bool TFrmNovoModuloNFE::InutNFE(const QString& Modelo, const QString& Serie, const QString& Ano,
                                const QString& NumeroInicial, const QString& NumeroFinal, const QString& Justificativa)
{
    MemoEnvio.clear();
    MemoRetorno.clear();
    InutRetorno = {};
    int iModelo = 0, iSerie = 0, iAno = 0, iIni = 0, iFim = 0;
    try {
        iModelo = inteiroNovoModuloNFEInutilizacao(Modelo, "modelo");
        iSerie = inteiroNovoModuloNFEInutilizacao(Serie, "série");
        iAno = inteiroNovoModuloNFEInutilizacao(Ano, "ano");
        iIni = inteiroNovoModuloNFEInutilizacao(NumeroInicial, "número inicial");
        iFim = inteiroNovoModuloNFEInutilizacao(NumeroFinal, "número final");
    } catch (const std::exception& e) {
        InutRetorno.sErro = QString::fromUtf8(e.what());
        return false;
    }

    TNFeInutilizacao& inu = m_nfe->WebServices().Inutilizacao();
    // A reply of an earlier request never stands for this one's.
    inu.Clear();
    {
        // The request blocks the window that asked for it, with no progress window; the engine
        // still runs on its worker, one call at a time in the process.
        TExecucaoNFe execucao(*m_nfe);
        QString erro;
        const QString cnpj = Controles.edtEmitCNPJ;
        const bool ok = execucao.Executar(
            [=](TZvNFe& nfe) {
                nfe.WebServices().Inutiliza(cnpj, Justificativa, iAno, iModelo, iSerie, iIni, iFim);
                return true;
            },
            &erro);
        // The envelope is made only when everything checked: without it nothing left.
        InutRetorno.bEnviado = !inu.EnvelopeSoap.isEmpty();
        if (!ok && inu.cStat == 0)
            // A transport failure read by its cause, never by its bare codes.
            InutRetorno.sErro = erro.isEmpty() ? s("A inutilização não foi realizada.") : TDFeHttpOpenSSL::CausaPrimeiro(erro.trimmed());
    }
    InutRetorno.cStat = inu.cStat;
    InutRetorno.xMotivo = inu.xMotivo;
    if (InutRetorno.cStat == 0)
        return false;
    MemoResp = QString::fromUtf8(inu.RetWS);
    memoRespWS = QString::fromUtf8(inu.RetornoWS);
    LoadXML(MemoResp);
    if (!InutRetorno.Inutilizada())
        return false;

    InutRetorno.nProt = inu.Protocolo.trimmed();
    InutRetorno.tpAmb = zvConversao::TipoAmbienteToStr(inu.TpAmb).trimmed();
    InutRetorno.dhRecbto = recebimentoNovoModuloNFEInutilizacao(inu.RetWS);
    // The authority's "already voided" reply is kept as it came when the engine made no
    // procInutNFe of it.
    InutRetorno.sXmlProc = inu.XML_ProcInutNFe();
    if (InutRetorno.sXmlProc.isEmpty())
        InutRetorno.sXmlProc = QString::fromUtf8(inu.RetWS);

    TFrmMsgRetornoNFE janela;
    janela.SetTitulo(s("INUTILIZAÇÃO DE NF-E"));
    janela.CarregaEnvio(QString::fromUtf8(inu.EnvelopeSoap));
    janela.CarregaRetorno(MemoResp);
    janela.CriaPainel(InutRetorno.tpAmb == QLatin1String("1") ? s("Ambiente: PRODUÇÃO") : s("Ambiente: HOMOLOGAÇÃO"));
    janela.CriaPainel(s("Código do status: ") + QString::number(inu.cStat));
    janela.CriaPainel(s("Motivo: ") + inu.xMotivo);
    MostraRetorno(janela);
    return true;
}
