#include "maintenance/ReMigraFatura.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "maintenance/MigraFatura.h"
#include "money/MigraFaturaPagamentos.h"
#include "money/ReMigraFaturaPagamentos.h"

#include <QList>
#include <QSqlQuery>

#include <optional>

// Inside the namespace: the migration's helpers of the same names stay apart.
namespace ReMigraFatura {
namespace {

// The older status codes that mark a row.
const char* const kOsAntiga = "TRIM(O.CM_STA_TUS) IN ('OK', 'PD')";
const char* const kVendaAntiga = "TRIM(V.CM_STA_TUS) IN ('PGO', 'CAN', 'EFT', 'ABE', 'ORC')";

// Changed rows to a commit in the recomputations over the whole database.
constexpr int kPorCommit = 200;

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

QString codigos(const QString& sql)
{
    return MigraFatura::ComCodigos(sql);
}

int executa(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    return ExecutaComando(db, codigos(sql), valores);
}

int conta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    return Sql::Primeiro(db, codigos(sql), valores).toInt();
}

qint64 cent(const QVariant& v)
{
    return v.isNull() ? 0 : TCentavos::DeColuna(v).Centavos();
}

using TProg = TAvancoMigracao;

// A few units to a transaction: the recomputations' changes, each whole in itself.
class TLote {
public:
    explicit TLote(const QSqlDatabase& db) : m_db(db) { m_uow.emplace(m_db); }
    void Unidade()
    {
        if (++m_n >= kPorCommit) {
            m_uow->Confirma();
            m_uow.emplace(m_db);
            m_n = 0;
        }
    }
    void Fim() { m_uow->Confirma(); }

private:
    QSqlDatabase m_db;
    std::optional<TUnitOfWork> m_uow;
    int m_n = 0;
};

// ---- steps 1 and 5: the marked orders and sales ----------------------------------------------

struct TDoc {
    int k = 0;
    QString numero;
    QVariant fatura; // the invoice it already is an item of
};

void documentos(TDMPrincipal& p, bool bVenda, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    const QString sql = bVenda
        ? QStringLiteral("SELECT V.CM_COD_VND, V.CM_NUM_ORC, (SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I WHERE I.CM_COD_VND = "
                         "V.CM_COD_VND) FROM TAB_VND_BAL V WHERE V.CM_RE_MIGRA = 'S' AND %1 ORDER BY V.CM_COD_VND")
              .arg(QLatin1String(kVendaAntiga))
        : QStringLiteral("SELECT O.CM_COD_OS, O.CM_NUM_OS, (SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I WHERE I.CM_COD_OS = "
                         "O.CM_COD_OS) FROM TAB_CAD_OS O WHERE O.CM_TIP = 'OS' AND O.CM_RE_MIGRA = 'S' AND %1 "
                         "ORDER BY O.CM_NUM_OS, O.CM_COD_OS")
              .arg(QLatin1String(kOsAntiga));
    QList<TDoc> docs;
    {
        QSqlQuery q = Sql::Consulta(db, sql);
        while (q.next())
            docs << TDoc{q.value(0).toInt(), q.value(1).isNull() ? QStringLiteral("???") : q.value(1).toString(), q.value(2)};
    }
    pr.maximo(int(docs.size()));
    const QString passo = bVenda ? QStringLiteral("VENDA") : QStringLiteral("OS");
    MigraFatura::SemGatilhosDeEstoque(p, [&] {
        for (const TDoc& d : docs) {
            if (!d.fatura.isNull()) {
                // A second invoice would take its payments away from the first one.
                pr.linha(bVenda ? t("Venda %1 deixada como estava: já é item da fatura %2.").arg(d.numero, d.fatura.toString())
                                : t("Ordem de serviço %1 deixada como estava: já é item da fatura %2.").arg(d.numero, d.fatura.toString()));
                pr.passo();
                continue;
            }
            pr.linha(bVenda ? t("Criando Faturas: Venda - Nº: ") + d.numero : t("Criando Faturas: Ordens de Serviço - Nº: ") + d.numero);
            TUnitOfWork uow(db);
            MigraFatura::ConverteDocumento(p, bVenda, d.k);
            executa(db, QStringLiteral("UPDATE OR INSERT INTO TAB_MIGRA_FATURA (CM_PASSO, CM_CHAVE, CM_DAT_HOR) VALUES (?, ?, CURRENT_TIMESTAMP) "
                                       "MATCHING (CM_PASSO, CM_CHAVE)"),
                    {passo, d.k});
            executa(db, bVenda ? QStringLiteral("UPDATE TAB_VND_BAL SET CM_RE_MIGRA = 'N' WHERE CM_COD_VND = ?")
                               : QStringLiteral("UPDATE TAB_CAD_OS SET CM_RE_MIGRA = 'N' WHERE CM_COD_OS = ?"),
                    {d.k});
            uow.Confirma();
            pr.passo();
        }
    });
}

// ---- steps 2 to 4: budgets and the kinds of the marked sales ---------------------------------

const char* const kOrcMarcado = "O.CM_TIP = 'OC' AND O.CM_RE_MIGRA = 'S' AND TRIM(O.CM_STA_TUS) IN ('OK', 'PD')";

void orcamentos(TDMPrincipal& p, TProg& pr, bool bRecusados)
{
    const QSqlDatabase db = p.DBAUTO();
    const QString cond = QStringLiteral("%1 AND %2").arg(QLatin1String(kOrcMarcado),
                                                        bRecusados ? QStringLiteral("TRIM(O.CM_NAO_APR) = 'True'")
                                                                   : QStringLiteral("COALESCE(TRIM(O.CM_NAO_APR), '') <> 'True'"));
    pr.maximo(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS O WHERE ") + cond));
    TUnitOfWork uow(db);
    const int n = executa(db, QStringLiteral("UPDATE TAB_CAD_OS O SET O.CM_STA_TUS = ?, O.CM_RE_MIGRA = 'N' WHERE ") + cond,
                          {Codigo(bRecusados ? TStatusDocumento::Cancelada : TStatusDocumento::EmAberto)});
    uow.Confirma();
    for (int i = 0; i < n; ++i)
        pr.passo();
}

void tiposVenda(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    // A sale stays a sale (its trigger keeps the kind once it is "VENDA").
    const QString cond = QStringLiteral("V.CM_RE_MIGRA = 'S' AND %1 AND V.CM_TIPO IS DISTINCT FROM 'VENDA' AND V.CM_TIPO IS DISTINCT FROM %2")
                             .arg(QLatin1String(kVendaAntiga), MigraFatura::TipoVendaSql(db));
    pr.maximo(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL V WHERE ") + cond));
    TUnitOfWork uow(db);
    const int n = executa(db, QStringLiteral("UPDATE TAB_VND_BAL V SET V.CM_TIPO = %1 WHERE %2").arg(MigraFatura::TipoVendaSql(db), cond));
    uow.Confirma();
    for (int i = 0; i < n; ++i)
        pr.passo();
}

// ---- step 6: every sale item's net value -----------------------------------------------------

void itensVenda(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    struct TItem {
        int k, vnd;
        qint64 tot, des;
        QVariant liq;
        qint64 vDes, soma;
    };
    QList<TItem> itens;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT I.CM_COD_ITE_VND, I.CM_COD_VND, I.CM_VAL_TOT, I.CM_VAL_DES, I.CM_VAL_LIQ, V.CM_VAL_DES, "
                                                       "S.TOTAL FROM TAB_ITE_VND I JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND "
                                                       "JOIN (SELECT CM_COD_VND, SUM(CM_VAL_TOT) TOTAL FROM TAB_ITE_VND GROUP BY CM_COD_VND) S "
                                                       "ON S.CM_COD_VND = I.CM_COD_VND WHERE COALESCE(TRIM(I.CM_TIP), '') <> 'MA' "
                                                       "AND I.CM_COD_VND > 0 ORDER BY I.CM_COD_ITE_VND"));
        while (q.next())
            itens << TItem{q.value(0).toInt(), q.value(1).toInt(), cent(q.value(2)), cent(q.value(3)), q.value(4), cent(q.value(5)),
                           cent(q.value(6))};
    }
    pr.maximo(int(itens.size()));
    TLote lote(db);
    for (int i = 0; i < itens.size(); ++i) {
        const TItem& it = itens[i];
        pr.linha(t("Verificando item da venda [%1/%2]").arg(i + 1).arg(itens.size()));
        qint64 liq = 0;
        if (it.tot > 0) {
            if (it.soma == 0) {
                pr.linha(t("Item %1 da venda %2 deixado como estava: os itens da venda não têm valor para repartir o desconto.")
                             .arg(it.k)
                             .arg(it.vnd));
                pr.passo();
                continue;
            }
            // The sale's discount shared over its items' values, and the item's own on top.
            const double parte = double(it.vDes) * 100.0 / double(it.soma);
            const TCentavos valor = TCentavos::DeCentavos(it.tot);
            liq = (valor - valor.Percentual(parte) - TCentavos::DeCentavos(it.des)).Centavos();
        }
        if (it.liq.isNull() || cent(it.liq) != liq) {
            executa(db, QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_LIQ = ? WHERE CM_COD_ITE_VND = ?"),
                    {TCentavos::DeCentavos(liq).ParaColuna(), it.k});
            lote.Unidade();
        }
        pr.passo();
    }
    lote.Fim();
}

