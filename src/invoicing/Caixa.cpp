// The cash screen's lists, claims, invoices, returns and portfolio checks.
#include "invoicing/Caixa.h"

#include "invoicing/Fatura.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace {

// Where a kind of document lives and how the cash screen changes it.
struct TTabelaEnvioCaixa {
    const char* tabela;
    const char* chave;
    bool bCarteira; // orders and sales carry the portfolio mark, receipts do not
    const char* naoEncontrado;
    const char* devolvido;
};

// The grid's texts: money "#,##0.00", dates "DD/MM/YYYY", the kind trimmed, the CPF or CNPJ
// masked, the invoice's status by its name.
class TModeloCaixa : public TModeloConsulta {
public:
    using TModeloConsulta::TModeloConsulta;
    QVariant data(const QModelIndex& item, int role) const override
    {
        if (!item.isValid())
            return TModeloConsulta::data(item, role);
        const QString campo = record().fieldName(item.column()).toUpper();
        const bool valor = campo == QLatin1String("TOTAL") || campo == QLatin1String("CM_TOT_TAL");
        if (role == Qt::TextAlignmentRole && valor)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return TModeloConsulta::data(item, role);
        const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
        if (campo == QLatin1String("SITUACAO"))
            return TCaixa::Situacao(v.toString());
        if (v.isNull())
            return QString();
        if (valor)
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        if (campo == QLatin1String("DATA") || campo == QLatin1String("CM_DAT_EMI"))
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (campo == QLatin1String("CPFCNPJ"))
            return Texto::ColocaMascaraCPFCNPJ(v.toString());
        if (campo == QLatin1String("TIPO"))
            return v.toString().trimmed();
        return v;
    }
};

// The branches of the sent-to-cash list. Each ends in its status condition, so the list adds
// the sent status and a read-back adds the key and the status it claimed.
const char* const kRamoFranquiaCaixa =
    "SELECT CAST('FRANQUIA' AS CHAR(8)) AS TIPO, O.CM_DAT_SAI AS DATA, O.CM_NUM_OS AS NUMERO, "
    "CAST(O.CM_NOM_CLI AS VARCHAR(200)) AS CLIENTE, CAST(O.CM_FRAN_QUIA AS NUMERIC(18,2)) AS TOTAL, "
    "CAST(COALESCE(O.CM_VEC, '') || ' ' || COALESCE(O.CM_PLC_VEC, '') AS VARCHAR(300)) AS COMPLEMENTO, "
    "O.CM_COD_OS AS CODPK, O.CM_COD_CLI AS CODCLI FROM TAB_CAD_OS O WHERE O.CM_COD_SEG > 0 AND O.CM_STA_TUS = ";
const char* const kRamoOsCaixa =
    "SELECT CAST('OS' AS CHAR(8)), O.CM_DAT_SAI, O.CM_NUM_OS, CAST(O.CM_NOM_CLI AS VARCHAR(200)), "
    "CAST(O.CM_VAL_TOT AS NUMERIC(18,2)), "
    "CAST(COALESCE(O.CM_VEC, '') || ' ' || COALESCE(O.CM_PLC_VEC, '') AS VARCHAR(300)), O.CM_COD_OS, O.CM_COD_CLI "
    "FROM TAB_CAD_OS O WHERE COALESCE(O.CM_COD_SEG, 0) <= 0 AND O.CM_STA_TUS = ";
const char* const kRamoVendaCaixa =
    "SELECT CAST('VENDA' AS CHAR(8)), CAST(V.CM_DAT_VND AS DATE), V.CM_NUM_ORC, CAST(V.CM_NOM_CLI AS VARCHAR(200)), "
    "CAST(V.CM_VAL_TOT AS NUMERIC(18,2)), CAST('CPF/CNPJ:' || COALESCE(V.CM_CPF_CLI, '') AS VARCHAR(300)), "
    "V.CM_COD_VND, V.CM_COD_CLI FROM TAB_VND_BAL V WHERE V.CM_STA_TUS = ";
const char* const kRamoReciboCaixa =
    "SELECT CAST('RECIBO' AS CHAR(8)), R.CM_DAT_REC, R.CM_COD_REC, CAST(R.CM_RAZ_SOC AS VARCHAR(200)), "
    "CAST(R.CM_VAL_REC AS NUMERIC(18,2)), CAST('CPF/CNPJ:' || COALESCE(R.CM_CNPJ, '') AS VARCHAR(300)), "
    "R.CM_COD_REC, -1 FROM TAB_REC_IBO R WHERE R.CM_STA_TUS = ";

