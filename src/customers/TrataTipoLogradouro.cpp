#include "customers/TrataTipoLogradouro.h"

TTrataTipoLogradouro::TTrataTipoLogradouro(TDMPrincipal& principal, QObject* parent)
    : TCadastro(principal,
                {QStringLiteral("TAB_TRAT_TIP_LGR"), QStringLiteral("CM_COD_TIP_LGR"),
                 {QStringLiteral("CM_DES_CRI"), QStringLiteral("CM_SIGLA")}, QStringLiteral("CM_SIGLA")},
                parent)
{
    Obrigatorio(QStringLiteral("CM_SIGLA"), QStringLiteral("A sigla do logradouro deve ser preenchida."));
    Obrigatorio(QStringLiteral("CM_DES_CRI"), QStringLiteral("O texto a ser substituído deve ser preenchido."));
    Maiusculas(QStringLiteral("CM_SIGLA"));
    Maiusculas(QStringLiteral("CM_DES_CRI"));
    SemRepetir(QStringLiteral("CM_DES_CRI"),
               QStringLiteral("Esse texto já foi cadastrado. Não é permitido cadastrar dois textos iguais."));
    MsgChave = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");
    PerguntaFechar = QStringLiteral("Deseja salvar as alterações?");
}
