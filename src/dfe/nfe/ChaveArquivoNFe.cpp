#include "dfe/nfe/ChaveArquivoNFe.h"

#include "dfe/core/ChaveAcesso.h"

bool ChaveNFeNomeiaArquivo(const QString& chave)
{
    // Digits, and capitals only in the issuer's CNPJ places: nothing a file name could misread.
    return zvAuxiliar::FormaDaChave(chave) && zvAuxiliar::ChaveAcessoValida(chave);
}
