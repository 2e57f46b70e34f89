#include "maintenance/MigraComissoes.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "database/Sql.h"
#include "maintenance/MigraFinanc.h"

#include <QSqlQuery>

#include <exception>

namespace MigraComissoes {

const QString kPassoServicos = QStringLiteral("CMS_SERVICOS");
const QString kPassoVendas = QStringLiteral("CMS_VENDAS");
const QString kPassoItens = QStringLiteral("CMS_ITENS_VENDA");

namespace {
struct TTipoCms {
    const char* tipo;
    const char* regra;
    bool venda;
};
constexpr TTipoCms kTipos[] = {{"PROD", "PV", false}, {"SERV", "SV", false}, {"GER", "GE", false},
                               {"TOS", "OS", false},  {"TPR", "PC", false},  {"TSV", "TS", false},
                               {"TVD", "VD", true},   {"GERV", "GV", true},  {"VPRO", "TV", true}};

const TTipoCms* tipoCms(const QString& s)
{
    for (const TTipoCms& t : kTipos)
        if (s == QLatin1String(t.tipo))
            return &t;
    return nullptr;
}

// What each step walks: the source line's key as CHAVE, and what the entry is made of.
const QString kServicos = QStringLiteral(
    "SELECT S.CM_COD_SOS CHAVE, S.CM_COD_OS PAI, S.CM_PER_CMS PERC, S.CM_VAL_LIQ BASE, S.CM_COD_FUN FUN, "
    "(SELECT COUNT(*) FROM TAB_CAD_OS O WHERE O.CM_COD_OS = S.CM_COD_OS) TEM_PAI FROM TAB_SVC_OS S WHERE S.CM_COD_FUN > 0");
const QString kVendas = QStringLiteral(
    "SELECT V.CM_COD_VND CHAVE, V.CM_COD_VND PAI, 0 PERC, V.CM_VAL_TOT BASE, V.CM_COD_FUN FUN, 1 TEM_PAI "
    "FROM TAB_VND_BAL V WHERE V.CM_COD_FUN > 0");
const QString kItens = QStringLiteral(
    "SELECT I.CM_COD_ITE_VND CHAVE, I.CM_COD_VND PAI, 0 PERC, I.CM_VAL_LIQ BASE, V.CM_COD_FUN FUN, 1 TEM_PAI "
    "FROM TAB_ITE_VND I JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND WHERE V.CM_COD_FUN > 0");

TPassoMigracao passo(const QString& nome, const QString& sql, const QString& sTipo, const QString& legenda)
{
    TPassoMigracao ps;
    ps.sNome = nome;
    // A line's entry is its mark: the lines still without one, of a document that exists.
    const QString chaves = QStringLiteral("SELECT X.CHAVE FROM (") + sql
        + QStringLiteral(") X WHERE X.TEM_PAI > 0 AND NOT EXISTS (SELECT 1 FROM TAB_COMISSOES C WHERE C.CM_TIPO = '%1' "
                         "AND C.CM_COD_PK = X.CHAVE AND C.CM_COD_FUN = X.FUN)")
              .arg(sTipo);
    ps.precisa = [chaves](TDMPrincipal& p) {
        QSqlQuery q = Sql::Consulta(p.DBAUTO(), chaves + QStringLiteral(" ROWS 1"));
        return q.next();
    };
    ps.executa = [sql, chaves, sTipo, legenda](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        const bool ok = MarcasMigracao::PorDocumento(
            p, QString(), chaves, legenda, pr,
            [&p, sql, sTipo](int k) {
                QSqlQuery q = Sql::Consulta(p.DBAUTO(), QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X WHERE X.CHAVE = ?"),
                                            {k});
                if (q.next())
                    ReLancaComissao(p, q.value(QStringLiteral("PAI")).toInt(), k, q.value(QStringLiteral("PERC")).toDouble(),
                                    q.value(QStringLiteral("BASE")), sTipo, q.value(QStringLiteral("FUN")).toInt());
                return MarcasMigracao::TResultadoDoc::Movido();
            },
            erro);
        if (ok && pr.informa) {
            // Lines of an order that no longer exists are left as they are, and listed.
            try {
                QSqlQuery q = Sql::Consulta(p.DBAUTO(), QStringLiteral("SELECT X.CHAVE, X.PAI FROM (") + sql
                                                            + QStringLiteral(") X WHERE X.TEM_PAI < 1 ORDER BY X.CHAVE"));
                while (q.next())
                    pr.informa(legenda.section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" documento deixado como estava - ")
                               + q.value(0).toString() + QStringLiteral(": OS ") + q.value(1).toString()
                               + QStringLiteral(" não encontrada"));
            } catch (const std::exception&) {
            }
        }
        return ok;
    };
    return ps;
}
} // namespace

