#include "payables/Movimentacoes.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoTransferencia.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "payables/OrigemDestino.h"
#include "posting/BaixaPagamento.h"
#include "posting/Querys1.h"

#include <QSqlQuery>

#include <cmath>

namespace {

const QString kPagoMov = Codigo(TStatusConta::Pago);

int chaveMov(const QVariant& v)
{
    return v.isNull() ? -1 : v.toInt();
}

// A link column holds a row of another window when it is above zero.
bool temMov(int iCodigo)
{
    return iCodigo > 0;
}

QString tiposSql(const QList<int>& tipos)
{
    QStringList l;
    for (int t : tipos)
        l << QString::number(t);
    return l.join(u',');
}

} // namespace

bool TMovimentacoes::TLinha::Pago() const
{
    return !bReco && sStatus == kPagoMov;
}

int TMovimentacoes::TLinha::Icone(const QDate& hoje) const
{
    if (bReco)
        return hoje > vencimento ? 2 : 4;
    if (Pago())
        return 1;
    if (vencimento < hoje)
        return 2;
    if (vencimento == hoje)
        return 3;
    return -1;
}

QString TMovimentacoes::RotuloTipo(int iCodTipo, bool bReco)
{
    switch (iCodTipo) {
    case 1:
        return QStringLiteral("RECEITA");
    case 9:
    case 10:
        return QStringLiteral("OUTRAS");
    case 2:
        return QStringLiteral("FIXA");
    case 3:
        return QStringLiteral("VARIAVEL");
    case 4:
        return QStringLiteral("PESSOA");
    case 5:
        return bReco ? QStringLiteral("IMPOSTO") : QStringLiteral("TRIBUTOS");
    default:
        return QString();
    }
}

int TMovimentacoes::CompensaProgress(double v)
{
    while (v >= 2147483647.0)
        v -= 2000000000.0;
    if (v < 0)
        v = -v;
    return static_cast<int>(std::trunc(v));
}

void TMovimentacoes::Abre()
{
    dataFim = m_p.DataServidor();
    dataIni = QDate(dataFim.year(), dataFim.month(), 1);
}

void TMovimentacoes::Mes(int m)
{
    dataIni = QDate(dataIni.year(), m, 1);
    dataFim = dataIni.addMonths(1).addDays(-1);
}

void TMovimentacoes::AvancaMes(int iMeses)
{
    const QDate d = dataIni.addMonths(iMeses);
    dataIni = QDate(d.year(), d.month(), 1);
    dataFim = dataIni.addMonths(1).addDays(-1);
}

bool TMovimentacoes::OrdenaPor(const QString& sCampo)
{
    static const QList<QPair<QString, TOrdem>> kOrdens = {{QStringLiteral("VENCIMENTO"), TOrdem::Vencimento},
                                                          {QStringLiteral("VALOR"), TOrdem::Valor},
                                                          {QStringLiteral("DESCRICAO"), TOrdem::Descricao},
                                                          {QStringLiteral("CATEGORIA"), TOrdem::Categoria},
                                                          {QStringLiteral("ORIGDEST"), TOrdem::OrigDest}};
    for (const auto& [campo, o] : kOrdens)
        if (campo == sCampo) {
            if (sOrderAnt == sCampo)
                bDesc = !bDesc;
            ordem = o;
            sOrderAnt = sCampo;
            return true;
        }
    static const QStringList kPorData = {QStringLiteral("TIPO"),   QStringLiteral("CODTIPO"), QStringLiteral("CODCTA"),
                                         QStringLiteral("TIPOCTA"), QStringLiteral("CODBCO"), QStringLiteral("BANCO"),
                                         QStringLiteral("STATUS"), QStringLiteral("CODPGT"),  QStringLiteral("CODPGTFUN"),
                                         QStringLiteral("CODVALE")};
    if (kPorData.contains(sCampo)) {
        ordem = TOrdem::Vencimento;
        sOrderAnt = sCampo;
        return true;
    }
    return false;
}