// ---- steps 7 to 10: instalments, portfolios, flags and registers -----------------------------

void parcelasBoleto(TDMPrincipal& p, TProg& pr)
{
    pr.maximo(1);
    TUnitOfWork uow(p.DBAUTO());
    TReMigraFaturaPagamentos(p).ParcelaBoletosSemFatura();
    uow.Confirma();
    pr.passo();
}

void carteiras(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    // Every customer from code 2 on; one without a portfolio invoice has nothing to balance.
    QList<int> clientes;
    {
        QSqlQuery q = Sql::Consulta(db, codigos(QStringLiteral("SELECT C.CM_COD_CLI FROM TAB_CAD_CLI C WHERE C.CM_COD_CLI > 1 AND EXISTS "
                                                               "(SELECT 1 FROM TAB_FATURA F WHERE F.CM_COD_CLI = C.CM_COD_CLI AND "
                                                               "F.CM_NOM_CLI = {NOMECARTEIRA}) ORDER BY C.CM_COD_CLI")));
        while (q.next())
            clientes << q.value(0).toInt();
    }
    pr.maximo(int(clientes.size()));
    TLote lote(db);
    for (int cli : clientes) {
        if (MigraFatura::RecalculaCarteira(p, cli) > 0)
            lote.Unidade();
        pr.passo();
    }
    lote.Fim();
}