const TTabelaEnvioCaixa kOsCaixa{"TAB_CAD_OS", "CM_COD_OS", true, "A OS selecionada não foi encontrada.",
                                    "A ORDEM DE SERVIÇO foi devolvida."};
const TTabelaEnvioCaixa kVendaCaixa{"TAB_VND_BAL", "CM_COD_VND", true, "A VENDA selecionada não foi encontrada.",
                                       "A VENDA foi devolvida."};
const TTabelaEnvioCaixa kReciboCaixa{"TAB_REC_IBO", "CM_COD_REC", false, "O RECIBO selecionado não foi encontrado.",
                                        "O RECIBO foi devolvido."};

TEnvioCaixa envioDaLinhaCaixa(const QSqlRecord& r)
{
    TEnvioCaixa e;
    if (r.isEmpty())
        return e;
    e.sTipo = r.value(0).toString().trimmed();
    e.data = r.value(1).toDate();
    e.sNumero = r.value(2).toString();
    e.sCliente = r.value(3).toString();
    e.iTotal = TCentavos::DeColuna(r.value(4));
    e.sComplemento = r.value(5).toString();
    e.iCodPK = r.value(6).isNull() ? -1 : r.value(6).toInt();
    e.iCodCli = r.value(7).isNull() ? -1 : r.value(7).toInt();
    return e;
}

// The first row the test holds, reading the list on as far as needed; -1 when none does.
int linhaAteAcharCaixa(TModeloConsulta& modelo, const std::function<bool(int)>& achou)
{
    for (int i = 0;; ++i) {
        if (i >= modelo.rowCount()) {
            if (!modelo.canFetchMore())
                return -1;
            modelo.fetchMore();
            if (i >= modelo.rowCount())
                return -1;
        }
        if (achou(i))
            return i;
    }
}

} // namespace

TCaixa::TCaixa(TDMPrincipal& principal)
    : TCaixaDoDia(principal), m_enviados(std::make_unique<TModeloCaixa>()), m_faturas(std::make_unique<TModeloCaixa>())
{
}

TCaixa::~TCaixa() = default;

// ---- the sent-to-cash list ---------------------------------------------------------------------

QString TCaixa::SqlEnviados()
{
    // Each branch compares its status with one bound value (AbreEnviados binds the four).
    const QString caixa = QStringLiteral("?");
    return QString::fromUtf8(kRamoFranquiaCaixa) + caixa + QStringLiteral(" UNION ") + QString::fromUtf8(kRamoOsCaixa) +
           caixa + QStringLiteral(" UNION ") + QString::fromUtf8(kRamoVendaCaixa) + caixa + QStringLiteral(" UNION ") +
           QString::fromUtf8(kRamoReciboCaixa) + caixa + QStringLiteral(" ORDER BY 2, 1, 3");
}

void TCaixa::AbreEnviados()
{
    const QString caixa = Codigo(TStatusDocumento::Caixa);
    m_enviados->setQuery(Sql::Consulta(db(), SqlEnviados(), {caixa, caixa, caixa, caixa}));
}

TEnvioCaixa TCaixa::Envio(int iLinha) const
{
    if (iLinha < 0 || iLinha >= m_enviados->rowCount())
        return {};
    return envioDaLinhaCaixa(m_enviados->record(iLinha));
}

int TCaixa::LinhaDoEnvio(const QString& sTipo, int iCodPK)
{
    return linhaAteAcharCaixa(*m_enviados, [&](int i) {
        const TEnvioCaixa e = Envio(i);
        return e.iCodPK == iCodPK && e.sTipo == sTipo.trimmed();
    });
}

bool TCaixa::MostraDefinirCliente(const TEnvioCaixa& e)
{
    return e.Valido() && e.sTipo == QLatin1String("VENDA") && e.iCodCli <= 1;
}

// ---- the claim, the invoice, the return --------------------------------------------------------

namespace {
const TTabelaEnvioCaixa* tabelaEnvioCaixa(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    if (t == QLatin1String("OS") || t == QLatin1String("FRANQUIA"))
        return &kOsCaixa;
    if (t == QLatin1String("VENDA"))
        return &kVendaCaixa;
    if (t == QLatin1String("RECIBO"))
        return &kReciboCaixa;
    return nullptr;
}
} // namespace