bool TMovimentacoes::Carrega(bool bAvisa, bool bForcaTotais)
{
    IMensagens& msg = m_p.Mensagens();
    if (dataFim < dataIni) {
        if (bAvisa)
            msg.Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), kAviso);
        return false;
    }
    QList<int> tipos;
    if (pagina == TPagina::Entradas) {
        if (!bReceitas && !bOutrasEntradas) {
            msg.Aviso(s("Necessário selecionar uma das opções de MOSTRANDO ENTRADAS."), kAviso);
            bReceitas = bOutrasEntradas = true;
        }
        if (bReceitas)
            tipos << 1;
        if (bOutrasEntradas)
            tipos << 9;
    } else if (pagina == TPagina::Saidas) {
        if (!bFixas && !bVariaveis && !bPessoas && !bTributos && !bOutrasSaidas) {
            msg.Aviso(s("Necessário selecionar uma das opções de MOSTRANDO SAÍDAS."), kAviso);
            bFixas = bVariaveis = bPessoas = bTributos = bOutrasSaidas = true;
        }
        if (bFixas)
            tipos << 2;
        if (bVariaveis)
            tipos << 3;
        if (bPessoas)
            tipos << 4;
        if (bTributos)
            tipos << 5;
        if (bOutrasSaidas)
            tipos << 10;
    }
    carregaLinhas(tipos);
    carregaTransf();
    if (bForcaTotais || iCodBcoCta != m_iCodBcoAnt || dataIni != m_iniAnt || dataFim != m_fimAnt)
        CalcTotais();
    m_iCodBcoAnt = iCodBcoCta;
    m_iniAnt = dataIni;
    m_fimAnt = dataFim;
    return true;
}