void pagamentos(TDMPrincipal& p, TProg& pr)
{
    pr.maximo(1);
    TUnitOfWork uow(p.DBAUTO());
    TMigraFaturaPagamentos(p).AjustaBaixas();
    uow.Confirma();
    pr.passo();
}

// Whether the register's last closing is a migration's bleed: what that closing names is what
// left the register, which holds nothing since.
bool esvaziadoPelaMigracao(const QSqlDatabase& db, int iCodCxa)
{
    return conta(db,
                 QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SGR S WHERE S.CM_COD_CXA = ? AND S.CM_OBS = 'SANGRIA DE MIGRACAO' AND "
                                "S.CM_DAT_SGR = (SELECT FIRST 1 A.CM_DAT_FEC FROM TAB_ABR_FEC_CXA A WHERE A.CM_COD_CXA = ? "
                                "ORDER BY A.CM_DAT_FEC DESC NULLS LAST, A.CM_COD_CTR DESC)"),
                 {iCodCxa, iCodCxa})
        > 0;
}

void caixas(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    QList<QPair<int, QString>> cxs;
    {
        // The registers the older program kept, with a control row or a movement of their own; a
        // register of today's model (the automatic one) is not the older model's to close.
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT X.CM_COD_CXA, TRIM(X.CM_STA_TUS) FROM TAB_CAD_CXA X WHERE EXISTS (SELECT 1 FROM "
                                                       "TAB_ABR_FEC_CXA A WHERE A.CM_COD_CXA = X.CM_COD_CXA) OR EXISTS (SELECT 1 FROM "
                                                       "TAB_MOV_CXA M WHERE M.CM_COD_CXA = X.CM_COD_CXA) ORDER BY X.CM_COD_CXA"));
        while (q.next())
            cxs << qMakePair(q.value(0).toInt(), q.value(1).toString());
    }
    pr.maximo(int(cxs.size()));
    for (const auto& [cx, st] : cxs) {
        pr.linha(t("Fechamento dos Caixas [%1]").arg(cx));
        bool bFecha = st != QLatin1String("F");
        if (!bFecha && !esvaziadoPelaMigracao(db, cx)) {
            const MigraFatura::TSaldoCaixa s = MigraFatura::TotaisCaixa(p, cx);
            bFecha = s.din > 0 || s.card > 0 || s.chq > 0;
        }
        if (bFecha) {
            TUnitOfWork uow(db);
            MigraFatura::FechaCaixa(p, cx);
            uow.Confirma();
        }
        pr.passo();
    }
}

