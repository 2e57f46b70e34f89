#include "fiscal/sat/EdicaoSAT.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "posting/Querys1.h"

namespace {

const QStringList kColunasItem = {
    s("CM_VAL_DESC"),         s("CM_VAL_OUTRO"),          s("CM_VAL_UNI"),           s("CM_POR_CNT_TRIB"),
    s("CM_ORI_GEM"),          s("CM_COD_PROD"),           s("CM_COD_EAN"),           s("CM_CFOP"),
    s("CM_NCM"),              s("CM_CEST"),               s("CM_COD_ANP"),           s("CM_INFO_ADIC"),
    s("CM_CST"),              s("CM_ALQ_ICMS"),           s("CM_CST_PIS"),           s("CM_TIP_CALC_PIS"),
    s("CM_ALIQ_PERC_PIS"),    s("CM_BC_PIS"),             s("CM_ALIQ_REAIS_PIS"),    s("CM_QTD_PIS"),
    s("CM_CST_PIS_ST"),       s("CM_TIP_CALC_PIS_ST"),    s("CM_ALIQ_PERC_PIS_ST"),  s("CM_BC_PIS_ST"),
    s("CM_ALIQ_REAIS_PIS_ST"), s("CM_QTD_PIS_ST"),        s("CM_CST_COFINS"),        s("CM_TIP_CALC_COFINS"),
    s("CM_ALIQ_PERC_COFINS"), s("CM_BC_COFINS"),          s("CM_ALIQ_REAIS_COFINS"), s("CM_QTD_COFINS"),
    s("CM_CST_COFINS_ST"),    s("CM_TIP_CALC_COFINS_ST"), s("CM_ALIQ_PERC_COFINS_ST"), s("CM_BC_COFINS_ST"),
    s("CM_ALIQ_REAIS_COFINS_ST"), s("CM_QTD_COFINS_ST"),  s("CM_NAT_OP_ISSQN"),      s("CM_ALIQ_ISSQN"),
    s("CM_LISTA_SERV_ISSQN"), s("CM_COD_MUN_ISSQN"),      s("CM_INCENT_FISC_ISSQN"), s("CM_VAL_DEDU_ISSQN"),
    s("CM_COD_TRIB_ISSQN")};
const QStringList kLeituraItem = {s("CM_COD_SAT_CFE"), s("CM_TIP_ITEM"), s("CM_NUM_ITEM"), s("CM_DES_PROD"), s("CM_QTD"),
                                  s("CM_UNID"),        s("CM_COD_EST"),  s("CM_COD_SV")};

TDefCadastro defItens(int iCodSAT, const char* sTipo)
{
    return TDefCadastro{s("TAB_ITEM_SAT"), s("CM_COD_ITEM_SAT"), kColunasItem, s("CM_NUM_ITEM, CM_COD_ITEM_SAT"),
                        s("CM_COD_SAT_CFE = :COD AND CM_TIP_ITEM = :TIPO"), {{s("COD"), iCodSAT}, {s("TIPO"), s(sTipo)}},
                        kLeituraItem};
}

} // namespace