void TMovimentacoes::carregaLinhas(const QList<int>& tipos)
{
    Linhas.clear();
    totGeral = totPago = totEmAberto = TCentavos();
    if (tipos.isEmpty())
        return; // the transfers page lists no entry
    // The four joins keep out an entry whose kind, description, category or account is gone. A
    // settled entry is listed on its settlement date with what was paid, an open one on its due
    // date with its face value.
    QString sContas = QStringLiteral(
                          "SELECT 0, C.CM_COD_TIP_CTA, C.CM_COD_CONTA, "
                          "CASE WHEN C.CM_STA_TUS = ? THEN C.CM_DAT_LANC ELSE C.CM_DAT_VENC END, "
                          "CASE WHEN C.CM_STA_TUS = ? THEN C.CM_VALOR_LAN ELSE C.CM_VALOR END, "
                          "D.CM_DESCR, C.CM_PARCELA, G.CM_CATEG_CTA, C.CM_COD_BCO_CTA, B.CM_NOME_CTA, C.CM_TIP_ORIG_DEST, %1, "
                          "C.CM_STA_TUS, C.CM_COD_PGT, C.CM_COD_PGT_FUN, C.CM_COD_VALE, C.CM_COD_PGT_FOR, C.CM_COD_NF, "
                          "C.CM_COD_CHQ, C.CM_COD_SALDO_INI, C.CM_COD_EMPRESTIMO_FUN, C.CM_COD_TROCO_FATURA, C.CM_COD_TROCO, "
                          "C.CM_COD_RECEB_SEG, C.CM_NUM_DOC, M.CM_MEIO_PGT, C.CM_HISTORICO, C.CM_VALOR, C.CM_VALOR_LAN "
                          "FROM TAB_CONTAS C JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
                          "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                          "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                          "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
                          "LEFT JOIN TAB_MEIO_PGT M ON M.CM_COD_MEIO_PGT = C.CM_COD_MEIO_PGT "
                          "WHERE C.CM_COD_TIP_CTA IN (%2) "
                          "AND ((C.CM_STA_TUS = ? AND C.CM_DAT_LANC BETWEEN ? AND ?) "
                          "OR (C.CM_STA_TUS IS DISTINCT FROM ? AND C.CM_DAT_VENC BETWEEN ? AND ?))")
                          .arg(OrigemDestino::NomeSql(QStringLiteral("C"), true), tiposSql(tipos));
    QVariantList v{kPagoMov, kPagoMov, kPagoMov, dataIni, dataFim, kPagoMov, dataIni, dataFim};
    const TMostra mostra = pagina == TPagina::Entradas ? mostraEntradas : mostraSaidas;
    if (mostra != TMostra::Ambos) {
        sContas += QStringLiteral(" AND C.CM_STA_TUS = ?");
        v << Codigo(mostra == TMostra::Pagos ? TStatusConta::Pago : TStatusConta::EmAberto);
    }
    if (iCodBcoCta > 0) {
        sContas += QStringLiteral(" AND C.CM_COD_BCO_CTA = ?");
        v << iCodBcoCta;
    }
    QString sReco = QStringLiteral(
                        "SELECT 1, R.CM_COD_TIP_CTA, R.CM_COD_RECORRENCIA, R.CM_PROX_VENC, R.CM_VALOR, D.CM_DESCR, "
                        "CAST('1/1' AS VARCHAR(10)), G.CM_CATEG_CTA, R.CM_COD_BCO_CTA, B.CM_NOME_CTA, R.CM_TIP_ORIG_DEST, %1, "
                        "CAST(? AS VARCHAR(15)), -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, "
                        "CAST('' AS VARCHAR(50)), CAST('' AS VARCHAR(50)), CAST('' AS VARCHAR(500)), R.CM_VALOR, "
                        "CAST(0 AS NUMERIC(18,2)) "
                        "FROM TAB_RECORRENCIA R JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = R.CM_COD_TIP_CTA "
                        "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = R.CM_COD_DESCR_CTA "
                        "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = R.CM_COD_CATEG_CTA "
                        "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = R.CM_COD_BCO_CTA "
                        "WHERE R.CM_COD_TIP_CTA IN (%2) AND R.CM_PROX_VENC BETWEEN ? AND ?")
                        .arg(OrigemDestino::NomeSql(QStringLiteral("R"), false), tiposSql(tipos));
    v << Codigo(TStatusConta::EmAberto) << dataIni << dataFim;
    if (iCodBcoCta > 0) {
        sReco += QStringLiteral(" AND R.CM_COD_BCO_CTA = ?");
        v << iCodBcoCta;
    }
    // Columns by position: 4 VENCIMENTO, 5 VALOR, 6 DESCRICAO, 8 CATEGORIA, 12 ORIGDEST.
    static const char* const kColunaOrdem[] = {"4", "5", "6", "8", "12"};
    const QString sql = sContas + QStringLiteral(" UNION ALL ") + sReco + QStringLiteral(" ORDER BY ")
                        + QString::fromLatin1(kColunaOrdem[static_cast<int>(ordem)]) + (bDesc ? QStringLiteral(" DESC") : QString());
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.bReco = q.value(0).toInt() == 1;
        l.iCodTipo = q.value(1).toInt();
        l.iCodCta = q.value(2).toInt();
        l.vencimento = q.value(3).toDate();
        l.valor = TCentavos::DeColuna(q.value(4));
        l.sDescricao = q.value(5).toString().trimmed();
        // An instalment without its text is a single one.
        const QString sParcela = q.value(6).isNull() ? QStringLiteral("1/1") : q.value(6).toString().trimmed();
        if (sParcela != QStringLiteral("1/1"))
            l.sDescricao += QStringLiteral("(") + sParcela + QStringLiteral(")");
        l.sCategoria = q.value(7).toString().trimmed();
        l.iCodBco = q.value(8).toInt();
        l.sBanco = q.value(9).toString().trimmed();
        l.sTipoOrigDest = q.value(10).toString().trimmed();
        l.sOrigDest = q.value(11).toString().trimmed();
        l.sStatus = q.value(12).toString().trimmed();
        l.iCodPgt = chaveMov(q.value(13));
        l.iCodPgtFun = chaveMov(q.value(14));
        l.iCodVale = chaveMov(q.value(15));
        l.iCodPgtFor = chaveMov(q.value(16));
        l.iCodNF = chaveMov(q.value(17));
        l.iCodChq = chaveMov(q.value(18));
        l.iCodSaldo = chaveMov(q.value(19));
        l.iCodEmprestFun = chaveMov(q.value(20));
        // The change columns cross over: CODTROCO holds the invoice change row, CODTROCOFATURA the invoice.
        l.iCodTroco = chaveMov(q.value(21));
        l.iCodTrocoFatura = chaveMov(q.value(22));
        l.iCodRecebSeg = chaveMov(q.value(23));
        l.sNumDoc = q.value(24).toString().trimmed();
        l.sMeioPgt = q.value(25).toString().trimmed();
        l.sHistorico = q.value(26).toString().trimmed();
        l.valorFace = TCentavos::DeColuna(q.value(27));
        l.valorLan = TCentavos::DeColuna(q.value(28));
        l.sTipoCta = RotuloTipo(l.iCodTipo, l.bReco);
        totGeral += l.valor;
        if (l.Pago())
            totPago += l.valorLan;
        else
            totEmAberto += l.valorFace;
        Linhas.append(l);
    }
}

