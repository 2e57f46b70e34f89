#include "imports/Catalogos.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "maintenance/BaixaLyt.h"


namespace Catalogos {

const TDefCatalogo& Definicao(TCatalogo c)
{
    static const TDefCatalogo zavor{
        s("ZAVOR"),
        s("Você já possui esse arquivo:\rSe deseja baixar o arquivo da internet novamente, responda sim?"),
        s("O modelo da ZAVOR Informática possui peças das mais variadas linhas e fabricantes.\r"
          "Serão importados os seguintes dados: Descrição, aplicação, unidade, grupo, subgrupo, fabricante e cód. do "
          "fabricante.\r"
          "A importação dos dados da ZAVOR leva cerca de uma hora para ser concluída. Nesse período não é possível "
          "utilizar o sistema.\r"
          "Serão cadastrados cerca de 18 mil ítens em seu estoque que você poderá filtrar e apagar aquilo que não lhe "
          "interessa\r"
          "por meio da aba: PRODUTOS >CAD. PRODUTOS > botão: EXCLUIR VARIOS PRODUTOS.\r"
          "Deseja importar esse modelo?"),
        s("Já existe um modelo ZAVOR cadastrado. Deseja substituí-lo por um novo?"),
        {{s("CM_DES_PROD"), 1},
         {s("CM_APL_ICA"), 2},
         {s("CM_COD_GRP"), 3},
         {s("CM_COD_SUB"), 4},
         {s("CM_COD_FAB"), 5},
         {s("CM_COD_FOR"), 6},
         {s("CM_UNI_DAD"), 7}}};
    static const TDefCatalogo chg{
        s("CHG"),
        s("Você já possui esse arquivo:\rSe deseja baixar da internet o arquivo novamente, responda sim?"),
        s("O modelo da CHG possui peças das linhas de acessórios e acabamento, tuning, palhetas, tapetes, borrachas, "
          "ferragens, químicos, iluminação, faróis e lanternas, elétrica e eletromecânica.\r"
          "Serão importados os seguintes dados: Descrição, aplicação, unidade, grupo, subgrupo, fabricante, cód. do "
          "fabricante, código de barras e classificação fiscal.\r"
          "A importação dos dados da CHG leva cerca de uma hora para ser concluída. Nesse período não é possível "
          "utilizar o sistema.\r"
          "Serão cadastrados cerca de 35 mil ítens em seu estoque que você poderá filtrar e apagar aquilo que não lhe "
          "interessa\r"
          "por meio da aba: PRODUTOS >CAD. PRODUTOS > botão: EXCLUIR VARIOS PRODUTOS.\r"
          "Deseja importar esse modelo?"),
        s("Já existe um modelo CHG cadastrado. Deseja substituí-lo por um novo?"),
        {{s("CM_DES_PROD"), 1},
         {s("CM_APL_ICA"), 2},
         {s("CM_COD_FOR"), 3},
         {s("CM_COD_BAR"), 4},
         {s("CM_UNI_DAD"), 5},
         {s("CM_COD_FAB"), 6},
         {s("CM_COD_GRP"), 7},
         {s("CM_COD_SUB"), 8},
         {s("CM_CLS_FSC"), 9}}};
    return c == TCatalogo::Zavor ? zavor : chg;
}

int ChaveLayout(TDMPrincipal& p, const QString& sNome)
{
    const QVariant v = Sql::Primeiro(p.DBAUTO(), s("SELECT MIN(CM_COD_LYT) FROM TAB_CAD_LYT WHERE CM_NOM_LYT = ?"), {sNome});
    return v.isNull() ? -1 : v.toInt();
}

int GravaLayout(TDMPrincipal& p, TCatalogo c)
{
    const TDefCatalogo& d = Definicao(c);
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork uow(db);
    int chave = ChaveLayout(p, d.sNome);
    if (chave > 0) {
        ExecutaComando(db, s("UPDATE TAB_CAD_LYT SET CM_TAB_NAM = 'PROD', CM_TIP_LYT = 'CSV', CM_ATU_PRE = 'N' WHERE CM_COD_LYT = ?"),
                {chave});
        ExecutaComando(db, s("DELETE FROM TAB_LAY_OUT WHERE CM_COD_LYT = ?"), {chave});
    } else {
        chave = p.InsereIncrementa(s("TAB_CAD_LYT"), s("CM_COD_LYT"),
                                   s("INSERT INTO TAB_CAD_LYT (CM_COD_LYT, CM_NOM_LYT, CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE) "
                                     "VALUES (:CHAVE, :NOME, 'PROD', 'CSV', 'N')"),
                                   {{s("NOME"), d.sNome}});
        if (chave <= 0)
            throw TErroBanco(s("Não foi possível salvar o modelo. Tente novamente."));
    }
    for (const auto& [campo, posicao] : d.campos) {
        const int k = p.InsereIncrementa(s("TAB_LAY_OUT"), s("CM_COD_OUT"),
                                         s("INSERT INTO TAB_LAY_OUT (CM_COD_OUT, CM_COD_LYT, CM_CAM_PO, CM_POS_INI, CM_TAM_NHO) "
                                           "VALUES (:CHAVE, :LYT, :CAMPO, :POS, NULL)"),
                                         {{s("LYT"), chave}, {s("CAMPO"), campo}, {s("POS"), posicao}});
        if (k <= 0)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    }
    uow.Confirma();
    return chave;
}

TResultado Pede(TDMPrincipal& p, TCatalogo c)
{
    const TDefCatalogo& d = Definicao(c);
    IMensagens& msg = p.Mensagens();
    const QString arquivo = d.sNome + QStringLiteral(".csv");
    if (Instalacao::Existe(arquivo) && !msg.Pergunta(d.sPerguntaArquivo, kPergunta)) {
        if (!msg.Pergunta(s("Deseja importar o arquivo existente em seu computador?"), kPergunta))
            return TResultado::Nada;
        BaixaLyt::RegistraImportacao(p, d.sNome, Instalacao::Arquivo(arquivo));
        return TResultado::ArquivoNoDisco;
    }
    if (!msg.Pergunta(d.sDescricao, kPergunta))
        return TResultado::Nada;
    if (ChaveLayout(p, d.sNome) > 0 && !msg.Pergunta(d.sPerguntaSubstitui, kPergunta))
        return TResultado::Nada;
    GravaLayout(p, c);
    if (PedeDownload())
        PedeDownload()(d.sNome);
    return TResultado::DownloadPedido;
}

std::function<void(const QString& sNome)>& PedeDownload()
{
    static std::function<void(const QString& sNome)> f;
    return f;
}

} // namespace Catalogos