void TCaixa::esperaAleatoria()
{
    if (m_p.bCancelaRandom)
        return;
    const int n = QRandomGenerator::global()->bounded(5);
    m_p.Mensagens().Aguarde(QStringLiteral("Aguarde"));
    for (int i = 0; i < n; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1000);
    }
    m_p.Mensagens().FimAguarde();
}

bool TCaixa::reivindica(const QString& sTipo, const QString& sNovoStatus, int iCodPK)
{
    return Reivindica(sTipo, sNovoStatus, iCodPK, Codigo(TStatusDocumento::Caixa));
}

bool TCaixa::Reivindica(const QString& sTipo, const QString& sNovoStatus, int iCodPK, const QString& sStatusAtual)
{
    TUnitOfWork::Exige(db(), "TCaixa::Reivindica");
    const TTabelaEnvioCaixa* t = tabelaEnvioCaixa(sTipo);
    if (!t)
        return false;
    const QString tab = QString::fromLatin1(t->tabela);
    const QString chave = QString::fromLatin1(t->chave);
    int linhas = 0;
    // A document taken from the portfolio keeps the mark of the register that sent it there.
    if (!t->bCarteira || sStatusAtual == Codigo(TStatusDocumento::Carteira))
        linhas = Sql::Consulta(db(),
                               QStringLiteral("UPDATE %1 SET CM_STA_TUS = ? WHERE %2 = ? AND CM_STA_TUS = ?").arg(tab, chave),
                               {sNovoStatus, iCodPK, sStatusAtual})
                     .numRowsAffected();
    else if (sNovoStatus == Codigo(TStatusDocumento::Carteira))
        linhas = Sql::Consulta(db(),
                               QStringLiteral("UPDATE %1 SET CM_STA_TUS = ?, CM_CAIXA_CARTEIRA = ?, CM_DAT_ENV_CARTEIRA = ? "
                                              "WHERE %2 = ? AND CM_STA_TUS = ?")
                                   .arg(tab, chave),
                               {sNovoStatus, iCodCxa, m_p.DataServidor(), iCodPK, sStatusAtual})
                     .numRowsAffected();
    else
        linhas = Sql::Consulta(db(),
                               QStringLiteral("UPDATE %1 SET CM_STA_TUS = ?, CM_CAIXA_CARTEIRA = -1 "
                                              "WHERE %2 = ? AND CM_STA_TUS = ?")
                                   .arg(tab, chave),
                               {sNovoStatus, iCodPK, sStatusAtual})
                     .numRowsAffected();
    if (linhas < 1) {
        if (!Sql::Primeiro(db(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tab, chave), {iCodPK}).isValid())
            m_p.Mensagens().Aviso(QString::fromUtf8(t->naoEncontrado), kAviso);
        return false;
    }
    // An order that is an item of an invoice keeps its status against some changes (its trigger):
    // the claim holds only when the new status is what was stored.
    return Sql::Primeiro(db(), QStringLiteral("SELECT CM_STA_TUS FROM %1 WHERE %2 = ?").arg(tab, chave), {iCodPK})
               .toString()
               .trimmed()
           == sNovoStatus;
}

bool TCaixa::VerificaStatusEnvio(const QString& sTipo, const QString& sNovoStatus, int iCodPK)
{
    if (!tabelaEnvioCaixa(sTipo))
        return false;
    esperaAleatoria();
    TUnitOfWork u(db());
    if (!reivindica(sTipo, sNovoStatus, iCodPK))
        return false;
    u.Confirma();
    return true;
}

TEnvioCaixa TCaixa::leEnvio(const QString& sTipo, int iCodPK, const QString& sStatus) const
{
    const QString t = sTipo.trimmed();
    QString sql;
    QVariantList valores;
    const auto ramo = [&](const char* texto, const char* chave) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ");
        sql += QString::fromUtf8(texto) + QStringLiteral("? AND ") + QString::fromLatin1(chave) + QStringLiteral(" = ?");
        valores << sStatus << iCodPK;
    };
    if (t == QLatin1String("OS") || t == QLatin1String("FRANQUIA")) {
        ramo(kRamoFranquiaCaixa, "O.CM_COD_OS");
        ramo(kRamoOsCaixa, "O.CM_COD_OS");
    } else if (t == QLatin1String("VENDA"))
        ramo(kRamoVendaCaixa, "V.CM_COD_VND");
    else if (t == QLatin1String("RECIBO"))
        ramo(kRamoReciboCaixa, "R.CM_COD_REC");
    else
        return {};
    QSqlQuery q = Sql::Consulta(db(), sql, valores);
    return q.next() ? envioDaLinhaCaixa(q.record()) : TEnvioCaixa{};
}

