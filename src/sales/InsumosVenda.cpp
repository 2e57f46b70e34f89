#include "sales/InsumosVenda.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"

#include <QSqlQuery>

namespace {

QString insuficienteInsumosVenda(const QString& sDescr)
{
    return s("A quantidade disponível em estoque do insumo:\r") + sDescr + QStringLiteral(" ") + s("não é suficiente.");
}

} // namespace

TInsumosVenda::TInsumosVenda(TDMPrincipal& principal, TVenda& venda) : m_p(principal), m_v(venda)
{
    AbreLocalizador = [this](const QString& sPesq) {
        return Janelas::AbreEscolha(QStringLiteral("TFrmPesqInsumo"), m_p, nullptr, {{"sPesq", sPesq}, {"bInclusao", true}, {"bLista", true}})
            .Escolhidos<TProdutoEscolhido>();
    };
}

void TInsumosVenda::Abre()
{
    m_linhas.clear();
    if (!m_v.TemVenda())
        return;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_INSUMO_VND, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, CM_DESCRICAO, CM_VAL_UNIT, "
                                               "CM_VAL_TOT FROM TAB_INSUMO_VND WHERE CM_COD_VND = ? ORDER BY CM_COD_INSUMO_VND"),
                                {m_v.Codigo()});
    while (q.next())
        m_linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString().trimmed(),
                         q.value(4).toString().trimmed(), q.value(5).toString().trimmed(), TCentavos::DeColuna(q.value(6)),
                         TCentavos::DeColuna(q.value(7))});
}

TCentavos TInsumosVenda::Total() const
{
    TCentavos t;
    for (const TInsumo& i : m_linhas)
        t += i.total;
    return t;
}

const TInsumosVenda::TInsumo* TInsumosVenda::linha(int iCod) const
{
    for (const TInsumo& i : m_linhas)
        if (i.iCod == iCod)
            return &i;
    return nullptr;
}

TCentavos TInsumosVenda::ValorInsumo(TDMPrincipal& principal, int iCodEst)
{
    principal.AbreCfgGer();
    const QString regra = principal.QryCfgGer.Texto(QStringLiteral("CM_VALOR_INSUMO")).trimmed().toUpper();
    if (regra == QLatin1String("MEDIACUSTO") || regra == QLatin1String("MEDIACOMPRA")) {
        QSqlQuery q = Sql::Consulta(principal.DBAUTO(), QStringLiteral("SELECT FIRST 1 CUSTO, COMPRA FROM CALC_PROD_PONDERADA(?)"), {iCodEst});
        return q.next() ? TCentavos::DeColuna(q.value(regra == QLatin1String("MEDIACUSTO") ? 0 : 1)) : TCentavos();
    }
    return TCentavos::DeColuna(Sql::Primeiro(principal.DBAUTO(),
                                             regra == QLatin1String("COMPRA")
                                                 ? QStringLiteral("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?")
                                                 : QStringLiteral("SELECT CM_VAL_CUST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                             {iCodEst}));
}

bool TInsumosVenda::podeMudar()
{
    sCampoFoco.clear();
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    return !m_v.Corrigindo(m_v.Codigo());
}

bool TInsumosVenda::leQuantidade(const QString& sQtd, double& dQtd)
{
    if (LeQuantidadeVenda(m_p.Mensagens(), sQtd, dQtd))
        return true;
    sCampoFoco = QStringLiteral("EdtPesqInsumo");
    return false;
}

const TInsumosVenda::TInsumo* TInsumosVenda::linhaDoMenu(int iCod, const QString& sNenhuma, int iDireito)
{
    if (!podeMudar())
        return nullptr;
    Abre();
    const TInsumo* i = linha(iCod);
    if (!i) {
        m_p.Mensagens().Informacao(sNenhuma, kInformacao);
        return nullptr;
    }
    return m_p.TemAutorizacao(iDireito) ? i : nullptr;
}

bool TInsumosVenda::gravaInsumoNovo(int iCodEst, double dQtd, const QVariant& unid, const QVariant& codigo, const QString& sDescr,
                                    TCentavos uni)
{
    const int iCod = m_p.Incrementa(QStringLiteral("TAB_INSUMO_VND"), QStringLiteral("CM_COD_INSUMO_VND"));
    if (iCod < 1) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
        return false;
    }
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_VND, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, "
                                 "CM_DESCRICAO, CM_VAL_UNIT, CM_VAL_TOT, CM_TIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {iCod, m_v.Codigo(), iCodEst, dQtd, unid, codigo, sDescr, uni.ParaColuna(), uni.Vezes(dQtd).ParaColuna(), tipoAtual()});
    return true;
}

QString TInsumosVenda::tipoAtual()
{
    // The kind the sale's status gives its rows now (TAB_VND_BAL_AU0): an open sale reserves.
    const QVariantMap l = [&] {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS, CM_TIPO FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {m_v.Codigo()});
        return q.next() ? QVariantMap{{QStringLiteral("s"), q.value(0)}, {QStringLiteral("t"), q.value(1)}} : QVariantMap{};
    }();
    const bool aberta = l.value(QStringLiteral("s")).toString().trimmed() == ::Codigo(TStatusDocumento::EmAberto);
    return aberta && l.value(QStringLiteral("t")).toString().trimmed() == QLatin1String("VENDA") ? QStringLiteral("RS") : QStringLiteral("OC");
}

TItensVenda::TPesquisa TInsumosVenda::Pesquisa(const QString& sTexto)
{
    sCampoFoco.clear();
    if (sTexto.trimmed().isEmpty() || !m_v.TemVenda())
        return TItensVenda::TPesquisa::Parada;
    if (!podeMudar())
        return TItensVenda::TPesquisa::Parada;
    QString sQtd, sBusca;
    if (!LeQtdeCodigo(sTexto.toUpper(), sQtd, sBusca)) {
        m_p.Mensagens().Aviso(s("Ao usar o \"*\" você deverá digitar antes, uma quantidade."), kAviso);
        sCampoFoco = QStringLiteral("EdtPesqInsumo");
        return TItensVenda::TPesquisa::Recusada;
    }
    if (sBusca.isEmpty())
        return TItensVenda::TPesquisa::Parada;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 2 CM_COD_EST FROM TAB_CAD_PROD WHERE CM_DESTINACAO = 'INSUMO' AND "
                                               "(CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') AND "
                                               "(UPPER(CM_DES_PROD) STARTING WITH ? OR UPPER(CM_COD_ORG) STARTING WITH ? OR "
                                               "UPPER(CM_COD_AUT) STARTING WITH ? OR UPPER(CM_COD_FOR) STARTING WITH ? OR "
                                               "UPPER(CM_COD_BAR) STARTING WITH ?) ORDER BY CM_DES_PROD"),
                                {sBusca, sBusca, sBusca, sBusca, sBusca});
    QList<int> achados;
    while (q.next())
        achados << q.value(0).toInt();
    if (achados.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum insumo encontrado."), kAviso);
        sCampoFoco = QStringLiteral("EdtPesqInsumo");
        return TItensVenda::TPesquisa::Nenhum;
    }
    if (achados.size() == 1) {
        IncluiInsumo(sQtd, achados.first());
        sCampoFoco = QStringLiteral("EdtPesqInsumo");
        return TItensVenda::TPesquisa::Incluido;
    }
    AddInsumoLista(AbreLocalizador(sBusca));
    return TItensVenda::TPesquisa::Lista;
}

