// The recipient of the assembly: the supplier, the customer and the insurer in that order (in
// homologation under the name the authority asks there), each over the one before where it sets an element, with
// the tax-registration rule.
#include "MontagemNFeTeste.h"

#include <functional>
#include <vector>

using namespace MontagemTeste;

namespace {

using MontagemNFeDestTest = TMontagemNFeTeste;

struct TCasoDestMontagem {
    const char* nome;
    bool bProducao;
    std::function<int()> documento;
    std::vector<std::pair<const char*, const char*>> esperado;
};

TEST_F(MontagemNFeDestTest, DestinatarioPorFonteEAmbiente)
{
    const char* ausente = "(ausente)";
    const std::vector<TCasoDestMontagem> casos{
        // Homologation replaces the name alone: the recipient's own CNPJ or CPF and registration go.
        {"homologação: a empresa com o seu CNPJ e IE, sob o nome da homologação", false,
         [&] { return Documento(); },
         {{"dest/CNPJ", "45678901000175"},
          {"dest/xNome", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
          {"dest/indIEDest", "1"},
          {"dest/IE", "114814878119"},
          {"dest/enderDest/UF", "SP"}}},
        {"homologação: a pessoa com o seu CPF, sob o nome da homologação", false,
         [&] { return Documento({{"CM_COD_CLI", base.iCodCliMG}}); },
         {{"dest/CPF", "11144477735"},
          {"dest/CNPJ", ausente},
          {"dest/xNome", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
          {"dest/indIEDest", "9"},
          {"dest/enderDest/UF", "MG"}}},
        {"produção: o cliente contribuinte com a sua IE", true,
         [&] { return Documento(); },
         {{"dest/CNPJ", "45678901000175"},
          {"dest/xNome", "TRANSPORTES PAULISTA LTDA"},
          {"dest/indIEDest", "1"},
          {"dest/IE", "114814878119"},
          {"dest/enderDest/CEP", "01504001"},
          {"dest/enderDest/cMun", "3550308"}}},
        {"cliente e seguradora: a seguradora vence onde preenche; SUFRAMA e IM do cliente ficam", true,
         [&] {
             Atualiza(s("UPDATE TAB_CAD_CLI SET CM_SUF_RMA = ?, CM_CCM_CLI = ? WHERE CM_COD_CLI = ?"),
                      {s("123456789"), s("98.765-4"), base.iCodCliSP});
             return Documento({{"CM_COD_SEG", base.iCodSeg}});
         },
         {{"dest/CNPJ", "60701190000104"},
          {"dest/xNome", "SEGURADORA CARIOCA S.A."},
          {"dest/enderDest/UF", "RJ"},
          {"dest/enderDest/xLgr", "AVENIDA RIO BRANCO"},
          {"dest/indIEDest", "1"},
          {"dest/IE", "86553374"},
          {"dest/ISUF", "123456789"},
          {"dest/IM", "987654"}}},
        {"fornecedor do exterior: UF EX, sem o município do cadastro, não contribuinte", true,
         [&] {
             Atualiza(s("UPDATE TAB_CAD_FOR SET CM_UF_FOR = 'EX', CM_COD_PAIS = '0639', CM_IND_IE = 1 WHERE CM_COD_FOR = ?"), {base.iCodFor});
             return Documento({{"CM_COD_CLI", -1}, {"CM_COD_FOR", base.iCodFor}});
         },
         {{"dest/enderDest/UF", "EX"}, {"dest/enderDest/xMun", "EXTERIOR"}, {"dest/enderDest/cPais", "0639"},
          {"dest/indIEDest", "9"}}},
        {"pessoa física não contribuinte: nenhuma IE, mesmo com uma no cadastro", true,
         [&] {
             Atualiza(s("UPDATE TAB_CAD_CLI SET CM_IE_CLI = ? WHERE CM_COD_CLI = ?"), {s("0620123456789"), base.iCodCliMG});
             return Documento({{"CM_COD_CLI", base.iCodCliMG}});
         },
         {{"dest/CPF", "11144477735"}, {"dest/indIEDest", "9"}, {"dest/IE", ausente}, {"dest/enderDest/UF", "MG"}}},
        {"empresa não contribuinte com IE: a IE vai", true,
         [&] {
             Atualiza(s("UPDATE TAB_CAD_CLI SET CM_IND_IE = 9 WHERE CM_COD_CLI = ?"), {base.iCodCliSP});
             return Documento();
         },
         {{"dest/indIEDest", "9"}, {"dest/IE", "114814878119"}}},
        {"isento: indicador 2, IE não escrita", true,
         [&] { return Documento({{"CM_COD_CLI", base.iCodCliIsento}}); },
         {{"dest/indIEDest", "2"}, {"dest/IE", ausente}}},
        {"CEP do cadastro que não é número: não enviado", true,
         [&] {
             Atualiza(s("UPDATE TAB_CAD_CLI SET CM_CEP_CLI = ? WHERE CM_COD_CLI = ?"), {s("SEM CEP"), base.iCodCliSP});
             return Documento();
         },
         {{"dest/enderDest/CEP", ausente}, {"dest/enderDest/UF", "SP"}}},
        // A customer abroad is registered with the country's tax number as typed: it goes as the
        // foreigner's identification, never as a CPF or CNPJ made of its digits nor dropped.
        {"cliente do exterior: o NIF como identificação do estrangeiro, não contribuinte", true,
         [&] {
             Atualiza(s("UPDATE TAB_CAD_CLI SET CM_UF_CLI = 'EX', CM_COD_MUN = '9999999', CM_CID_CLI = 'EXTERIOR', "
                        "CM_COD_PAIS = '2496', CM_CNPJ_CLI = ?, CM_IND_IE = 1 WHERE CM_COD_CLI = ?"),
                      {s("AB-123456"), base.iCodCliMG});
             return Documento({{"CM_COD_CLI", base.iCodCliMG}});
         },
         {{"dest/idEstrangeiro", "AB-123456"}, {"dest/CPF", ausente}, {"dest/CNPJ", ausente},
          {"dest/enderDest/UF", "EX"}, {"dest/enderDest/xMun", "EXTERIOR"}, {"dest/enderDest/cPais", "2496"},
          {"dest/indIEDest", "9"}, {"dest/IE", ausente}}},
    };
    for (const TCasoDestMontagem& c : casos) {
        SCOPED_TRACE(c.nome);
        modulo->Controles.rgTipoAmb = c.bProducao ? 0 : 1;
        const QString xml = Monta(c.documento());
        for (const auto& [caminho, valor] : c.esperado)
            EXPECT_EQ(Valor(xml, s(caminho)), s(valor)) << caminho;
    }
}

} // namespace