int TCaixa::Faturar(const QString& sTipo, int iCodPK, bool bSemTipo, bool bEspera)
{
    if (!tabelaEnvioCaixa(sTipo))
        return -1;
    if (bEspera)
        esperaAleatoria();
    TUnitOfWork u(db());
    if (!reivindica(sTipo, Codigo(TStatusDocumento::Faturada), iCodPK)) {
        if (!bSemTipo)
            m_p.Mensagens().Aviso(s("Esse ENVIO parece estar sendo processado por outro caixa. Verifique e/ou tente novamente."),
                                  kAviso);
        return -1;
    }
    // What the invoice is made of is read back as it stands now, not as the list showed it.
    const TEnvioCaixa e = leEnvio(sTipo, iCodPK, Codigo(TStatusDocumento::Faturada));
    if (!e.Valido())
        return -1;
    QVariant nome, cnpj;
    if (e.sTipo == QLatin1String("RECIBO")) {
        QSqlQuery r = Sql::Consulta(db(), QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ FROM TAB_REC_IBO WHERE CM_COD_REC = ?"),
                                    {iCodPK});
        if (r.next()) {
            nome = r.value(0).toString().left(150);
            cnpj = r.value(1);
        }
    } else if (e.iCodCli <= 1)
        nome = QStringLiteral("CONSUMIDOR");
    const QVariant total = e.iTotal.ParaColuna();
    QString erro;
    const int iCodFatura = m_p.InsereLinhaIncrementa(
        QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA"),
        {{QStringLiteral("CM_TIPO_FATURA"), bSemTipo ? QVariant() : QVariant(Codigo(TTipoFatura::Normal))},
         {QStringLiteral("CM_COD_CLI"), e.iCodCli},
         {QStringLiteral("CM_COD_FOR"), -1},
         {QStringLiteral("CM_DAT_EMI"), m_p.DataServidor()},
         {QStringLiteral("CM_STA_TUS"), QStringLiteral("PR")},
         {QStringLiteral("CM_TOT_ACR"), 0},
         {QStringLiteral("CM_TOT_DES"), 0},
         {QStringLiteral("CM_TOT_PGO"), 0},
         {QStringLiteral("CM_SUB_TOT"), total},
         {QStringLiteral("CM_TOT_TAL"), total},
         {QStringLiteral("CM_DIV_REST"), total},
         {QStringLiteral("CM_NOM_CLI"), nome},
         {QStringLiteral("CM_CNPJ_CLI"), cnpj}},
        &erro);
    if (iCodFatura < 1)
        throw TErroBanco(erro);
    const bool os = e.sTipo == QLatin1String("OS") || e.sTipo == QLatin1String("FRANQUIA");
    const int iCodItem = m_p.InsereLinhaIncrementa(
        QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA"),
        {{QStringLiteral("CM_COD_FATURA"), iCodFatura},
         {QStringLiteral("CM_TIP_DOC"), e.sTipo},
         {QStringLiteral("CM_CART_ERA"), QStringLiteral("N")},
         {QStringLiteral("CM_COD_OS"), os ? iCodPK : -1},
         {QStringLiteral("CM_COD_VND"), e.sTipo == QLatin1String("VENDA") ? iCodPK : -1},
         {QStringLiteral("CM_COD_REC_AVU"), e.sTipo == QLatin1String("RECIBO") ? iCodPK : -1},
         {QStringLiteral("CM_VALOR_DOC"), total}},
        &erro);
    if (iCodItem < 1)
        throw TErroBanco(erro);
    u.Confirma();
    return iCodFatura;
}

