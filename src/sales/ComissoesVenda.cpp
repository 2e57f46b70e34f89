#include "sales/ComissoesVenda.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "sales/ItensVenda.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace {

struct TTipoComissoesVenda {
    const char* tipo;
    const char* texto;
    const char* taxa; // the professional's rule code in TAB_CAD_COM
};
const TTipoComissoesVenda kTiposComissoesVenda[] = {
    {"VPRO", "Produtos Vendidos", "TV"},
    {"TVD", "Total da Venda", "VD"},
    {"GERV", "Gerente da Venda", "GV"},
};

QString taxaComissoesVenda(const QString& sTipo)
{
    for (const auto& t : kTiposComissoesVenda)
        if (sTipo == QLatin1String(t.tipo))
            return QString::fromLatin1(t.taxa);
    return {};
}

// perc % of the base, kept to two decimals as commissions always were (RoundTo2).
TCentavos parteComissoesVenda(double dPerc, TCentavos base)
{
    return TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(dPerc * base.Reais() / 100)));
}

const QString kSelectComissoesVenda = QStringLiteral(
    "SELECT C.CM_COD_CMS, C.CM_COD_FUN, F.CM_APL_FUN, C.CM_TIPO, C.CM_PER_CMS, C.CM_VAL_CMS, C.CM_SOBRE_VALOR, "
    "C.CM_TOT_CMS, C.CM_LINHA_GRADE, C.CM_COD_PK FROM TAB_COMISSOES C JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = C.CM_COD_FUN ");

TComissoesVenda::TComissao leComissoesVenda(const QSqlQuery& q)
{
    TComissoesVenda::TComissao c;
    c.iCodCms = q.value(0).toInt();
    c.iCodFun = q.value(1).toInt();
    c.sApelido = q.value(2).toString().trimmed();
    c.sTipo = q.value(3).toString().trimmed();
    if (!q.value(4).isNull())
        c.perc = q.value(4).toDouble();
    if (!q.value(5).isNull())
        c.valor = TCentavos::DeColuna(q.value(5));
    c.sobre = TCentavos::DeColuna(q.value(6));
    c.total = TCentavos::DeColuna(q.value(7));
    c.sGrade = q.value(8).toString().trimmed();
    c.iCodPk = q.value(9).toInt();
    return c;
}

QString percComissoesVenda(double d) { return Texto::FormatFloat(QStringLiteral("#0.00"), d); }

} // namespace

TComissoesVenda::TComissoesVenda(TDMPrincipal& principal, TVenda& venda, TItensVenda& itens)
    : m_p(principal), m_v(venda), m_i(itens)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
    };
}

QString TComissoesVenda::TextoTipo(const QString& sTipo)
{
    for (const auto& t : kTiposComissoesVenda)
        if (sTipo == QLatin1String(t.tipo))
            return QString::fromLatin1(t.texto);
    return sTipo;
}

QString TComissoesVenda::numero() const { return QString::number(m_v.Numero()); }

QList<TComissoesVenda::TLinha> TComissoesVenda::Linhas() const
{
    QList<TLinha> r;
    if (!m_v.TemVenda())
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ITE_VND, CM_QTD_ITE, CM_COD_ITE, CM_UNI_ADE, CM_DES_ITE, CM_VAL_UNI, "
                                               "CM_VAL_TOT, CM_VAL_LIQ FROM TAB_ITE_VND WHERE CM_COD_VND = ? ORDER BY CM_COD_ITE_VND"),
                                {m_v.Codigo()});
    while (q.next()) {
        TLinha l;
        l.iCodIte = q.value(0).toInt();
        l.dQtd = q.value(1).toDouble();
        l.sCodigo = q.value(2).toString().trimmed();
        l.sUnid = q.value(3).toString().trimmed();
        l.sDescr = q.value(4).toString().trimmed();
        l.unit = TCentavos::DeColuna(q.value(5));
        l.total = TCentavos::DeColuna(q.value(6));
        if (!q.value(7).isNull())
            l.liq = TCentavos::DeColuna(q.value(7));
        r.append(l);
    }
    return r;
}

QList<TComissoesVenda::TComissao> TComissoesVenda::DaLinha(int iCodIte) const
{
    QList<TComissao> r;
    if (!m_v.TemVenda())
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                kSelectComissoesVenda + QStringLiteral("WHERE C.CM_COD_VND = ? AND C.CM_COD_OS = -1 AND C.CM_TIPO = 'VPRO' "
                                                                       "AND C.CM_COD_PK = ? ORDER BY F.CM_APL_FUN, C.CM_COD_CMS"),
                                {m_v.Codigo(), iCodIte});
    while (q.next())
        r.append(leComissoesVenda(q));
    return r;
}