void TMovimentacoes::carregaTransf()
{
    Transferencias.clear();
    const QString sLado = QStringLiteral(
        "CASE WHEN T.CM_COD_BCO_%1 > 0 THEN (SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = T.CM_COD_BCO_%1) "
        "ELSE 'CAIXA:' || COALESCE((SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = T.CM_COD_CXA), '') END");
    QString sql = QStringLiteral("SELECT T.CM_COD_TRANSF, T.CM_DAT_DEBITO, T.CM_DAT_CRED, T.CM_VAL_TRANSF, T.CM_TIP_TRANSF, "
                                 "T.CM_VAL_TAXA, T.CM_HISTORICO, %1, %2, T.CM_COD_BCO_ORIG, T.CM_COD_BCO_DEST FROM TAB_TRANSF T "
                                 "WHERE (T.CM_DAT_DEBITO BETWEEN ? AND ? OR T.CM_DAT_CRED BETWEEN ? AND ?)")
                      .arg(sLado.arg(QStringLiteral("ORIG")), sLado.arg(QStringLiteral("DEST")));
    QVariantList v{dataIni, dataFim, dataIni, dataFim};
    if (iCodBcoCta > 0) {
        sql += QStringLiteral(" AND (T.CM_COD_BCO_ORIG = ? OR T.CM_COD_BCO_DEST = ?)");
        v << iCodBcoCta << iCodBcoCta;
    }
    sql += QStringLiteral(" ORDER BY T.CM_DAT_DEBITO, T.CM_COD_TRANSF");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TTransf t;
        t.iCodTransf = q.value(0).toInt();
        t.debito = q.value(1).toDate();
        t.credito = q.value(2).toDate();
        t.valor = TCentavos::DeColuna(q.value(3));
        t.sCodTipo = q.value(4).toString().trimmed();
        bool bTipo = false;
        const TTipoTransferencia tipo = StrToTipoTransferencia(bTipo, t.sCodTipo);
        t.sTipo = t.sCodTipo;
        if (bTipo && tipo == TTipoTransferencia::Transferencia)
            t.sTipo = QStringLiteral("TRANSFERENCIA");
        else if (bTipo && tipo == TTipoTransferencia::Sangria)
            t.sTipo = QStringLiteral("SANGRIA");
        else if (bTipo && tipo == TTipoTransferencia::Suprimento)
            t.sTipo = QStringLiteral("SUPRIMENTO");
        else if (bTipo && tipo == TTipoTransferencia::Troco)
            t.sTipo = QStringLiteral("TROCO");
        t.taxa = TCentavos::DeColuna(q.value(5));
        t.sHistorico = q.value(6).toString().trimmed();
        t.sOrigem = q.value(7).toString().trimmed();
        t.sDestino = q.value(8).toString().trimmed();
        t.iCodOrigem = q.value(9).toInt();
        t.iCodDestino = q.value(10).toInt();
        Transferencias.append(t);
    }
}

QString TMovimentacoes::NomeBco(int iCodBco)
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iCodBco})
        .toString()
        .trimmed();
}

QList<QPair<int, QString>> TMovimentacoes::Contas()
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