bool TCaixa::Devolver(const TEnvioCaixa& e)
{
    const TTabelaEnvioCaixa* t = tabelaEnvioCaixa(e.sTipo);
    if (!t || !e.Valido())
        return false;
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Deseja devolver esse envio?"), kPergunta))
        return false;
    const QString tab = QString::fromLatin1(t->tabela);
    const QString chave = QString::fromLatin1(t->chave);
    TUnitOfWork u(db());
    const int linhas = Sql::Consulta(db(),
                                     QStringLiteral("UPDATE %1 SET CM_STA_TUS = ? WHERE %2 = ? AND CM_STA_TUS = ?")
                                         .arg(tab, chave),
                                     {Codigo(TStatusDocumento::EmAberto), e.iCodPK, Codigo(TStatusDocumento::Caixa)})
                           .numRowsAffected();
    if (linhas < 1) {
        msg.Aviso(s("Esse ENVIO não está mais no CAIXA: ele pode ter sido faturado ou devolvido em outro computador."), kAviso);
        return false;
    }
    if (Sql::Primeiro(db(), QStringLiteral("SELECT CM_STA_TUS FROM %1 WHERE %2 = ?").arg(tab, chave), {e.iCodPK})
            .toString()
            .trimmed()
        != Codigo(TStatusDocumento::EmAberto)) {
        msg.Aviso(s("Esse ENVIO faz parte de uma FATURA e não pode ser devolvido."), kAviso);
        return false;
    }
    u.Confirma();
    msg.Aviso(QString::fromUtf8(t->devolvido), kAviso);
    return true;
}

bool TCaixa::DefineCliente(int iCodVnd, int iCodCliSel, const QString& sNomeCli)
{
    TUnitOfWork u(db());
    const int linhas =
        Sql::Consulta(db(),
                      QStringLiteral("UPDATE TAB_VND_BAL SET CM_COD_CLI = ?, CM_NOM_CLI = ?, CM_COD_USR_CLI = -1 "
                                     "WHERE CM_COD_VND = ? AND CM_STA_TUS = ?"),
                      {iCodCliSel, sNomeCli.left(150), iCodVnd, Codigo(TStatusDocumento::Caixa)})
            .numRowsAffected();
    if (linhas < 1) {
        m_p.Mensagens().Aviso(s("Esse ENVIO não está mais no CAIXA: ele pode ter sido faturado ou devolvido em outro computador."),
                              kAviso);
        return false;
    }
    u.Confirma();
    m_p.Mensagens().Aviso(s("Cliente selecionado com sucesso."), kAviso);
    return true;
}

QString TCaixa::RecusaCarteira(const TEnvioCaixa& e)
{
    if (!e.Valido())
        return s("Nenhum ITEM selecionado para utilizar essa função.");
    if (e.sTipo == QLatin1String("RECIBO"))
        return s("O RECIBO AVULSO não pode ser enviado para a CARTEIRA.");
    if (e.iCodCli < 2)
        return s("As VENDAS para o cliente BALCÃO não podem ser enviadas para a CARTEIRA.\n"
                 "Você pode definir um cliente para VENDA, clicando em: DEFINIR CLIENTE.");
    if (e.sTipo == QLatin1String("FRANQUIA") && !e.iTotal.Positivo())
        return s("Nenhum valor a ser enviado para CARTEIRA.");
    return {};
}

