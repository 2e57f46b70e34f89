#include "posting/CliBloq.h"

#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

namespace {

constexpr int kTelaDesbloquearCliente = 176;
constexpr int kClienteTodos = 1;
constexpr int kTamanhoReferencia = 250;

const QString kMarcado = QStringLiteral("S");
const QString kOrdem = QStringLiteral("OS");
const QString kVendaCliBloq = QStringLiteral("VENDA");
const QString kEmAbertoCliBloq = Codigo(TStatusDocumento::EmAberto);

// The kinds of payment that can count, in the order of the settings' columns.
struct TColunaTipo {
    const char* coluna;
    TFormaPagamento tipo;
};
constexpr TColunaTipo kTiposPagamento[] = {{"CM_PGT_BLT", TFormaPagamento::Boleto},
                                           {"CM_PGT_PRV", TFormaPagamento::Previsto},
                                           {"CM_PGT_DEP", TFormaPagamento::Deposito},
                                           {"CM_PGT_CHQ", TFormaPagamento::Cheque},
                                           {"CM_PGT_CAR", TFormaPagamento::Cartao}};

// A statement whose values are bound in the order its "?" appear.
struct TSql {
    QString texto;
    QVariantList valores;

    void Adiciona(const QString& trecho, const QVariantList& v = {})
    {
        texto += trecho;
        valores += v;
    }
    // "(?, ?, ?)" over the list, its texts bound.
    void Lista(const QStringList& itens)
    {
        QStringList marcas;
        for (const QString& i : itens) {
            marcas << QStringLiteral("?");
            valores << i;
        }
        texto += QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    void Anexa(const TSql& outro)
    {
        texto += outro.texto;
        valores += outro.valores;
    }
    QSqlQuery Executa(const QSqlDatabase& db) const
    {
        QSqlQuery q(db);
        // Read once, front to back: no copy of the rows kept for going back.
        q.setForwardOnly(true);
        if (!q.prepare(texto))
            throw TErroBanco(q.lastError());
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ::Executa(q);
        return q;
    }
};

// The customer, when the filter names one.
void condicaoClienteCliBloq(TSql& s, const TCliBloq::TFiltro& f, const char* coluna)
{
    if (f.iCodCli != 0)
        s.Adiciona(QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna)), {f.iCodCli});
}

void condicaoPeriodoCliBloq(TSql& s, const TCliBloq::TFiltro& f, const QString& data)
{
    if (f.bPeriodo)
        s.Adiciona(QStringLiteral(" AND ") + data + QStringLiteral(" BETWEEN ? AND ?"), {f.dataIni, f.dataFim});
}

// The vehicle text is matched as typed (POSITION is case-sensitive); the text is bound.
QString veiculoCliBloq(const TCliBloq::TFiltro& f, const QString& tabela)
{
    return QStringLiteral("POSITION(CAST(? AS VARCHAR(250)) IN COALESCE(%1.%2, '')) > 0")
        .arg(tabela, f.bPlaca ? QStringLiteral("CM_PLC_VEC") : QStringLiteral("CM_VEC"));
}

// The unsettled payments of the kinds, due before today (overdue) or from today on (open). A
// missing flag counts as not settled. Under a vehicle text a payment counts through its invoice,
// once however many of the invoice's orders match. The kind of a payment not settled is the
// expression of the index TAB_PGT_VND_TIPO_ABERTO (script 1456), written as there, so that the
// open payments are read without the settled history.
TSql condicaoPagamentos(const TCliBloq::TFiltro& f, const QStringList& tipos, bool bAtrasados, const QDate& hoje)
{
    TSql s;
    s.Adiciona(QStringLiteral(" FROM TAB_PGT_VND P WHERE IIF(P.CM_BAX_PGT = 'S', NULL, P.CM_TIP_PGT) IN "));
    s.Lista(tipos);
    condicaoClienteCliBloq(s, f, "P.CM_COD_CLI");
    s.Adiciona(bAtrasados ? QStringLiteral(" AND P.CM_BOM_PAR < ?") : QStringLiteral(" AND P.CM_BOM_PAR >= ?"), {hoje});
    condicaoPeriodoCliBloq(s, f, QStringLiteral("P.CM_BOM_PAR"));
    const QString sVeiculo = f.sVeiculo.trimmed();
    if (!sVeiculo.isEmpty())
        s.Adiciona(QStringLiteral(" AND EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I JOIN TAB_CAD_OS O ON O.CM_COD_OS = I.CM_COD_OS "
                                  "WHERE I.CM_COD_FATURA = P.CM_COD_FATURA AND ") +
                       veiculoCliBloq(f, QStringLiteral("O")) + QLatin1Char(')'),
                   {f.sVeiculo});
    return s;
}

