#include "dfe/nfe/ChaveArquivoNFe.h"

#include "dfe/core/ChaveAcesso.h"

bool ChaveNFeNomeiaArquivo(const QString& chave)
{
    if (chave.size() != 44)
        return false;
    for (const QChar c : chave)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return zvAuxiliar::ChaveAcessoValida(chave);
}