TEdicaoSAT::TEdicaoSAT(TDMPrincipal& principal, int iCodSAT) : m_p(principal), m_iCodSAT(iCodSAT)
{
    m_cfe = std::make_unique<TCadastro>(
        m_p, TDefCadastro{s("TAB_SAT_CFE"), s("CM_COD_SAT_CFE"),
                          {s("CM_INFO_DEST"), s("CM_CPF_CNPJ"), s("CM_NOME_DEST"), s("CM_ENTREGA"), s("CM_CEP_ENTREGA"),
                           s("CM_LOGRA_ENTREGA"), s("CM_NUM_LOGRA_ENTREGA"), s("CM_COMPL_ENTREGA"), s("CM_UF_ENTREGA"),
                           s("CM_MUN_ENTREGA"), s("CM_COD_MUN_ENTREGA"), s("CM_BAI_ENTREGA"), s("CM_INFO_COMPLE")},
                          s("CM_COD_SAT_CFE"), s("CM_COD_SAT_CFE = :COD"), {{s("COD"), iCodSAT}},
                          {s("CM_COD_CLI"), s("CM_DESC"), s("CM_ACRES"), s("CM_STA_TUS"), s("CM_NUM_CFE")}});
    m_cfe->Maiusculas(s("CM_CEP_ENTREGA"));
    m_cfe->Maiusculas(s("CM_LOGRA_ENTREGA"));
    m_cfe->Maiusculas(s("CM_NUM_LOGRA_ENTREGA"));
    m_cfe->Maiusculas(s("CM_COMPL_ENTREGA"));
    m_cfe->Maiusculas(s("CM_BAI_ENTREGA"));
    m_prod = std::make_unique<TCadastro>(m_p, defItens(iCodSAT, "PROD"));
    m_sv = std::make_unique<TCadastro>(m_p, defItens(iCodSAT, "SV"));
    m_pgt = std::make_unique<TCadastro>(m_p, TDefCadastro{s("TAB_PGT_SAT"), s("CM_COD_PGT_SAT"),
                                                          {s("CM_COD_SAT_CFE"), s("CM_COD_FOR_PGT"), s("CM_VAL_PGT"), s("CM_COD_CREDNC")},
                                                          s("CM_COD_PGT_SAT"), s("CM_COD_SAT_CFE = :COD"), {{s("COD"), iCodSAT}}});
    m_pgt->AposInserir = [this](TCadastro& c) { c.DefineValor(s("CM_COD_SAT_CFE"), m_iCodSAT); };
    m_pgt->Obrigatorio(s("CM_COD_FOR_PGT"), s("Informe a forma de pagamento."));
    m_pgt->Obrigatorio(s("CM_VAL_PGT"), s("Informe o valor do pagamento."));
    // The signed CF-e stays as the device signed it.
    for (TCadastro* c : {m_cfe.get(), m_prod.get(), m_sv.get(), m_pgt.get()}) {
        c->AntesDeEditar = [this](TCadastro&) { return Emitido() ? s("Esse SAT já foi emitido.") : QString(); };
        c->AntesDeSalvar = [this](TCadastro&) { return Emitido() ? s("Esse SAT já foi emitido.") : QString(); };
    }
}

TEdicaoSAT::~TEdicaoSAT() = default;

void TEdicaoSAT::DefineCodSAT(int iCodSAT)
{
    m_iCodSAT = iCodSAT;
    for (TCadastro* c : {m_cfe.get(), m_prod.get(), m_sv.get(), m_pgt.get()})
        c->DefineParametro(s("COD"), iCodSAT);
    Abre();
}

void TEdicaoSAT::Abre()
{
    for (TCadastro* c : {m_cfe.get(), m_prod.get(), m_sv.get(), m_pgt.get()})
        c->Abre();
}

bool TEdicaoSAT::Pendente() const
{
    return m_cfe->Pendente() || m_prod->Pendente() || m_sv->Pendente() || m_pgt->Pendente();
}

bool TEdicaoSAT::Salva()
{
    for (TCadastro* c : {m_prod.get(), m_sv.get(), m_pgt.get(), m_cfe.get()})
        if (c->Pendente() && !c->Salva())
            return false;
    return true;
}

void TEdicaoSAT::Cancela()
{
    for (TCadastro* c : {m_prod.get(), m_sv.get(), m_pgt.get(), m_cfe.get()})
        c->Cancela();
}

bool TEdicaoSAT::Emitido() const
{
    // Read from the database: another station may have issued it meanwhile.
    const QString sta = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {m_iCodSAT})
                            .toString()
                            .trimmed();
    return sta == Codigo(TSituacaoSat::Emitido) || sta == Codigo(TSituacaoSat::Cancelado);
}

void TEdicaoSAT::Alterna(const QString& sCampo)
{
    const bool bMarcado = m_cfe->Valor(sCampo).toString().trimmed() == QLatin1String("S");
    m_cfe->DefineValor(sCampo, bMarcado ? s("N") : s("S"));
}

