#include "fiscal/nfse/comum/CnpjNFSe.h"

#include "core/Texto.h"
#include "core/Utf8.h"

namespace CnpjNFSe {

QString Recusa(const QString& sDocumento, const QString& sDeQuem, bool bLeiauteAceita)
{
    const QString numero = Texto::NumeroCnpjCpf(sDocumento);
    if (bLeiauteAceita || numero.isEmpty() || Texto::SoDigitos(numero))
        return {};
    return s("O CNPJ %1 %2 tem letras (CNPJ alfanumérico), e o leiaute de NFS-e do município aceita só números no CNPJ: "
             "a NFS-e não pode ser emitida com ele.")
        .arg(Texto::ColocaMascaraCPFCNPJ(numero), sDeQuem);
}

} // namespace CnpjNFSe