void TMovimentacoes::CalcTotais()
{
    TTotais t;
    t.sConta = iCodBcoCta < 1 ? QStringLiteral("TODAS AS CONTAS") : NomeBco(iCodBcoCta);
    const QSqlDatabase db = m_p.DBAUTO();
    const bool bConta = iCodBcoCta > 0;
    const QString sConta = bConta ? QStringLiteral(" AND CM_COD_BCO_CTA = ?") : QString();
    // Each query names the entries' status first, then the period (a recurrence has no status).
    const auto porTipo = [&](const QString& sql, TCentavos* destino, bool bStatus = true) {
        QVariantList v;
        if (bStatus)
            v << kPagoMov;
        v << dataIni << dataFim;
        if (bConta)
            v << iCodBcoCta;
        QSqlQuery q = Sql::Consulta(db, sql + sConta + QStringLiteral(" GROUP BY CM_COD_TIP_CTA"), v);
        while (q.next()) {
            const int k = q.value(0).toInt();
            if (k >= 1 && k <= 10)
                destino[k] += TCentavos::DeColuna(q.value(1));
        }
    };
    porTipo(QStringLiteral("SELECT CM_COD_TIP_CTA, SUM(CM_VALOR_LAN) FROM TAB_CONTAS WHERE CM_STA_TUS = ? "
                           "AND CM_DAT_LANC BETWEEN ? AND ?"),
            t.real);
    porTipo(QStringLiteral("SELECT CM_COD_TIP_CTA, SUM(CM_VALOR) FROM TAB_CONTAS WHERE CM_STA_TUS IS DISTINCT FROM ? "
                           "AND CM_DAT_VENC BETWEEN ? AND ?"),
            t.aberto);
    porTipo(QStringLiteral("SELECT CM_COD_TIP_CTA, SUM(CM_VALOR) FROM TAB_RECORRENCIA WHERE CM_PROX_VENC BETWEEN ? AND ?"), t.aberto, false);
    const auto soma = [&](const QString& sql, const QVariantList& v) { return TCentavos::DeColuna(Sql::Primeiro(db, sql, v)); };
    QVariantList vIn{dataIni, dataFim}, vOut{dataIni, dataFim};
    QString sIn = QStringLiteral("SELECT SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_DAT_CRED BETWEEN ? AND ?");
    QString sOut = QStringLiteral("SELECT SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_DAT_DEBITO BETWEEN ? AND ?");
    if (bConta) {
        sIn += QStringLiteral(" AND CM_COD_BCO_DEST = ?");
        sOut += QStringLiteral(" AND CM_COD_BCO_ORIG = ?");
        vIn << iCodBcoCta;
        vOut << iCodBcoCta;
    }
    t.transfEntrada = soma(sIn, vIn);
    t.transfSaida = soma(sOut, vOut);

    t.entradas = t.real[1] + t.transfEntrada + t.real[9];
    const TCentavos abertoEntradas = t.aberto[1] + t.aberto[9];
    t.entradasPrev = t.entradas + abertoEntradas;
    TCentavos sAberto, sReal;
    for (int k : {2, 3, 5, 4, 10}) {
        sAberto += t.aberto[k];
        sReal += t.real[k];
    }
    t.saidas = sReal + t.transfSaida;
    t.saidasPrev = sReal + sAberto + t.transfSaida;

    // The current balance, whatever the period, up to the server's date. With all accounts a
    // transfer between two of them cancels out: only money from or to a cash register counts.
    const QString sPagas = QStringLiteral("SELECT SUM(CM_VALOR_LAN) FROM TAB_CONTAS WHERE CM_STA_TUS = ? "
                                          "AND CM_DAT_LANC <= CURRENT_DATE AND CM_COD_TIP_CTA IN (%1)")
                           + sConta;
    QVariantList vConta{kPagoMov};
    if (bConta)
        vConta << iCodBcoCta;
    const QVariantList vTransf{bConta ? iCodBcoCta : -1};
    const TCentavos entra = soma(sPagas.arg(QStringLiteral("1,9")), vConta)
                            + soma(QStringLiteral("SELECT SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_DAT_CRED <= CURRENT_DATE AND %1 = ?")
                                       .arg(bConta ? QStringLiteral("CM_COD_BCO_DEST") : QStringLiteral("CM_COD_BCO_ORIG")),
                                   vTransf);
    const TCentavos sai = soma(sPagas.arg(QStringLiteral("2,3,4,5,10")), vConta)
                          + soma(QStringLiteral("SELECT SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_DAT_DEBITO <= CURRENT_DATE AND %1 = ?")
                                     .arg(bConta ? QStringLiteral("CM_COD_BCO_ORIG") : QStringLiteral("CM_COD_BCO_DEST")),
                                 vTransf);
    t.atual = entra - sai;
    t.previsto = t.atual + abertoEntradas - sAberto;
    totais = t;
}

// ---- opening a row ---------------------------------------------------------------------------