TCentavos TComissoesVenda::TotalDaLinha(int iCodIte) const
{
    TCentavos t;
    for (const TComissao& c : DaLinha(iCodIte))
        t += c.total;
    return t;
}

QList<TComissoesVenda::TComissao> TComissoesVenda::Gerais(bool bApelido) const
{
    QList<TComissao> r;
    if (!m_v.TemVenda())
        return r;
    const int cod = m_v.Codigo();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                kSelectComissoesVenda + QStringLiteral("WHERE C.CM_COD_VND = ? AND C.CM_COD_OS = -1 AND C.CM_COD_PK = ? "
                                                                       "AND C.CM_TIPO IN ('GERV', 'TVD')"),
                                {cod, cod});
    while (q.next())
        r.append(leComissoesVenda(q));
    QSqlQuery soma = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT C.CM_COD_FUN, MAX(F.CM_APL_FUN), SUM(C.CM_VAL_CMS), SUM(C.CM_SOBRE_VALOR), SUM(C.CM_TOT_CMS) "
                       "FROM TAB_COMISSOES C JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = C.CM_COD_FUN "
                       "WHERE C.CM_COD_VND = ? AND C.CM_COD_OS = -1 AND C.CM_TIPO = 'VPRO' GROUP BY C.CM_COD_FUN"),
        {cod});
    while (soma.next()) {
        TComissao c;
        c.iCodCms = -1;
        c.iCodFun = soma.value(0).toInt();
        c.sApelido = soma.value(1).toString().trimmed();
        c.sTipo = QStringLiteral("VPRO");
        if (!soma.value(2).isNull())
            c.valor = TCentavos::DeColuna(soma.value(2));
        c.sobre = TCentavos::DeColuna(soma.value(3));
        c.total = TCentavos::DeColuna(soma.value(4));
        c.sGrade = QStringLiteral("S");
        c.iCodPk = -1;
        r.append(c);
    }
    std::stable_sort(r.begin(), r.end(), [bApelido](const TComissao& a, const TComissao& b) {
        const QString ta = TextoTipo(a.sTipo), tb = TextoTipo(b.sTipo);
        if (bApelido)
            return a.sApelido != b.sApelido ? a.sApelido < b.sApelido : ta < tb;
        return ta != tb ? ta < tb : a.sApelido < b.sApelido;
    });
    return r;
}

QList<QPair<QString, TCentavos>> TComissoesVenda::PorProfissional() const
{
    std::map<QString, TCentavos> m;
    for (const TComissao& c : Gerais())
        m[c.sApelido] += c.total;
    QList<QPair<QString, TCentavos>> r;
    for (const auto& [nome, total] : m)
        r.append({nome, total});
    return r;
}

QList<QPair<QString, TCentavos>> TComissoesVenda::PorTipo() const
{
    std::map<QString, TCentavos> m;
    for (const TComissao& c : Gerais())
        m[TextoTipo(c.sTipo)] += c.total;
    QList<QPair<QString, TCentavos>> r;
    for (const auto& [tipo, total] : m)
        r.append({tipo, total});
    return r;
}

TCentavos TComissoesVenda::Total() const
{
    TCentavos t;
    for (const TComissao& c : Gerais())
        t += c.total;
    return t;
}

bool TComissoesVenda::guarda() { return m_v.TemVenda() && m_v.PodeAlterarVenda(m_v.Codigo()); }

bool TComissoesVenda::AdicionaNaLinha(int iCodIte)
{
    if (!guarda())
        return false;
    std::optional<TLinha> linha;
    for (const TLinha& l : Linhas())
        if (l.iCodIte == iCodIte)
            linha = l;
    if (!linha) {
        m_p.Mensagens().Aviso(s("Nenhum produto ou serviço para ser definida a comissão."), kAviso);
        return false;
    }
    if (!linha->liq) {
        // A line never worked out has no base yet.
        m_i.RecalcLiqPc();
        for (const TLinha& l : Linhas())
            if (l.iCodIte == iCodIte)
                linha = l;
    }
    if (!m_p.TemAutorizacao(211))
        return false;
    AbreJanela(QStringLiteral("TFrmAddFuncVenda"), {{"iCodVnd", m_v.Codigo()},
                                                    {"iCodPK", iCodIte},
                                                    {"sTipo", QStringLiteral("VPRO")},
                                                    {"dEspecial", 0.0},
                                                    {"dSobreValor", linha->liq.value_or(TCentavos()).ParaColuna()}});
    return true;
}