TSql condicaoOrdens(const TCliBloq::TFiltro& f, const TCliBloq::TRegras& r)
{
    TSql s;
    s.Adiciona(QStringLiteral(" FROM TAB_CAD_OS O WHERE O.CM_TIP = ? AND ("), {kOrdem});
    bool bPrimeiro = true;
    if (!r.sStatusOS.isEmpty()) {
        s.Adiciona(QStringLiteral("O.CM_STA_TUS IN "));
        s.Lista(r.sStatusOS);
        bPrimeiro = false;
    }
    if (r.bOSAbertoComSaida || r.bOSAbertoSemSaida) {
        s.Adiciona(bPrimeiro ? QStringLiteral("(O.CM_STA_TUS = ?") : QStringLiteral(" OR (O.CM_STA_TUS = ?"), {kEmAbertoCliBloq});
        if (!r.bOSAbertoSemSaida) {
            s.Adiciona(QStringLiteral(" AND O.CM_DAT_SAI IS NOT NULL"));
            condicaoPeriodoCliBloq(s, f, QStringLiteral("O.CM_DAT_SAI"));
        } else if (!r.bOSAbertoComSaida) {
            s.Adiciona(QStringLiteral(" AND O.CM_DAT_SAI IS NULL"));
        }
        s.Adiciona(QStringLiteral(")"));
    }
    s.Adiciona(QStringLiteral(")"));
    condicaoClienteCliBloq(s, f, "O.CM_COD_CLI");
    condicaoPeriodoCliBloq(s, f, QStringLiteral("O.CM_DAT_ENT"));
    if (!f.sVeiculo.trimmed().isEmpty())
        s.Adiciona(QStringLiteral(" AND ") + veiculoCliBloq(f, QStringLiteral("O")), {f.sVeiculo});
    return s;
}

TSql condicaoVendas(const TCliBloq::TFiltro& f, const TCliBloq::TRegras& r)
{
    TSql s;
    s.Adiciona(QStringLiteral(" FROM TAB_VND_BAL V WHERE V.CM_TIPO = ? AND V.CM_STA_TUS IN "), {kVendaCliBloq});
    s.Lista(r.sStatusVenda);
    condicaoClienteCliBloq(s, f, "V.CM_COD_CLI");
    condicaoPeriodoCliBloq(s, f, QStringLiteral("CAST(V.CM_DAT_VND AS DATE)"));
    return s;
}

// What is left to pay of an order or a sale; a missing total or down payment counts as 0 rather
// than dropping the document from the sums.
QString saldoDocumentoCliBloq(const char* t)
{
    return QStringLiteral("COALESCE(%1.CM_VAL_TOT, 0) - COALESCE(%1.CM_VAL_SINAL, 0)").arg(QLatin1String(t));
}

// An insured order is owed by its customer for the deductible alone, as receiving bills it and
// the portfolio lists count it; the insurer's share is no debt of his.
QString saldoOrdemCliBloq()
{
    return QStringLiteral("COALESCE(") + SqlValorCarteiraOs(QStringLiteral("O.")) +
           QStringLiteral(", 0) - COALESCE(O.CM_VAL_SINAL, 0)");
}