TMovimentacoes::TAbertura TMovimentacoes::Nova(TPagina p)
{
    TAbertura a;
    const int tela = p == TPagina::Entradas ? 40 : p == TPagina::Saidas ? 39 : 103;
    if (!m_p.TemAutorizacao(tela))
        return a;
    if (p == TPagina::Entradas) {
        a.sClasse = QStringLiteral("TFrmReceita");
        a.sTitulo = QStringLiteral("ENTRADA");
        a.props = {{"iTipoDespesa", 1}};
    } else if (p == TPagina::Saidas) {
        a.sClasse = QStringLiteral("TFrmDespesa");
        a.sTitulo = s("SAÍDA");
        a.props = {{"iTipoDespesa", 2}};
    } else {
        a.sClasse = QStringLiteral("TFrmTransf");
        a.props = {{"iCodTransf", -1}};
    }
    return a;
}

// The window that owns a row settled elsewhere, as opening it tells; empty when this one does.
QString TMovimentacoes::avisoDono(const TLinha& l, bool bEntradas) const
{
    if (bEntradas) {
        if (temMov(l.iCodPgt))
            return s("Esse lançamento só pode ser alterado na janela de pagamento da FATURA.");
        if (temMov(l.iCodSaldo))
            return s("Esse lançamento só pode ser alterado na janela de CADASTRO DE BANCO/CONTA.");
        if (temMov(l.iCodRecebSeg))
            return s("Esse lançamento só pode ser alterado na janela de RECEBIMENTO DA SEGURADORA.");
        return QString();
    }
    if (temMov(l.iCodSaldo))
        return s("Esse lançamento só pode ser alterado na janela de CADASTRO DE BANCO/CONTA.");
    if (temMov(l.iCodPgtFun))
        return s("Esse lançamento só pode ser alterado na janela de PAGAMENTO DE PROFISSIONAIS.");
    if (temMov(l.iCodVale))
        return s("Esse lançamento só pode ser alterado na janela PAGAMENTO DE VALES.");
    if (temMov(l.iCodChq))
        return s("Esse lançamento só pode ser alterado na janela CONTROLE DE CHEQUES (cheque encaminhado).");
    if (temMov(l.iCodPgtFor))
        return s("Esse lançamento só pode ser alterado na janela PAGAMENTO DETALHADO DA ENTRADA DE PRODUTOS.");
    if (temMov(l.iCodEmprestFun))
        return s("Esse lançamento só pode ser alterado na janela PAGAMENTO DO PROFISSIONAL - Aba: EMPRÉSTIMO.");
    if (temMov(l.iCodTroco))
        return s("Esse lançamento só pode ser alterado na janela DEFINIR TROCO da fatura.");
    if (temMov(l.iCodTrocoFatura))
        return s("Esse lançamento só pode ser alterado na janela da fatura(TROCO).");
    return QString();
}

TMovimentacoes::TAbertura TMovimentacoes::AbreSaida(int iLinha, bool bDuploClique)
{
    TAbertura a;
    if (iLinha < 0 || iLinha >= Linhas.size())
        return a;
    const TLinha& l = Linhas.at(iLinha);
    if (temMov(l.iCodPgtFor) && bDuploClique && !temMov(l.iCodSaldo) && !temMov(l.iCodPgtFun) && !temMov(l.iCodVale)
        && !temMov(l.iCodChq)) {
        a.sClasse = QStringLiteral("TFrmPgtFornec");
        a.props = {
            {"iCodPgt",
             Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_PGT_FOR FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = ?"),
                           {l.iCodPgtFor})
                 .toInt()},
            {"iCodFor",
             Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FOR FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {l.iCodCta}).toInt()}};
        return a;
    }
    a.sAviso = avisoDono(l, false);
    if (!bDuploClique && temMov(l.iCodTrocoFatura) && !temMov(l.iCodSaldo) && !temMov(l.iCodPgtFun) && !temMov(l.iCodVale)
        && !temMov(l.iCodChq) && !temMov(l.iCodPgtFor) && !temMov(l.iCodEmprestFun) && !temMov(l.iCodTroco))
        a.sAviso = s("Esse lançamento só pode ser alterado na janela fatura(TROCO).");
    if (!a.sAviso.isEmpty())
        return a;
    a.sClasse = QStringLiteral("TFrmDespesa");
    a.sTitulo = s("SAÍDA");
    a.props = {{"iTipoDespesa", l.iCodTipo},
               {l.bReco ? "icodReco" : "iCodConta", l.iCodCta}};
    a.bSemLancarNovo = temMov(l.iCodNF);
    return a;
}