bool TEdicaoSAT::PesquisaCEP()
{
    IMensagens& msg = m_p.Mensagens();
    const QString sCEP = m_cfe->Valor(s("CM_CEP_ENTREGA")).toString().trimmed();
    if (sCEP.isEmpty()) {
        msg.Aviso(s("Nenhum CEP informado."), kAviso);
        return false;
    }
    if ((!m_cfe->Valor(s("CM_LOGRA_ENTREGA")).toString().trimmed().isEmpty()
         || !m_cfe->Valor(s("CM_BAI_ENTREGA")).toString().trimmed().isEmpty())
        && !msg.Pergunta(s("As informações existentes (Endereço, Bairro, Cidade e UF) serão substituídas.\rDeseja continuar?"),
                         kPergunta))
        return false;
    const std::optional<TEnderecoCEP> achado = m_p.PesquisaCEP(sCEP);
    if (!achado) {
        m_p.AvisaCEPNaoLocalizado();
        return false;
    }
    m_cfe->DefineValor(s("CM_UF_ENTREGA"), achado->sUF);
    m_cfe->DefineValor(s("CM_BAI_ENTREGA"), achado->sBairro.toUpper());
    m_cfe->DefineValor(s("CM_LOGRA_ENTREGA"), achado->sRua);
    if (const std::optional<TMunicipio> mun = m_p.DevolveCodMunIBGE(achado->sCidade, achado->sUF)) {
        m_cfe->DefineValor(s("CM_MUN_ENTREGA"), mun->nome);
        m_cfe->DefineValor(s("CM_COD_MUN_ENTREGA"), mun->ibge);
    } else {
        m_cfe->DefineValor(s("CM_MUN_ENTREGA"), achado->sCidade);
    }
    return true;
}

void TEdicaoSAT::DefineMunicipioEntrega(const QString& sUF, const QString& sMun, const QString& sCodMun)
{
    m_cfe->DefineValor(s("CM_UF_ENTREGA"), sUF);
    m_cfe->DefineValor(s("CM_MUN_ENTREGA"), sMun);
    m_cfe->DefineValor(s("CM_COD_MUN_ENTREGA"), sCodMun);
}

bool TEdicaoSAT::RemoveItem(bool bServico)
{
    IMensagens& msg = m_p.Mensagens();
    TCadastro& c = bServico ? *m_sv : *m_prod;
    if (c.Chave() <= 0) {
        msg.Aviso(bServico ? s("Nenhum serviço selecionado para ser removido da NF-e.")
                           : s("Nenhum produto selecionado para ser removido da CF-e."),
                  kAviso);
        return false;
    }
    if (Emitido()) {
        msg.Aviso(s("Esse SAT já foi emitido."), kAviso);
        return false;
    }
    const QString sDes = c.Valor(s("CM_DES_PROD")).toString().trimmed();
    if (!msg.Pergunta(bServico ? s("Deseja remover o serviço (") + sDes + s(") da NF-e?")
                               : s("Deseja remover o produto (") + sDes + s(") do CF-e?"),
                      kPergunta))
        return false;
    if (!c.Exclui())
        return false;
    msg.Aviso(bServico ? s("O serviço foi removido com sucesso da NF-e.") : s("O produto foi removido com sucesso da CF-e."), kAviso);
    return true;
}

const QStringList& TEdicaoSAT::CSTsAceitos()
{
    static const QStringList l = {s("00"), s("20"), s("40"), s("41"), s("50"), s("60"), s("90"), s("102"), s("300"), s("500"), s("900")};
    return l;
}

namespace {
// Every product item of the CF-e gets the value, each posted as the register posts it.
bool aplicaATodos(TCadastro& c, const QString& sCampo, const QString& sValor)
{
    if (!c.Salva())
        return false;
    for (int i = 0; i < c.QuantidadeGravada(); ++i) {
        if (!c.Posiciona(i) || !c.DefineValor(sCampo, sValor) || !c.Salva())
            return false;
    }
    return true;
}
} // namespace

bool TEdicaoSAT::AplicaCFOPATodos(const QString& sCFOP)
{
    if (sCFOP.trimmed().isEmpty())
        return false;
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Deseja aplicar esse CFOP a todos os produtos do SAT CF-e?"), kPergunta))
        return false;
    if (!aplicaATodos(*m_prod, s("CM_CFOP"), sCFOP.trimmed()))
        return false;
    msg.Aviso(s("O CFOP foi aplicado a todos os produtos do SAT CF-e."), kAviso);
    return true;
}