QString TipoRegra(const QString& sTipo)
{
    const TTipoCms* t = tipoCms(sTipo);
    return t ? QLatin1String(t->regra) : QString();
}

bool PaiNaVenda(const QString& sTipo)
{
    const TTipoCms* t = tipoCms(sTipo);
    return t && t->venda;
}

bool ReLancaComissao(TDMPrincipal& p, int iPai, int iLinha, double dPerEspecial, const QVariant& base, const QString& sTipo,
                     int iCodFun)
{
    QSqlDatabase db = p.DBAUTO();
    if (Sql::Primeiro(db,
                      QStringLiteral("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_TIPO = ? AND CM_COD_PK = ? AND CM_COD_FUN = ?"),
                      {sTipo, iLinha, iCodFun})
            .toInt()
        > 0)
        return false;
    double dPer = dPerEspecial;
    bool bNaVenda = false;
    if (dPer <= 0) {
        dPer = Sql::Primeiro(db,
                             QStringLiteral("SELECT FIRST 1 CM_PER_COM FROM TAB_CAD_COM WHERE CM_COD_FUN = ? AND CM_TIP_COM = ? "
                                            "ORDER BY CM_COD_COM"),
                             {iCodFun, TipoRegra(sTipo)})
                   .toDouble();
        bNaVenda = PaiNaVenda(sTipo);
    }
    const TCentavos valorBase = TCentavos::DeColuna(base);
    const TCentavos total = valorBase.Percentual(dPer);
    QString erro;
    if (p.InsereLinhaIncrementa(QStringLiteral("TAB_COMISSOES"), QStringLiteral("CM_COD_CMS"),
                                {{QStringLiteral("CM_COD_OS"), bNaVenda ? -1 : iPai},
                                 {QStringLiteral("CM_COD_VND"), bNaVenda ? iPai : -1},
                                 {QStringLiteral("CM_COD_PK"), iLinha},
                                 {QStringLiteral("CM_TIPO"), sTipo},
                                 {QStringLiteral("CM_COD_FUN"), iCodFun},
                                 {QStringLiteral("CM_PER_CMS"), dPer},
                                 {QStringLiteral("CM_LINHA_GRADE"), QStringLiteral("S")},
                                 {QStringLiteral("CM_SOBRE_VALOR"), valorBase.ParaColuna()},
                                 {QStringLiteral("CM_TOT_CMS"), total.ParaColuna()}},
                                &erro)
        < 1)
        throw TErroBanco(erro);
    return true;
}

int ContaEstimativa(TDMPrincipal& p)
{
    return Sql::Primeiro(
               p.DBAUTO(),
               QStringLiteral(
                   "SELECT (SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_FUN > 0) "
                   "+ (SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_FUN > 0) "
                   "+ (SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_FUN > 0) "
                   "+ (SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_FUN > 0) "
                   "+ (SELECT COUNT(*) FROM TAB_ITE_VND I JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND WHERE V.CM_COD_FUN > 0) "
                   "+ (SELECT COUNT(*) FROM (SELECT CM_COD_OS FROM TAB_PEC_OS WHERE CM_COD_FUN > 0 UNION "
                   "   SELECT CM_COD_OS FROM TAB_SVC_OS WHERE CM_COD_FUN > 0)) FROM RDB$DATABASE"))
        .toInt();
}

QString TempoEstimado(int iLinhas)
{
    return QString::number(iLinhas / 1000) + QStringLiteral(" MINUTOS*");
}

} // namespace MigraComissoes

TPassosMigracao PassosMigracaoComissoes()
{
    using namespace MigraComissoes;
    return {passo(kPassoServicos, kServicos, QStringLiteral("SERV"), QStringLiteral("Migrando Comissões - Serviços da OS(")),
            passo(kPassoVendas, kVendas, QStringLiteral("TVD"), QStringLiteral("Migrando Comissões - Total da Venda(")),
            passo(kPassoItens, kItens, QStringLiteral("VPRO"), QStringLiteral("Migrando Comissões - Itens da Venda("))};
}