TMovimentacoes::TAbertura TMovimentacoes::AbreEntrada(int iLinha, bool bDuploClique)
{
    TAbertura a;
    if (iLinha < 0 || iLinha >= Linhas.size())
        return a;
    const TLinha& l = Linhas.at(iLinha);
    a.sAviso = avisoDono(l, true);
    // "Alterar dados" opens an insurer receipt's income; the double click sends it to its window.
    if (!bDuploClique && temMov(l.iCodRecebSeg) && !temMov(l.iCodPgt) && !temMov(l.iCodSaldo))
        a.sAviso.clear();
    if (!a.sAviso.isEmpty())
        return a;
    a.sClasse = QStringLiteral("TFrmReceita");
    a.sTitulo = QStringLiteral("ENTRADA");
    a.props = {{"iTipoDespesa", l.iCodTipo},
               {l.bReco ? "iCodReco" : "iCodConta", l.iCodCta}};
    return a;
}

TMovimentacoes::TAbertura TMovimentacoes::AbreTransf(int iLinha)
{
    TAbertura a;
    if (iLinha < 0 || iLinha >= Transferencias.size())
        return a;
    const TTransf& t = Transferencias.at(iLinha);
    bool bTipo = false;
    const TTipoTransferencia tipo = StrToTipoTransferencia(bTipo, t.sCodTipo);
    if (bTipo && (tipo == TTipoTransferencia::Sangria || tipo == TTipoTransferencia::Suprimento || tipo == TTipoTransferencia::Troco)) {
        a.sAviso = s("Não é possível alterar uma transferência relacionada a CAIXAS DE RECEBIMENTO da fatura.");
        return a;
    }
    a.sClasse = QStringLiteral("TFrmTransf");
    a.props = {{"iCodTransf", t.iCodTransf}};
    return a;
}

// ---- settling and reopening ------------------------------------------------------------------

bool TMovimentacoes::AlternaPago(int iLinha)
{
    if (iLinha < 0 || iLinha >= Linhas.size() || pagina == TPagina::Transferencias)
        return false;
    const TLinha l = Linhas.at(iLinha);
    if (l.bReco)
        return false;
    const bool bEntradas = pagina == TPagina::Entradas;
    bool bMudou = false;
    if (temMov(l.iCodPgt)) {
        // A customer payment is settled on its own row, and only from the incomes.
        if (!bEntradas)
            return false;
        const QVariantMap pgt = [&] {
            QVariantMap r;
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {l.iCodPgt});
            if (q.next())
                r.insert(QStringLiteral("BAX"), q.value(0).toString().trimmed());
            return r;
        }();
        if (pgt.isEmpty())
            return false;
        const bool bBaixado = pgt.value(QStringLiteral("BAX")).toString() == QStringLiteral("S");
        if (bBaixado != l.Pago()) {
            m_p.Mensagens().Aviso(s("Esse recebimento foi alterado em outra estação. A grade foi recarregada."), kAviso);
            Carrega(false, true);
            return false;
        }
        if (l.sMeioPgt == QStringLiteral("DINHEIRO")) {
            m_p.Mensagens().Aviso(s("Não é possivel alterar a baixa dos recebimentos em: DINHEIRO."), kAviso);
            return false;
        }
        bMudou = BaixaPagamento::Altera(m_p, l.iCodPgt, !bBaixado, [this](const QString&, const Janelas::Propriedades& props) {
            if (abreBaixaManual)
                for (const auto& [nome, valor] : props)
                    if (QByteArray(nome) == "iCodPgt")
                        abreBaixaManual(valor.toInt());
            return 0;
        });
    } else {
        const QString sDono = avisoDono(l, bEntradas);
        // A supplier part's entry settles with its part, except a slip or deposit paid later.
        bool bParteLivre = false;
        if (temMov(l.iCodPgtFor) && !bEntradas) {
            const QString sForma = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_FORMA FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = ?"),
                                                 {l.iCodPgtFor})
                                       .toString()
                                       .trimmed();
            bParteLivre = ConjuntoCodigos({TFormaPagamento::Boleto, TFormaPagamento::Deposito}).contains(sForma);
        }
        if (!sDono.isEmpty() && !(bParteLivre && sDono.contains(QStringLiteral("PAGAMENTO DETALHADO")))) {
            m_p.Mensagens().Aviso(sDono, kAviso);
            return false;
        }
        bMudou = alternaConta(l);
    }
    Carrega(false, true);
    return bMudou;
}