void TInsumosVenda::AddInsumoLista(const QList<TProdutoEscolhido>& escolhidos)
{
    for (const TProdutoEscolhido& e : escolhidos)
        IncluiInsumo(e.sQtd, e.iCodEst);
}

bool TInsumosVenda::IncluiInsumo(const QString& sQtd, int iCodEst)
{
    double dQtd = 0;
    // The finder may have stayed open while another station sent the sale on.
    if (!m_v.TemVenda() || !leQuantidade(sQtd, dQtd) || !podeMudar())
        return false;
    QSqlQuery prod = Sql::Consulta(m_p.DBAUTO(),
                                   QStringLiteral("SELECT CM_COD_AUT, CM_COD_FOR, CM_UNI_DAD, CM_DES_PROD, CM_QTD_DSP FROM TAB_CAD_PROD "
                                                  "WHERE CM_COD_EST = ?"),
                                   {iCodEst});
    if (!prod.next()) {
        m_p.Mensagens().Aviso(s("Nenhum insumo encontrado."), kAviso);
        return false;
    }
    const QString sDescr = prod.value(3).toString();
    m_p.AbreCfgGer();
    const bool bloqueia = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VND_BAL_PROD_DISP")));
    if (prod.value(4).toDouble() < dQtd) {
        if (bloqueia) {
            m_p.Mensagens().Aviso(insuficienteInsumosVenda(sDescr), kAviso);
            return false;
        }
        if (!m_p.Mensagens().Pergunta(insuficienteInsumosVenda(sDescr) + QStringLiteral("\r") + s("Deseja continuar?"), kPergunta))
            return false;
    }
    const int iCodVnd = m_v.Codigo();
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (!m_v.TomaDocumento())
            return false;
        QSqlQuery atual = Sql::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT FIRST 1 CM_COD_INSUMO_VND, CM_QTD, CM_VAL_UNIT FROM TAB_INSUMO_VND "
                                                       "WHERE CM_COD_VND = ? AND CM_COD_EST = ? ORDER BY CM_COD_INSUMO_VND"),
                                        {iCodVnd, iCodEst});
        if (atual.next()) {
            const double dNova = atual.value(1).toDouble() + dQtd;
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_INSUMO_VND SET CM_QTD = ?, CM_VAL_TOT = ? WHERE CM_COD_INSUMO_VND = ?"),
                          {dNova, TCentavos::DeColuna(atual.value(2)).Vezes(dNova).ParaColuna(), atual.value(0)});
        } else {
            const bool fab = m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed() == QLatin1String("FAB");
            if (!gravaInsumoNovo(iCodEst, dQtd, prod.value(2), prod.value(fab ? 1 : 0), sDescr, ValorInsumo(m_p, iCodEst)))
                return false;
        }
        if (bloqueia
            && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst}).toDouble() < 0) {
            m_p.Mensagens().Aviso(insuficienteInsumosVenda(sDescr), kAviso);
            return false;
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}

