/*
 * Holds an in-memory copy of the shared printer connection row and turns the print dialog's inputs
 * into a print request. Abre loads the row and the model names, the Define methods edit the copy
 * and mark it pending, and GravaPendente writes it back. Pedido reads the connection from the
 * copy, so it works with edits not yet written.
 */
#include "products/OptionArgox.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"

void TOptionArgox::Abre()
{
    Cfg = m_tabelas.Configuracao();
    m_pendente = false;
    RelistaModelos();
}

void TOptionArgox::RelistaModelos()
{
    m_modelos.clear();
    for (const Argox::TModelo& m : m_tabelas.Modelos())
        m_modelos << m.sNome;
}

void TOptionArgox::DefineLinguagem(const QString& sLinguagem)
{
    // An unchanged value leaves m_pendente alone, so choosing the current language again causes no
    // write.
    if (sLinguagem == Cfg.sLinguagem)
        return;
    Cfg.sLinguagem = sLinguagem;
    m_pendente = true;
}

void TOptionArgox::DefineCaminho(const QString& sCaminho)
{
    if (sCaminho == Cfg.sCaminho)
        return;
    Cfg.sCaminho = sCaminho;
    m_pendente = true;
}

void TOptionArgox::GravaPendente()
{
    if (!m_pendente)
        return;
    m_tabelas.GravaConfiguracao(Cfg);
    // Cleared only after the write returns, so an exception from it would leave the change
    // pending.
    m_pendente = false;
}

std::optional<TPedidoArgox> TOptionArgox::Pedido(const QString& sModelo, const QString& sQtd, bool bLote, int iCodEst,
                                                 const QStringList& lista)
{
    IMensagens& msg = m_p.Mensagens();
    if (Cfg.sCaminho.trimmed().isEmpty()) {
        msg.Aviso(s("O CAMINHO/PORTA para comunicação com a impressora deve ser informado."), kAviso);
        return std::nullopt;
    }
    if (Cfg.sLinguagem.trimmed().isEmpty()) {
        msg.Aviso(s("O PADRÃO de comunicação com a impressora deve ser informado."), kAviso);
        return std::nullopt;
    }
    const std::optional<Argox::TModelo> modelo = m_tabelas.ModeloPorNome(sModelo);
    if (!modelo) {
        msg.Aviso(s("Não foi possível selecionar o modelo. Tente novamente."), kAviso);
        return std::nullopt;
    }
    bool ok = false;
    const int iQtd = sQtd.trimmed().toInt(&ok);
    if (!ok) {
        msg.Aviso(s("A quantidade de etiquetas deve ser um numero"), kAviso);
        return std::nullopt;
    }
    if (iQtd < 1) {
        msg.Aviso(s("A quantidade de etiquetas deve ser maior que zero."), kAviso);
        return std::nullopt;
    }
    // 10 labels go through unasked, 11 need a yes; a no ends in nullopt without a further message.
    if (iQtd > 10 && !msg.Pergunta(s("Confirma a impressão de ") + QString::number(iQtd) + s(" etiquetas?"), kPergunta))
        return std::nullopt;
    TPedidoArgox p;
    p.bPPLA = Cfg.sLinguagem == TEtiquetasArgox::kPPLA;
    p.bPPLB = Cfg.sLinguagem == TEtiquetasArgox::kPPLB;
    p.iCodModelo = modelo->iCod;
    p.sCaminhoImpressora = Cfg.sCaminho;
    p.iQtdEtiquetas = iQtd;
    // A single product becomes one "code;quantity" line: code 123 with 5 labels gives "123;5". In
    // batch mode the list goes as given.
    p.MemoEtiquetas = bLote ? lista : QStringList{QString::number(iCodEst) + QLatin1Char(';') + QString::number(iQtd)};
    return p;
}
