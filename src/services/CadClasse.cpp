#include "services/CadClasse.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"

namespace {
} // namespace

TCadClasse::TCadClasse(TDMPrincipal& principal)
    : m_cad(principal, TDefCadastro{s("TAB_CAD_CLA"), s("CM_COD_CLA"), {s("CM_DES_CLA"), s("CM_VAL_MIN")}, s("CM_COD_CLA")})
{
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de classes?");
    // The letter is the class's name: whatever reached the row, it is stored as it was read.
    m_cad.AntesDeSalvar = [](TCadastro& c) -> QString {
        if (c.Estado() == TEstadoCadastro::Inserindo)
            return QStringLiteral(" "); // no class is added here
        return {};
    };
}