bool TEdicaoSAT::AplicaCSTATodos(const QString& sCST)
{
    const QString t = sCST.trimmed();
    if (t.isEmpty())
        return false;
    IMensagens& msg = m_p.Mensagens();
    if (!CSTsAceitos().contains(t)) {
        msg.Aviso(s("O CSOSN informado está incorreto."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja aplicar esse CSOSN a todos os produtos do SAT CF-e?"), kPergunta))
        return false;
    if (!aplicaATodos(*m_prod, s("CM_CST"), t))
        return false;
    msg.Aviso(s("O CSOSN foi aplicado a todos os produtos do SAT CF-e."), kAviso);
    return true;
}

bool TEdicaoSAT::CarregaCEST()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_prod->Chave() <= 0)
        return false;
    const QString sNCM = m_prod->Valor(s("CM_NCM")).toString().trimmed();
    if (sNCM.isEmpty()) {
        msg.Aviso(s("Preencha o: NCM - antes de usar essa função!"), kAviso);
        return false;
    }
    TFrmQuerys1 q(m_p);
    q.bEscolhe = true;
    const QString sCest = q.DevolveCest(sNCM);
    if (sCest.isEmpty()) {
        msg.Aviso(s("Nenhum CEST encontrado para o NCM definido!"), kAviso);
        return false;
    }
    return m_prod->DefineValor(s("CM_CEST"), sCest);
}

bool TEdicaoSAT::semServico()
{
    if (m_sv->Chave() > 0)
        return false;
    m_p.Mensagens().Aviso(s("Nenhum serviço selecionado para utilizar essa função."), kAviso);
    return true;
}

bool TEdicaoSAT::DefineMunicipioISSQN(const QString& sCodMun)
{
    return !semServico() && m_sv->DefineValor(s("CM_COD_MUN_ISSQN"), sCodMun);
}

bool TEdicaoSAT::MunicipioISSQNDoDestinatario()
{
    if (semServico())
        return false;
    const int iCli = m_cfe->Valor(s("CM_COD_CLI")).toInt();
    if (iCli <= 0)
        return false;
    const QString sMun =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCli}).toString().trimmed();
    return m_sv->DefineValor(s("CM_COD_MUN_ISSQN"), sMun) && m_sv->Salva();
}

bool TEdicaoSAT::MunicipioISSQNDoEmitente()
{
    if (semServico())
        return false;
    const QString sMun =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
    if (sMun.isEmpty())
        return false;
    return m_sv->DefineValor(s("CM_COD_MUN_ISSQN"), sMun) && m_sv->Salva();
}

bool TEdicaoSAT::IncluiPagamento()
{
    if (m_pgt->Pendente())
        return false;
    if (Emitido()) {
        m_p.Mensagens().Aviso(s("Esse SAT já foi emitido."), kAviso);
        return false;
    }
    return m_pgt->Novo();
}

bool TEdicaoSAT::ExcluiPagamento()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_pgt->Estado() == TEstadoCadastro::Inserindo) {
        m_pgt->Cancela();
        return true;
    }
    if (m_pgt->Chave() <= 0) {
        msg.Aviso(s("Nenhum pagamento selecionado para ser excluído."), kAviso);
        return false;
    }
    if (Emitido()) {
        msg.Aviso(s("Esse SAT já foi emitido."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir o pagamento selecionado?"), kPergunta) || !m_pgt->Exclui())
        return false;
    msg.Aviso(s("O pagamento foi excluído com sucesso"), kAviso);
    return true;
}

bool TEdicaoSAT::ExcluiPagamentos()
{
    IMensagens& msg = m_p.Mensagens();
    m_pgt->Cancela();
    if (m_pgt->QuantidadeGravada() == 0) {
        msg.Aviso(s("Nenhum pagamento para ser excluído."), kAviso);
        return false;
    }
    if (Emitido()) {
        msg.Aviso(s("Esse SAT já foi emitido."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir todos pagamentos da NF-e?"), kPergunta))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    Sql::Consulta(db, s("DELETE FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ?"), {m_iCodSAT});
    u.Confirma();
    if (TUnitOfWork::ReleAposConfirmar([this] { m_pgt->Abre(); }, msg, s("Os pagamentos foram excluídos.")))
        msg.Aviso(s("Os pagamentos foram excluídos com sucesso."), kAviso);
    return true;
}

const QList<QPair<QString, QString>>& TEdicaoSAT::FormasPagamento()
{
    static const QList<QPair<QString, QString>> l = {
        {s("1"), s("1 - Dinheiro")},
        {s("2"), s("2 - Cheque")},
        {s("3"), s("3 - Cartão de Crédito")},
        {s("4"), s("4 - Cartão de Débito")},
        {s("5"), s("5 - Cartão Refeição/Alimentação")},
        {s("6"), s("6 - Vale Refeição/Alimentação")},
        {s("7"), s("7 - Outros")}};
    return l;
}