// Every counted row under the filter, one part after another: customer, part, payment kind,
// number, vehicle, plate, date, amount, key, payment key. UNION ALL keeps two equal payments as
// two rows, as the sums count them. Empty when no part applies.
TSql linhasCliBloq(const TCliBloq::TFiltro& f, const TCliBloq::TRegras& r, const QDate& hoje, bool bAtrasados,
                   bool bAbertos, bool bOrdens, bool bVendas)
{
    using P = TCliBloq::TParte;
    QList<TSql> partes;
    const auto pagamentos = [&](P p, const QStringList& tipos, bool bAtr) {
        TSql s;
        s.Adiciona(QStringLiteral("SELECT P.CM_COD_CLI, %1, P.CM_TIP_PGT, CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(250)), "
                                  "CAST(NULL AS VARCHAR(15)), P.CM_BOM_PAR, P.CM_VAL_PGT, -1, P.CM_COD_PGT")
                       .arg(static_cast<int>(p)));
        s.Anexa(condicaoPagamentos(f, tipos, bAtr, hoje));
        partes << s;
    };
    const bool bSoAtrasados = f.bApenasAtrasados;
    if (bAtrasados && r.TemPagamentosAtrasados())
        pagamentos(P::PagamentoAtrasado, r.sTiposAtrasados, true);
    if (bAbertos && !bSoAtrasados && r.TemPagamentosAbertos())
        pagamentos(P::PagamentoAberto, r.sTiposAbertos, false);
    if (bOrdens && !bSoAtrasados && r.TemOrdens()) {
        TSql s;
        s.Adiciona(QStringLiteral("SELECT O.CM_COD_CLI, %1, CAST(NULL AS VARCHAR(10)), O.CM_NUM_OS, O.CM_VEC, O.CM_PLC_VEC, "
                                  "O.CM_DAT_ENT, ")
                       .arg(static_cast<int>(P::Ordem)) +
                   saldoOrdemCliBloq() + QStringLiteral(", O.CM_COD_OS, 0"));
        s.Anexa(condicaoOrdens(f, r));
        partes << s;
    }
    // Sales carry no vehicle: a vehicle text leaves them out.
    if (bVendas && !bSoAtrasados && r.TemVendas() && f.sVeiculo.trimmed().isEmpty()) {
        TSql s;
        s.Adiciona(QStringLiteral("SELECT V.CM_COD_CLI, %1, CAST(NULL AS VARCHAR(10)), V.CM_NUM_ORC, CAST(NULL AS VARCHAR(250)), "
                                  "CAST(NULL AS VARCHAR(15)), CAST(V.CM_DAT_VND AS DATE), ")
                       .arg(static_cast<int>(P::Venda)) +
                   saldoDocumentoCliBloq("V") + QStringLiteral(", V.CM_COD_VND, 0"));
        s.Anexa(condicaoVendas(f, r));
        partes << s;
    }
    TSql s;
    for (int i = 0; i < partes.size(); ++i) {
        if (i > 0)
            s.Adiciona(QStringLiteral(" UNION ALL "));
        s.Anexa(partes[i]);
    }
    return s;
}

// The overdue and the open sums of the rows, as the columns ATRASADO, EMABERTO.
const QString kSomasCliBloq = QStringLiteral(
    "SUM(CASE WHEN PARTE = 1 THEN VALOR ELSE 0 END), SUM(CASE WHEN PARTE <> 1 THEN VALOR ELSE 0 END)");
const QString kColunasCliBloq =
    QStringLiteral(" (CODCLI, PARTE, TIPPGT, NUMERO, VEICULO, PLACA, DATA, VALOR, CHAVE, CODPGT)");

} // namespace

TCliBloq::TRegras TCliBloq::Regras()
{
    TRegras r;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT * FROM TAB_CFG_SALDO_CLI WHERE CM_TIPO = ? ORDER BY CM_COD_CFG_SALDO"));
    const auto linha = [&q](const QString& sTipo) {
        q.addBindValue(sTipo);
        ::Executa(q);
        QSqlRecord rec;
        if (q.next())
            rec = q.record();
        q.finish();
        return rec;
    };
    const auto marcado = [](const QSqlRecord& rec, const char* coluna) {
        return !rec.isEmpty() && rec.value(QLatin1String(coluna)).toString().trimmed() == kMarcado;
    };
    const QSqlRecord dev = linha(QStringLiteral("DEV"));
    const QSqlRecord abe = linha(QStringLiteral("ABE"));
    for (const TColunaTipo& t : kTiposPagamento) {
        if (marcado(dev, t.coluna))
            r.sTiposAtrasados << Codigo(t.tipo);
        if (marcado(abe, t.coluna))
            r.sTiposAbertos << Codigo(t.tipo);
    }
    if (marcado(abe, "CM_OS_CAIXA"))
        r.sStatusOS << Codigo(TStatusDocumento::Caixa);
    if (marcado(abe, "CM_OS_CARTEIRA"))
        r.sStatusOS << Codigo(TStatusDocumento::Carteira);
    r.bOSAbertoComSaida = marcado(abe, "CM_OS_ABERTO_COM_SAIDA");
    r.bOSAbertoSemSaida = marcado(abe, "CM_OS_ABERTO_SEM_SAIDA");
    if (marcado(abe, "CM_VND_CAIXA"))
        r.sStatusVenda << Codigo(TStatusDocumento::Caixa);
    if (marcado(abe, "CM_VND_CARTEIRA"))
        r.sStatusVenda << Codigo(TStatusDocumento::Carteira);
    if (marcado(abe, "CM_VND_ABERTO"))
        r.sStatusVenda << kEmAbertoCliBloq;
    return r;
}

