#include "pickers/CadastroDoItem.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"


void AbreCadastroDoItem(TDMPrincipal& principal, QWidget* janela, int iCodEst, bool bServico, bool bEsmaecido)
{
    if (iCodEst <= 0) {
        principal.Mensagens().Aviso(bServico ? s("Esse serviço não existe no cadastro.") : s("Esse produto não existe no cadastro."),
                                    kAviso);
        return;
    }
    if (!principal.TemAutorizacao(bServico ? 33 : 20)) {
        principal.Mensagens().Aviso(bServico ? s("Usuário ativo não possui acesso ao cadastro de serviços.")
                                             : s("Usuário ativo não possui acesso ao cadastro de produtos."),
                                    kAviso);
        return;
    }
    const auto abre = [&](const QString& sClasse, const Janelas::Propriedades& props) {
        if (bEsmaecido)
            Janelas::AbreModalEsmaecido(sClasse, principal, janela, props);
        else
            Janelas::AbreModal(sClasse, principal, janela, props);
    };
    if (bServico) {
        abre(s("TFrmCadsv"), {{"iCodAbre", iCodEst}});
        return;
    }
    abre(s("TFrmNovoCadProd"), {{"iCodAbre", iCodEst}});
}