bool TCaixa::OsComSeguradora(int iCodOs) const
{
    return Sql::Primeiro(db(), QStringLiteral("SELECT CM_COD_SEG FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs}).toInt() >= 1;
}

TCentavos TCaixa::TotalCarteira(int iCodCli) const
{
    const auto soma = [&](const QString& sValor, const char* tabela) {
        return TCentavos::DeColuna(Sql::Primeiro(db(),
                                           QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE CM_COD_CLI = ? "
                                                          "AND CM_STA_TUS = ?")
                                               .arg(sValor, QString::fromLatin1(tabela)),
                                           {iCodCli, Codigo(TStatusDocumento::Carteira)}));
    };
    return soma(SqlValorCarteiraOs(), "TAB_CAD_OS") + soma(QStringLiteral("CM_VAL_TOT"), "TAB_VND_BAL");
}

int TCaixa::CriaRecebimentoCarteira(int iCodCli)
{
    TUnitOfWork u(db());
    const int iCod = TFatura::InsereVazia(m_p, Codigo(TTipoFatura::Normal), iCodCli);
    u.Confirma();
    return iCod;
}

TCentavos TCaixa::TrocoAnterior(int iCodFatura) const
{
    return TCentavos::DeColuna(Sql::Primeiro(db(),
                         QStringLiteral("SELECT FIRST 1 CM_VALOR FROM TAB_TROCO WHERE CM_COD_FATURA = ? "
                                        "ORDER BY CM_DATA DESC, CM_COD_TROCO DESC"),
                         {iCodFatura}));
}

// ---- the invoice tab ---------------------------------------------------------------------------

QString TCaixa::CodigoFiltro(TFiltroFatura f)
{
    switch (f) {
    case TFiltroFatura::Emitidas:
        return QStringLiteral("EM");
    case TFiltroFatura::Preparadas:
        return QStringLiteral("PR");
    case TFiltroFatura::Recebendo:
        return QStringLiteral("RC");
    case TFiltroFatura::Corrigindo:
        return QStringLiteral("CR");
    case TFiltroFatura::Todas:
        break;
    }
    return {};
}

QString TCaixa::Situacao(const QString& sStatus)
{
    const QString st = sStatus.trimmed();
    if (st == QLatin1String("PR"))
        return QStringLiteral("PREPARADA");
    if (st == QLatin1String("RC"))
        return QStringLiteral("RECEBENDO");
    if (st == QLatin1String("EM"))
        return QStringLiteral("EMITIDA");
    if (st == QLatin1String("CR"))
        return QStringLiteral("CORRIGINDO");
    return {};
}

void TCaixa::FiltraFatura()
{
    QString sql = QStringLiteral(
        "SELECT F.CM_NUM_ERO, F.CM_STA_TUS AS SITUACAO, F.CM_DAT_EMI, F.CM_TOT_TAL, "
        "CASE WHEN COALESCE(F.CM_COD_CLI, -1) < 2 THEN CAST(SUBSTRING(F.CM_NOM_CLI FROM 1 FOR 150) AS VARCHAR(150)) "
        "ELSE C.CM_RAZ_SOC END AS CLIENTE, "
        "CASE WHEN COALESCE(F.CM_COD_CLI, -1) < 2 THEN F.CM_CNPJ_CLI ELSE C.CM_CNPJ_CLI END AS CPFCNPJ, "
        "F.CM_COD_FATURA, F.CM_STA_TUS, F.CM_TIPO_FATURA "
        "FROM TAB_FATURA F LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = F.CM_COD_CLI "
        "WHERE F.CM_DAT_EMI BETWEEN ? AND ?");
    QVariantList valores{Periodo.De, Periodo.Ate};
    const QString st = CodigoFiltro(Filtro);
    if (!st.isEmpty()) {
        sql += QStringLiteral(" AND F.CM_STA_TUS = ?");
        valores << st;
    }
    sql += QStringLiteral(" ORDER BY F.CM_COD_FATURA");
    m_faturas->setQuery(Sql::Consulta(db(), sql, valores));
}

QVariant TCaixa::CampoFatura(int iLinha, const QString& sCampo) const
{
    return m_faturas->Campo(iLinha, sCampo);
}

int TCaixa::LinhaDaFatura(int iCodFatura)
{
    return linhaAteAcharCaixa(*m_faturas,
                              [&](int i) { return CampoFatura(i, QStringLiteral("CM_COD_FATURA")).toInt() == iCodFatura; });
}

QString TCaixa::RecusaProcessar(int iLinha) const
{
    if (iLinha < 0 || iLinha >= m_faturas->rowCount())
        return s("Nenhuma FATURA selecionada.");
    const QString st = CampoFatura(iLinha, QStringLiteral("CM_STA_TUS")).toString().trimmed();
    if (st != QLatin1String("PR") && st != QLatin1String("RC") && st != QLatin1String("CR"))
        return s("Só é possível processar FATURAS com a situação: PREPARADA ou RECEBENDO.");
    return {};
}

QString TCaixa::RecusaImprimir(int iLinha) const
{
    if (iLinha < 0 || iLinha >= m_faturas->rowCount())
        return s("Nenhum FATURA na grade para ser impressa.");
    if (CampoFatura(iLinha, QStringLiteral("CM_STA_TUS")).toString().trimmed() != QLatin1String("EM"))
        return s("Você só pode imprimir FATURAS emitidas.");
    return {};
}

QString TCaixa::RecusaVisualizar(int iLinha) const
{
    if (iLinha < 0 || iLinha >= m_faturas->rowCount())
        return s("Nenhum FATURA na grade para ser visualizada.");
    if (CampoFatura(iLinha, QStringLiteral("CM_STA_TUS")).toString().trimmed() != QLatin1String("EM"))
        return s("Você só pode visualizar FATURAS emitidas.");
    return {};
}

void TCaixa::RegistraProcessamento(int iLinha)
{
    m_p.RegistraLOG(QStringLiteral("PROCESSOU FATURA"),
                    QStringLiteral("FATURA") + CampoFatura(iLinha, QStringLiteral("CM_NUM_ERO")).toString());
}
