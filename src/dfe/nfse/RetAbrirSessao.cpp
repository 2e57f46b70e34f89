#include "dfe/nfse/RetAbrirSessao.h"

#include "core/Utf8.h"
#include "dfe/nfse/LeituraRetornoNFSe.h"

namespace zvnfs {

bool TretAbrirSessao::LerXml()
{
    return LerRetorno(Leitor, Provedor, Operacao, MsgErro, m_achou, [this] {
        if (Provedor == TnfseProvedor::proEL)
            return LerXML_proEL();
        m_achou = true;
        MsgErro = s("A resposta %1 não tem leitura: o provedor não trabalha em sessões.")
                      .arg(QuemRespondeu(Provedor, Operacao));
        return false;
    });
}

bool TretAbrirSessao::LerXML_proEL()
{
    TBuscaRetorno b;
    const QByteArray& doc = Leitor.Arquivo;
    InfAbrirSessao.HashIdent = b.Str(doc, "return");
    LerMensagensEL(b, doc, InfAbrirSessao.MsgRetorno);
    m_achou = !InfAbrirSessao.HashIdent.isEmpty() || InfAbrirSessao.MsgRetorno.Count() > 0 ||
              !b.Extrai(doc, "return").isEmpty() || !b.Extrai(doc, "mensagens").isEmpty();
    return true;
}

} // namespace zvnfs