bool TComissoesVenda::AdicionaGeral(const QString& sTipo)
{
    if (!guarda())
        return false;
    if (Linhas().isEmpty())
        m_p.Mensagens().Aviso(s("Nenhum produto ou serviço para ser definida a comissão."), kAviso);
    if (!m_p.TemAutorizacao(211))
        return false;
    AbreJanela(QStringLiteral("TFrmAddFuncVenda"), {{"iCodVnd", m_v.Codigo()},
                                                    {"iCodPK", m_v.Codigo()},
                                                    {"sTipo", sTipo},
                                                    {"dEspecial", 0.0},
                                                    {"dSobreValor", m_v.Centavos(QStringLiteral("CM_VAL_TOT")).ParaColuna()}});
    return true;
}

QList<TComissoesVenda::TCandidato> TComissoesVenda::Candidatos(TDMPrincipal& principal, const TPedido& pedido)
{
    const QString filtro = pedido.sTipo == QLatin1String("VPRO") ? QStringLiteral(" AND F.CM_VND_BAL = 'S'") : QString();
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT F.CM_COD_FUN, F.CM_APL_FUN, F.CM_NOM_FUN FROM TAB_CAD_FUN F "
                                               "WHERE F.CM_DAT_DEM IS NULL AND F.CM_APL_FUN IS NOT NULL")
                                    + filtro
                                    + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TAB_COMISSOES C WHERE C.CM_COD_FUN = F.CM_COD_FUN "
                                                     "AND C.CM_COD_VND = ? AND C.CM_COD_OS = -1 AND C.CM_COD_PK = ? AND C.CM_TIPO = ?) "
                                                     "ORDER BY F.CM_APL_FUN"),
                                {pedido.iCodVnd, pedido.iCodPK, pedido.sTipo});
    QList<TCandidato> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return r;
}

bool TComissoesVenda::Adiciona(TDMPrincipal& principal, const TPedido& pedido, int iCodFun)
{
    try {
        double perc = pedido.dEspecial > 0 ? pedido.dEspecial : 0;
        if (perc <= 0) {
            const QVariant taxa = Sql::Primeiro(principal.DBAUTO(),
                                                QStringLiteral("SELECT FIRST 1 CM_PER_COM FROM TAB_CAD_COM WHERE CM_COD_FUN = ? "
                                                               "AND CM_TIP_COM = ? ORDER BY CM_COD_COM"),
                                                {iCodFun, taxaComissoesVenda(pedido.sTipo)});
            perc = taxa.isValid() && !taxa.isNull() ? taxa.toDouble() : 0;
        }
        const QVariantMap linha{{QStringLiteral("CM_COD_OS"), -1},
                                {QStringLiteral("CM_COD_VND"), pedido.iCodVnd},
                                {QStringLiteral("CM_COD_PK"), pedido.iCodPK},
                                {QStringLiteral("CM_TIPO"), pedido.sTipo},
                                {QStringLiteral("CM_COD_FUN"), iCodFun},
                                {QStringLiteral("CM_PER_CMS"), perc},
                                {QStringLiteral("CM_VAL_CMS"), QVariant()},
                                {QStringLiteral("CM_TOT_CMS"), parteComissoesVenda(perc, pedido.sobre).ParaColuna()},
                                {QStringLiteral("CM_LINHA_GRADE"), QStringLiteral("N")},
                                {QStringLiteral("CM_SOBRE_VALOR"), pedido.sobre.ParaColuna()}};
        QString erro;
        if (principal.InsereLinhaIncrementa(QStringLiteral("TAB_COMISSOES"), QStringLiteral("CM_COD_CMS"), linha, &erro) <= 0) {
            principal.Mensagens().Erro(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
            return false;
        }
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem());
        return false;
    }
    principal.Mensagens().Aviso(s("Profissional adicionado com sucesso."), kAviso);
    return true;
}

