#include "support/FixturaEmissao.h"

#include "fiscal/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/emissao/NovoModuloNFE.h"
#include "support/FixturaNFe.h"

namespace FixturaEmissao {

void Prepara(TDMPrincipal&, quint16) {}

} // namespace FixturaEmissao

TEmissaoNFeTeste::TEmissaoNFeTeste()
{
    FixturaNFe::Base(*banco.dm);
    FixturaEmissao::Prepara(*banco.dm, autoridade.Porta());
}

TEmissaoNFeTeste::~TEmissaoNFeTeste() { LiberaModuloNFE(); }

TFrmNovoModuloNFE& TEmissaoNFeTeste::Modulo()
{
    TFrmNovoModuloNFE& m = CriaModuloNFE(*banco.dm, msg);
    m.ExibeRetorno = [this](TFrmMsgRetornoNFE& j) {
        retornos.append({j.Titulo(), j.Paineis(), j.Envio(), j.Retorno()});
    };
    m.CarregarConfiguracoes();
    return m;
}