TCliBloq::TTotais TCliBloq::Totais(int iCodCli)
{
    TFiltro f;
    f.iCodCli = iCodCli;
    return Totais(f);
}

TCliBloq::TTotais TCliBloq::Totais(const TFiltro& f)
{
    TTotais t;
    const TSql linhas = linhasCliBloq(f, Regras(), m_p.DataServidor(), true, true, true, true);
    if (linhas.texto.isEmpty())
        return t;
    TSql s;
    s.Adiciona(QStringLiteral("SELECT ") + kSomasCliBloq + QStringLiteral(" FROM ("));
    s.Anexa(linhas);
    s.Adiciona(QStringLiteral(") U") + kColunasCliBloq);
    QSqlQuery q = s.Executa(m_p.DBAUTO());
    if (q.next()) {
        t.dAtrasado = TCentavos::DeColuna(q.value(0));
        t.dEmAberto = TCentavos::DeColuna(q.value(1));
    }
    return t;
}

QList<TCliBloq::TSaldoCliente> TCliBloq::Saldos(const TFiltro& f, bool bPorFantasia)
{
    QList<TSaldoCliente> saldos;
    const TSql linhas = linhasCliBloq(f, Regras(), m_p.DataServidor(), true, true, true, true);
    if (linhas.texto.isEmpty())
        return saldos;
    TSql s;
    s.Adiciona(QStringLiteral("SELECT U.CODCLI, CAST(SUBSTRING(C.CM_RAZ_SOC FROM 1 FOR 150) AS VARCHAR(150)), "
                              "CAST(SUBSTRING(C.CM_FAN_TAS FROM 1 FOR 100) AS VARCHAR(100)), ") +
               kSomasCliBloq + QStringLiteral(" FROM ("));
    s.Anexa(linhas);
    s.Adiciona(QStringLiteral(") U") + kColunasCliBloq +
               QStringLiteral(" LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = U.CODCLI GROUP BY 1, 2, 3 ORDER BY ") +
               (bPorFantasia ? QStringLiteral("3, 2, 1") : QStringLiteral("2, 1")));
    QSqlQuery q = s.Executa(m_p.DBAUTO());
    while (q.next()) {
        TSaldoCliente c;
        c.iCodCli = q.value(0).toInt();
        c.sRazaoSocial = q.value(1).toString();
        c.sFantasia = q.value(2).toString();
        c.totais.dAtrasado = TCentavos::DeColuna(q.value(3));
        c.totais.dEmAberto = TCentavos::DeColuna(q.value(4));
        saldos << c;
    }
    return saldos;
}

QList<TCliBloq::TItem> TCliBloq::Itens(const TFiltro& f)
{
    return itens(f, TPartes());
}

QList<TCliBloq::TItem> TCliBloq::Lista(int iCodCli)
{
    const TConfigBloqueio cfg = configuracao();
    TFiltro f;
    f.iCodCli = iCodCli;
    TPartes p;
    p.bAtrasados = cfg.bAtrasado;
    p.bAbertos = p.bOrdens = p.bVendas = cfg.bAberto;
    return itens(f, p);
}

