// "Re-transmitir DPEC": an NF-e authorised in DPEC contingency sent again in normal mode through
// the emission module, its outcome read as a send's.
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"

#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QScopeGuard>

#include <exception>

void TTransmissaoNFe::ReenviaDPEC()
{
    IMensagens& msg = m_prep.Mensagens();
    if (codDanfe() <= 0)
        return;
    try {
        // 1. Only a document authorised in DPEC.
        const TLote lote = leLote();
        if (!lote.bExiste || lote.sStatus != Codigo(TStatusLoteNFe::AutorizadaDpec)) {
            msg.Aviso(s("Função utilizada apenas para reeinviar em modo normal as NF-e emitidas em DPEC."), kAviso);
            return;
        }
        // 2.
        if (!msg.Pergunta(s("Deseja reenviar essa NF-e em modo normal?"), kPergunta))
            return;
        // 3. The contingency's data as it was saved.
        m_prep.Abre(codDanfe());
        const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
        if (cab.Nulo(s("CM_DAT_DPEC")) || cab.Nulo(s("CM_HOR_DPEC"))) {
            msg.Aviso(s("A data/hora DPEC deve ser informada para tipo de emissão 4."), kAviso);
            return;
        }
        if (cab.Texto(s("CM_JUST_DPEC")).trimmed().isEmpty()) {
            msg.Aviso(s("A justificativa DPEC deve ser informada para tipo de emissão 4."), kAviso);
            return;
        }
        // 4. The re-send.
        preparaModulo();
        bool bEnviou = false;
        try {
            bEnviou = m_modulo.ReenviaNFEDPEC(QString::number(lote.iIdLote), codDanfe());
        } catch (const std::exception& e) {
            msg.Aviso(QString::fromUtf8(e.what()), kAviso);
            bEnviou = false;
        }
        // 5, 6. The outcome as a send's; the source documents were numbered when the DPEC
        // document was authorised.
        m_bNumeroParaOrigens = false;
        const auto restaura = qScopeGuard([this] { m_bNumeroParaOrigens = true; });
        desfechoDoEnvio(m_modulo.ResultadoEnvioNFE(bEnviou), true);
    } catch (const std::exception& e) {
        fechaNota();
        msg.Aviso(QString::fromUtf8(e.what()), kAviso);
    }
}