TPassoMigracao passo(const char* nome, const char* titulo, std::function<void(TDMPrincipal&, TProg&)> faz)
{
    const QString sTitulo = QString::fromUtf8(titulo);
    return {QString::fromLatin1(nome), [](TDMPrincipal&) { return true; },
            [sTitulo, faz](TDMPrincipal& p, const TProgressoMigracao& progresso, QString& erro) {
                TProg pr{progresso};
                pr.linha(sTitulo);
                try {
                    faz(p, pr);
                    return true;
                } catch (const std::exception& e) {
                    erro = QString::fromUtf8(e.what());
                    pr.linha(sTitulo + QStringLiteral(": ") + erro);
                    return false;
                }
            }};
}

} // namespace
} // namespace ReMigraFatura

int ReMigraFatura::Marca(TDMPrincipal& p)
{
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork uow(db);
    const QString os = QStringLiteral("CASE WHEN %1 THEN 'S' ELSE 'N' END").arg(QLatin1String(kOsAntiga));
    const QString vnd = QStringLiteral("CASE WHEN %1 THEN 'S' ELSE 'N' END").arg(QLatin1String(kVendaAntiga));
    executa(db, QStringLiteral("UPDATE TAB_VND_BAL V SET V.CM_RE_MIGRA = %1 WHERE V.CM_RE_MIGRA IS DISTINCT FROM %1").arg(vnd));
    executa(db, QStringLiteral("UPDATE TAB_CAD_OS O SET O.CM_RE_MIGRA = %1 WHERE O.CM_RE_MIGRA IS DISTINCT FROM %1").arg(os));
    uow.Confirma();
    return conta(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_RE_MIGRA = 'S') + "
                                    "(SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_RE_MIGRA = 'S') FROM RDB$DATABASE"));
}

TPassosMigracao ReMigraFatura::Passos()
{
    return {
        passo("REMIGRA_OS", "Criando Faturas: Ordens de Serviço", [](TDMPrincipal& p, TProg& pr) { documentos(p, false, pr); }),
        passo("REMIGRA_ORC_CANCELADOS", "Orçamentos de Serviço: Definindo cancelados",
              [](TDMPrincipal& p, TProg& pr) { orcamentos(p, pr, true); }),
        passo("REMIGRA_ORC_ABERTOS", "Orçamentos de Serviço: Definindo Em Aberto",
              [](TDMPrincipal& p, TProg& pr) { orcamentos(p, pr, false); }),
        passo("REMIGRA_TIPOS_VENDA", "Definindo Orçamento e Vendas Balcão", tiposVenda),
        passo("REMIGRA_VENDAS", "Criando Faturas: Vendas Balcão", [](TDMPrincipal& p, TProg& pr) { documentos(p, true, pr); }),
        passo("REMIGRA_ITENS_VENDA", "Verificando itens da venda", itensVenda),
        passo("REMIGRA_PARCELAS_BOLETO", "Atualizando Parcelamento de Boletos", parcelasBoleto),
        passo("REMIGRA_CARTEIRAS", "Recalculo de Carteiras", carteiras),
        passo("REMIGRA_PAGAMENTOS", "Atualizando Pagamentos", pagamentos),
        passo("REMIGRA_CAIXAS", "Fechamento dos Caixas", caixas),
    };
}

void ReMigraFatura::Fim(TDMPrincipal& p)
{
    if (!p.TemGenerator(QStringLiteral("GEN_NUM_ORC")) || !p.TemGenerator(QStringLiteral("GEN_NUM_VND")))
        return;
    const QSqlDatabase db = p.DBAUTO();
    const qint64 vnd = Sql::Primeiro(db, QStringLiteral("SELECT GEN_ID(GEN_NUM_VND, 0) FROM RDB$DATABASE")).toLongLong();
    const qint64 orc = Sql::Primeiro(db, QStringLiteral("SELECT GEN_ID(GEN_NUM_ORC, 0) FROM RDB$DATABASE")).toLongLong();
    if (orc < vnd)
        Sql::Primeiro(db, QStringLiteral("SELECT GEN_ID(GEN_NUM_ORC, %1) FROM RDB$DATABASE").arg(vnd - orc));
}