bool TInsumosVenda::IncluiInsumoAvulso(const QString& sQtd, const QString& sDescr, TCentavos valor)
{
    double dQtd = 0;
    if (!m_v.TemVenda() || !leQuantidade(sQtd, dQtd) || !podeMudar())
        return false;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        // A loose supply has no product code.
        if (!m_v.TomaDocumento() || !gravaInsumoNovo(-1, dQtd, QStringLiteral("UN"), QVariant(), Texto::RemoveAcentos(sDescr).toUpper().left(120), valor))
            return false;
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}

bool TInsumosVenda::InsumoAvulso()
{
    QString sDescr, sQtd;
    TCentavos valor;
    if (!podeMudar() || !PedeDescricaoQtdAvulso(m_p, sDescr, sQtd)
        || !PedeValorAvulso(m_p, s("O valor de um insumo avulso deve ser maior que zero."), valor))
        return false;
    return IncluiInsumoAvulso(sQtd, sDescr, valor);
}

bool TInsumosVenda::AlteraQuantidade(int iCod, const QString& sQtd)
{
    if (!podeMudar())
        return false;
    Abre();
    const TInsumo* i = linha(iCod);
    double dQtd = 0;
    if (!i || !leQuantidade(sQtd, dQtd))
        return false;
    try {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_INSUMO_VND SET CM_QTD = ?, CM_VAL_TOT = ? WHERE CM_COD_INSUMO_VND = ?"),
                       {dQtd, i->unit.Vezes(dQtd).ParaColuna(), iCod});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}

bool TInsumosVenda::AlteraValor(int iCod, TCentavos valor)
{
    if (!podeMudar())
        return false;
    Abre();
    const TInsumo* i = linha(iCod);
    if (!i || !ValorUnitarioVendaAceito(m_p.Mensagens(), valor))
        return false;
    try {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_INSUMO_VND SET CM_VAL_UNIT = ?, CM_VAL_TOT = ? WHERE CM_COD_INSUMO_VND = ?"),
                       {valor.ParaColuna(), valor.Vezes(i->dQtd).ParaColuna(), iCod});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}

bool TInsumosVenda::AlterarQuantidade(int iCod)
{
    if (!linhaDoMenu(iCod, s("Nenhum insumo selecionado."), 240))
        return false;
    QString sQtd = QStringLiteral("1");
    if (!m_p.Mensagens().InformeQtd(m_p, sQtd))
        return false;
    m_p.sQtdInseri = sQtd;
    if (!AlteraQuantidade(iCod, sQtd))
        return false;
    m_p.Mensagens().Informacao(s("Quantidade alterada com sucesso."), kInformacao);
    return true;
}

bool TInsumosVenda::AlterarValorUnitario(int iCod)
{
    const TInsumo* i = linhaDoMenu(iCod, s("Nenhum produto selecionado."), 239);
    if (!i)
        return false;
    double d = 0;
    if (!m_p.Mensagens().InformeValorCancelavel(m_p, i->unit.Reais(), d))
        return false;
    if (!AlteraValor(iCod, TCentavos::DeReais(d)))
        return false;
    m_p.Mensagens().Informacao(s("Valor alterado com sucesso."), kInformacao);
    return true;
}

bool TInsumosVenda::Apaga(int iCod)
{
    if (!podeMudar())
        return false;
    Abre();
    const TInsumo* i = linha(iCod);
    if (!i) {
        m_p.Mensagens().Informacao(s("Nenhum insumo para ser removido da VENDA."), kInformacao);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o insumo:\r") + i->sDescr + QStringLiteral("?"), kPergunta) || !m_p.TemAutorizacao(241))
        return false;
    try {
        // The supply's stock effect goes with its row (its triggers).
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_INSUMO_VND WHERE CM_COD_INSUMO_VND = ?"), {iCod});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    m_p.Mensagens().Informacao(s("Insumo removido com sucesso."), kInformacao);
    return true;
}
