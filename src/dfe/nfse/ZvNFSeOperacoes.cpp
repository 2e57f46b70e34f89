// The web-service operations of the NFS-e engine: each checks the note list, signs the RPS as
// the provider's settings say, runs the holder's call and prints the confirmed notes when a
// print component is linked.
#include "dfe/nfse/ZvNFSe.h"

#include "core/Utf8.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/WebServicesNFSe.h"

namespace zvnfs {

using P = TnfseProvedor;

TWebServices& TZvNFSe::WebServices()
{
    if (!m_webServices)
        m_webServices = std::make_shared<TWebServices>(*this);
    return *m_webServices;
}

namespace {

// Prints the notes the provider accepted, when a printer is linked and it was asked for.
void imprimeConfirmadas(TZvNFSe& e, bool imprimir)
{
    if (!e.DANFSE())
        return;
    if (imprimir)
        for (int i = 0; i < e.NotasFiscais().Count(); ++i)
            if (e.NotasFiscais()[i].Confirmada)
                e.NotasFiscais()[i].Imprimir();
    e.SetStatus(TStatusZvNFSe::stNFSeIdle);
}

} // namespace

bool TZvNFSe::Enviar(const QString& ALote, bool Imprimir)
{
    VerificarQuantidadeNotas(50, s("ERRO: Nenhum RPS adicionado ao Lote"));
    NotasFiscais().Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
    const bool r = WebServices().Envia(ALote);
    imprimeConfirmadas(*this, Imprimir);
    return r;
}

bool TZvNFSe::Enviar(int ALote, bool Imprimir) { return Enviar(QString::number(ALote), Imprimir); }

bool TZvNFSe::EnviarSincrono(const QString& ALote, bool Imprimir)
{
    VerificarQuantidadeNotas(50, s("ERRO: Nenhum RPS adicionado ao Lote"));
    NotasFiscais().Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
    const bool r = WebServices().EnviaSincrono(ALote);
    imprimeConfirmadas(*this, Imprimir);
    return r;
}

bool TZvNFSe::EnviarSincrono(int ALote, bool Imprimir) { return EnviarSincrono(QString::number(ALote), Imprimir); }

bool TZvNFSe::GerarLote(const QString& ALote)
{
    VerificarQuantidadeNotas(50, s("ERRO: Nenhum RPS adicionado ao Lote"));
    NotasFiscais().Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
    return WebServices().GeraLote(ALote);
}

bool TZvNFSe::GerarLote(int ALote) { return GerarLote(QString::number(ALote)); }

bool TZvNFSe::Gerar(int ARps, int ALote, bool Imprimir)
{
    const P p = Configuracoes().Geral().Provedor();
    const bool tres = p == P::proWebISS || p == P::proWebISSv2 || p == P::proBHISS;
    VerificarQuantidadeNotas(tres ? 3 : 1, s("ERRO: Nenhum RPS adicionado ao componente"));
    NotasFiscais().Assinar(Configuracoes().Geral().ConfigAssinar().RpsGerar);
    const bool r = WebServices().Gera(ARps, ALote);
    imprimeConfirmadas(*this, Imprimir);
    return r;
}

bool TZvNFSe::ConsultarSituacao(const QString& AProtocolo, const QString& ANumLote)
{
    return WebServices().ConsultaSituacao(AProtocolo, ANumLote);
}

bool TZvNFSe::ConsultarLoteRps(const QString& ANumLote, const QString& AProtocolo)
{
    return WebServices().ConsultaLoteRps(ANumLote, AProtocolo);
}

bool TZvNFSe::ConsultarNFSeporRps(const QString& ANumero, const QString& ASerie, const QString& ATipo)
{
    if (NotasFiscais().Count() <= 0)
        GerarException(s("ERRO: Nenhum RPS carregado ao componente"));
    return WebServices().ConsultaNFSeporRps(ANumero, ASerie, ATipo);
}

bool TZvNFSe::ConsultarNFSe(const QDateTime& ADataInicial, const QDateTime& ADataFinal, const QString& ANumeroNFSe,
                            int APagina, const QString& ACNPJTomador, const QString& AIMTomador,
                            const QString& ANomeInter, const QString& ACNPJInter, const QString& AIMInter,
                            const QString& ASerie)
{
    return WebServices().ConsultaNFSe(ADataInicial, ADataFinal, ANumeroNFSe, APagina, ACNPJTomador, AIMTomador,
                                      ANomeInter, ACNPJInter, AIMInter, ASerie);
}

bool TZvNFSe::CancelarNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                           const QString& AMotivoCancelamento)
{
    if (NotasFiscais().Count() <= 0)
        GerarException(s("ERRO: Nenhuma NFS-e carregada ao componente"));
    return WebServices().CancelaNFSe(ACodigoCancelamento, ANumeroNFSe, AMotivoCancelamento);
}

bool TZvNFSe::SubstituirNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                             const QString& AMotivoCancelamento)
{
    if (ACodigoCancelamento.isEmpty())
        GerarException(s("ERRO: Código de Cancelamento não informado"));
    if (ANumeroNFSe.isEmpty())
        GerarException(s("ERRO: Numero da NFS-e não informada"));
    if (NotasFiscais().Count() <= 0)
        GerarException(s("ERRO: Nenhum RPS adicionado ao Lote"));
    NotasFiscais().Assinar(Configuracoes().Geral().ConfigAssinar().Substituir);
    return WebServices().SubstituiNFSe(ACodigoCancelamento, ANumeroNFSe, AMotivoCancelamento);
}

} // namespace zvnfs