bool TMovimentacoes::alternaConta(const TLinha& l)
{
    IMensagens& msg = m_p.Mensagens();
    QSqlDatabase db = m_p.DBAUTO();
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_STA_TUS, CM_DAT_VENC, CM_DAT_LANC, CM_COD_PGT_FOR FROM TAB_CONTAS WHERE "
                                               "CM_COD_CONTA = ?"),
                                {l.iCodCta});
    if (!q.next()) {
        msg.Aviso(s("Esse lançamento foi excluído em outra estação. A grade foi recarregada."), kAviso);
        return false;
    }
    const bool bPagoGravado = q.value(0).toString().trimmed() == kPagoMov;
    const QDate venc = q.value(1).toDate();
    const QDate lanc = q.value(2).toDate();
    const int iPgtFor = chaveMov(q.value(3));
    if (bPagoGravado != l.Pago()) {
        msg.Aviso(s("Esse lançamento foi alterado em outra estação. A grade foi recarregada."), kAviso);
        return false;
    }
    TLinhaDinheiro colunas;
    if (bPagoGravado) {
        if (!m_p.TemAutorizacao(BaixaPagamento::kTelaCancelaBaixa)) {
            msg.Aviso(s("A BAIXA não foi cancelada."), kAviso);
            return false;
        }
        colunas.Define(QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::EmAberto)).Define(QStringLiteral("CM_DAT_LANC"), QVariant(QMetaType::fromType<QDate>()));
    } else {
        QDate dataLanc = lanc.isValid() ? lanc : venc;
        const QDate hoje = m_p.DataServidor();
        if (hoje != venc) {
            const bool bEntrada = l.iCodTipo == 1 || l.iCodTipo == 9;
            const QString x = bEntrada ? s("RECEBIDO EM -") : s("PAGO EM -");
            dataLanc = msg.Pergunta(s("ATENÇÃO! A data de: VENCIMENTO - é diferente de hoje.\rResponda: SIM - para utilizar a data de: ") + x
                                        + s(" com a mesma data do vencimento.\rResponda: NÃO - para utilizar a data de: ") + x
                                        + s(" com a data de hoje."),
                                    kPergunta)
                           ? venc
                           : hoje;
        }
        // A quick settle pays the face value, without interest or discount.
        colunas.Define(QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago))
            .Valor(QStringLiteral("CM_VALOR"), l.valor)
            .Valor(QStringLiteral("CM_VALOR_LAN"), l.valor)
            .Valor(QStringLiteral("CM_JUROS"), TCentavos())
            .Valor(QStringLiteral("CM_DESCONTOS"), TCentavos())
            .Define(QStringLiteral("CM_DAT_LANC"), dataLanc);
    }
    TUnitOfWork u(db);
    if (TLancamentosFinanceiros(m_p).AlteraSeStatus(l.iCodCta, bPagoGravado, colunas) != 1) {
        msg.Aviso(s("Esse lançamento foi alterado em outra estação. A grade foi recarregada."), kAviso);
        return false;
    }
    if (temMov(iPgtFor)) {
        ExecutaComando(db, QStringLiteral("UPDATE TAB_FOR_PGT_FORNEC SET CM_BAX_PGT = ? WHERE CM_COD_FOR_PGT = ?"),
                       {bPagoGravado ? QStringLiteral("N") : QStringLiteral("S"), iPgtFor});
        const QVariant pgt = Sql::Primeiro(db, QStringLiteral("SELECT CM_COD_PGT_FOR FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = ?"), {iPgtFor});
        if (pgt.isValid() && !pgt.isNull())
            TFrmQuerys1::De(m_p).VerificaQuitadosFornec(pgt.toInt());
    }
    if (temMov(l.iCodRecebSeg))
        TFrmQuerys1::De(m_p).VerificaQuitadosSeguradora(l.iCodRecebSeg);
    u.Confirma();
    return true;
}