bool TComissoesVenda::RemoveDaLinha(const std::optional<TComissao>& c, const QString& sCodigoProduto)
{
    if (!guarda())
        return false;
    if (!c || c->iCodCms <= 0) {
        m_p.Mensagens().Informacao(s("Nenhum profissional para ser removido."), kInformacao);
        return false;
    }
    if (c->sGrade == QLatin1String("S")) {
        m_p.Mensagens().Aviso(s("Não é possível remover essa comissão pois ela está vinculada ao campo: VENDEDOR da venda.\rDICA: "
                                "Você pode definir essa comissão como zero."),
                              kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o profissional selecionado?"), kPergunta) || !m_p.TemAutorizacao(210))
        return false;
    try {
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_COMISSOES WHERE CM_COD_CMS = ? AND CM_LINHA_GRADE = 'N'"), {c->iCodCms});
        m_p.RegistraLOG(s("Removeu vendedor: ") + c->sApelido + QStringLiteral(" ") + s("da comissão do produto de codigo:")
                            + QStringLiteral(" ") + sCodigoProduto,
                        QStringLiteral("VENDA nr-") + numero());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    return true;
}

bool TComissoesVenda::RemoveGeral(const std::optional<TComissao>& c)
{
    if (!guarda())
        return false;
    if (!c) {
        m_p.Mensagens().Informacao(s("Nenhum profissional para ser removido."), kInformacao);
        return false;
    }
    if (c->sGrade == QLatin1String("S") || c->iCodCms <= 0) {
        m_p.Mensagens().Aviso(s("Essa comissão é lançada automaticamente pelo sistema e não pode ser removida."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover a comissão selecionada?"), kPergunta) || !m_p.TemAutorizacao(210))
        return false;
    try {
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_COMISSOES WHERE CM_COD_CMS = ? AND CM_LINHA_GRADE = 'N'"), {c->iCodCms});
        m_p.RegistraLOG(s("Removeu vendedor: ") + c->sApelido + QStringLiteral(" ") + s("da comissão geral"),
                        QStringLiteral("VENDA nr-") + numero());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    return true;
}

bool TComissoesVenda::RedefinePercentual(const std::optional<TComissao>& c, bool bGeral) { return redefine(c, bGeral, false); }

bool TComissoesVenda::RedefineValor(const std::optional<TComissao>& c, bool bGeral) { return redefine(c, bGeral, true); }

bool TComissoesVenda::redefine(const std::optional<TComissao>& c, bool bGeral, bool bValor)
{
    if (!guarda())
        return false;
    if (!c) {
        m_p.Mensagens().Aviso(s("Nenhuma comissão selecionada para ser redefinida."), kAviso);
        return false;
    }
    if (bGeral && c->iCodCms <= 0) {
        m_p.Mensagens().Aviso(bValor ? s("Esse campo não é editável nos TIPOS (produtos vendidos ou Total da Venda).\rPara alterar o total "
                                         "da comissão, é necessário preencher as valores da comissão na aba: PRODUTOS VENDIDOS.")
                                     : s("Esse campo não é editável no TIPO Produtos Vendidos.\rPara alterar o total da comissão, é "
                                         "necessário preencher as valores da comissão na aba: PRODUTOS VENDIDOS."),
                              kAviso);
        return false;
    }
    if (!m_p.TemAutorizacao(209))
        return false;
    // A prompt left with Esc changes nothing: it is no new percentage or value of 0.
    double d = 0;
    const bool informado = bValor ? m_p.Mensagens().InformeValorCancelavel(m_p, c->valor.value_or(TCentavos()).Reais(), d)
                                  : m_p.Mensagens().InformePercentualCancelavel(m_p, c->perc.value_or(0), d);
    if (!informado)
        return false;
    m_p.dValorInformado = d;
    try {
        QString antes, depois;
        if (bValor) {
            const TCentavos v = TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(d)));
            Sql::Consulta(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_COMISSOES SET CM_PER_CMS = NULL, CM_VAL_CMS = ?, CM_TOT_CMS = ? WHERE CM_COD_CMS = ?"),
                          {v.ParaColuna(), v.ParaColuna(), c->iCodCms});
            antes = percComissoesVenda(c->valor.value_or(TCentavos()).Reais());
            depois = percComissoesVenda(v.Reais());
        } else {
            const double p = Texto::RoundTo2(d);
            Sql::Consulta(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_COMISSOES SET CM_PER_CMS = ?, CM_VAL_CMS = NULL, CM_TOT_CMS = ? WHERE CM_COD_CMS = ?"),
                          {p, parteComissoesVenda(p, c->sobre).ParaColuna(), c->iCodCms});
            antes = percComissoesVenda(c->perc.value_or(0));
            depois = percComissoesVenda(p);
        }
        if (!bGeral)
            m_p.RegistraLOG(QStringLiteral("ALTEROU COMISSAO"),
                            (bValor ? QStringLiteral("Alterou o valor da comissao de: ") : QStringLiteral("Alterou o percentual da comissao de: "))
                                + antes + QStringLiteral(" para: ") + depois + QStringLiteral(" - VENDA:") + numero() + QStringLiteral(" ")
                                + c->sApelido + QStringLiteral(" - ") + c->sTipo + QStringLiteral(" Cod_PK:") + QString::number(c->iCodPk));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_p.Mensagens().Aviso(s("A comissão foi atualizada."), kAviso);
    return true;
}