QList<TCliBloq::TItem> TCliBloq::itens(const TFiltro& f, const TPartes& partes)
{
    QList<TItem> itens;
    TSql s = linhasCliBloq(f, Regras(), m_p.DataServidor(), partes.bAtrasados, partes.bAbertos, partes.bOrdens,
                           partes.bVendas);
    if (s.texto.isEmpty())
        return itens;
    s.Adiciona(QStringLiteral(" ORDER BY 2, 7, 9, 10"));
    QSqlQuery q = s.Executa(m_p.DBAUTO());
    while (q.next()) {
        TItem it;
        it.iCodCli = q.value(0).toInt();
        it.parte = static_cast<TParte>(q.value(1).toInt());
        it.sTipo = TextoTipo(it.parte);
        switch (it.parte) {
        case TParte::PagamentoAtrasado:
        case TParte::PagamentoAberto:
            it.sReferencia = DescricaoTipoPagamento(q.value(2).toString().trimmed());
            break;
        case TParte::Ordem:
            it.sReferencia = QStringLiteral("Nº:") + q.value(3).toString() + QStringLiteral(" - ") + q.value(4).toString() +
                             QStringLiteral(" - PLACA: ") + q.value(5).toString();
            break;
        case TParte::Venda:
            it.sReferencia = QStringLiteral("Nº:") + q.value(3).toString();
            break;
        }
        it.sReferencia = it.sReferencia.left(kTamanhoReferencia);
        it.data = q.value(6).toDate();
        it.dValor = TCentavos::DeColuna(q.value(7));
        it.iChave = q.value(8).toInt();
        it.iCodPgt = q.value(9).toInt();
        it.sNumero = q.value(3).toString();
        it.sVeiculo = q.value(4).toString();
        it.sPlaca = q.value(5).toString();
        itens << it;
    }
    return itens;
}

TCliBloq::TConfigBloqueio TCliBloq::configuracao()
{
    m_p.AbreCfgGer();
    TConfigBloqueio c;
    c.bAtrasado = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_BLOQ_CLI")));
    c.bAberto = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_BLOQ_CLI_ABERTO")));
    return c;
}

bool TCliBloq::ClienteBloqueado(int iCodCli)
{
    // The walk-in customer is everyone who buys without a register: one stranger's debt never
    // blocks the next, whatever his row's exemption flag came to hold.
    if (iCodCli < 2)
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_BLOQ_SALDO FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    ::Executa(q);
    if (q.next() && q.value(0).toString().trimmed() == QLatin1String("N"))
        return false;
    const TConfigBloqueio cfg = configuracao();
    if (!cfg.bAtrasado && !cfg.bAberto)
        return false;
    const TTotais t = Totais(iCodCli);
    if (cfg.bAtrasado && t.dAtrasado.Positivo())
        return true;
    return cfg.bAberto && t.dEmAberto.Positivo();
}

bool TCliBloq::ClienteDevedor(int iCodCli)
{
    return Totais(iCodCli).dAtrasado.Positivo();
}

bool TCliBloq::ClienteEmAberto(int iCodCli)
{
    return Totais(iCodCli).dEmAberto.Positivo();
}

TCliBloq::TCliente TCliBloq::DadosCliente(int iCodCli)
{
    TCliente c;
    if (iCodCli == kClienteTodos) {
        c.sRazaoSocial = c.sFantasia = QStringLiteral("TODOS");
        return c;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC, CM_FAN_TAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    ::Executa(q);
    if (q.next()) {
        c.sRazaoSocial = q.value(0).toString().toUpper();
        c.sFantasia = q.value(1).toString().toUpper();
    }
    return c;
}

bool TCliBloq::Desbloquear()
{
    return m_p.TemAutorizacao(kTelaDesbloquearCliente);
}

QString TCliBloq::DescricaoTipoPagamento(const QString& sTipo)
{
    if (sTipo == Codigo(TFormaPagamento::Cartao))
        return QStringLiteral("CARTÃO");
    if (sTipo == Codigo(TFormaPagamento::Boleto))
        return QStringLiteral("BOLETO");
    if (sTipo == Codigo(TFormaPagamento::Cheque))
        return QStringLiteral("CHEQUE");
    if (sTipo == Codigo(TFormaPagamento::Deposito))
        return QStringLiteral("DEP. DOC. TED.");
    if (sTipo == Codigo(TFormaPagamento::Previsto))
        return QStringLiteral("PREVISTO");
    return sTipo;
}

QString TCliBloq::TextoTipo(TParte parte)
{
    switch (parte) {
    case TParte::PagamentoAtrasado:
        return QStringLiteral("PAGAMENTO ATRASADO ");
    case TParte::PagamentoAberto:
        return QStringLiteral("PAGAMENTO EM ABERTO");
    case TParte::Ordem:
        return QStringLiteral("ORDEM DE SERVIÇO   ");
    case TParte::Venda:
        return QStringLiteral("VENDA BALCÃO       ");
    }
    return QString();
}
