/*
 * Builds the list of finance entries from the filter fields, adds up its totals, decides which
 * window may edit a listed entry and feeds the same rows to the preview and the PDF. The filters
 * are plain public fields; Abre sets the period, and the box lists are read on demand. Filtra
 * checks and rewrites the two value texts, then calls Filtra2, which turns the fields into one
 * parameterised query and refills Linhas and the totals. AbreLinha and the print work on Linhas as
 * the last load left it, so a load has to come before them.
 */
#include "statistics/RelatContas.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "payables/OrigemDestino.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {

// These texts are also the mark for "no filter": Filtra2 compares the fields with them, so they
// must stay equal to the defaults set in the class.
const QString kTodasRC = QStringLiteral("TODAS");
const QString kTodosRC = QStringLiteral("TODOS");

// A null key becomes -1, so that AbreLinha can ask simply for a code above 0.
int chaveRC(const QVariant& v)
{
    return v.isNull() ? -1 : v.toInt();
}

// The whole listed row as one derived table, so that every filter and the order name its columns.
// Its first two parameters are the settled status (a settled entry by its settlement date and paid
// value).
QString linhasSqlRC()
{
    // The filters sit outside the derived table because an alias such as VALOR cannot be used in
    // the WHERE of its own SELECT. An entry due on 10/05 for 100,00 and settled on 12/05 for 98,00
    // is thus listed, filtered and sorted as 12/05 and 98,00. DESCRICAO carries the instalment in
    // front, as in "(2/3)ALUGUEL", while DESCRICAOPESQ keeps the bare name for the filter. The
    // payment means is a left join, so an entry without one stays listed. WHERE 1 = 1 lets each
    // later condition start with AND.
    return QStringLiteral(
               "SELECT * FROM (SELECT C.CM_COD_TIP_CTA AS CODTIPO, C.CM_COD_CONTA AS CODCTA, "
               "CASE WHEN C.CM_STA_TUS = ? THEN C.CM_DAT_LANC ELSE C.CM_DAT_VENC END AS VENCIMENTO, "
               "CASE WHEN C.CM_STA_TUS = ? THEN C.CM_VALOR_LAN ELSE C.CM_VALOR END AS VALOR, "
               "CAST(CASE C.CM_COD_TIP_CTA WHEN 1 THEN 'RECEITAS' WHEN 2 THEN 'DESP. FIXAS' WHEN 3 THEN 'DESP. VARIÁVEIS' "
               "WHEN 4 THEN 'DESP. C/ PESSOAS' WHEN 5 THEN 'DESP. C/ TRIBUTOS' WHEN 9 THEN 'OUTRAS ENTRADAS' "
               "WHEN 10 THEN 'OUTRAS SAÍDAS' ELSE '' END AS VARCHAR(30)) AS TIPOCTA, "
               "G.CM_CATEG_CTA AS CATEGORIA, "
               "CASE WHEN COALESCE(C.CM_PARCELA, '1/1') = '1/1' THEN D.CM_DESCR ELSE '(' || TRIM(C.CM_PARCELA) || ')' || D.CM_DESCR END "
               "AS DESCRICAO, D.CM_DESCR AS DESCRICAOPESQ, C.CM_COD_BCO_CTA AS CODBCO, B.CM_NOME_CTA AS BANCO, "
               "C.CM_TIP_ORIG_DEST AS TIPOORIGDEST, %1 AS ORIGDEST, "
               "C.CM_COD_CLI AS CODCLI, C.CM_COD_FOR AS CODFOR, C.CM_COD_FUN AS CODFUN, C.CM_COD_ORIG_DEST AS CODORIGDEST, "
               "C.CM_COD_BCO_ORIG_DEST AS CODBCOORIGDEST, C.CM_COD_SEG AS CODSEG, "
               "C.CM_STA_TUS AS STATUS, M.CM_MEIO_PGT AS PAGAMENTO, C.CM_HISTORICO AS HISTORICO, C.CM_NUM_DOC AS NUMDOC, "
               "C.CM_DAT_CAD AS CADASTRO, C.CM_COD_PGT AS CODPGT, C.CM_COD_PGT_FUN AS CODPGTFUN, C.CM_COD_VALE AS CODVALE, "
               "C.CM_COD_PGT_FOR AS CODPGTFOR, C.CM_COD_NF AS CODNF, C.CM_COD_CHQ AS CODCHQ, C.CM_COD_SALDO_INI AS CODSALDO, "
               "C.CM_COD_TROCO_FATURA AS CODTROCO, C.CM_COD_TROCO AS CODTROCOFATURA "
               "FROM TAB_CONTAS C JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
               "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
               "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
               "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
               "LEFT JOIN TAB_MEIO_PGT M ON M.CM_COD_MEIO_PGT = C.CM_COD_MEIO_PGT) L WHERE 1 = 1")
        .arg(OrigemDestino::NomeSql(QStringLiteral("C"), true));
}

// A value box's text: "0,00" when empty; false when it cannot be read.
bool valorRC(QString& sTexto, double& d)
{
    QString t = sTexto.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0,00");
    // Dots are dropped as thousands separators before the number is read: "1.234,56" is read as
    // 1234,56 and "1500" is written back as "1.500,00".
    t.remove(u'.');
    if (!Texto::LeNumero(t, d)) {
        // The caller's field itself is reset, so the list that follows runs without this bound.
        sTexto = QStringLiteral("0,00");
        d = 0;
        return false;
    }
    sTexto = Texto::FormatFloat(QStringLiteral("#,##0.00"), d);
    return true;
}

// The counterpart kinds and the key column each is matched by.
const QList<QPair<QString, QString>>& origensRC()
{
    static const QList<QPair<QString, QString>> k = {
        {QStringLiteral("TODOS"), QString()},          {QStringLiteral("CLIENTE"), QStringLiteral("CODCLI")},
        {QStringLiteral("FORNECEDOR"), QStringLiteral("CODFOR")}, {QStringLiteral("FUNCIONARIO"), QStringLiteral("CODFUN")},
        {QStringLiteral("OUTRO"), QStringLiteral("CODORIGDEST")}, {QStringLiteral("BANCO/CONTA"), QStringLiteral("CODBCOORIGDEST")},
        {QStringLiteral("SEGURADORA"), QStringLiteral("CODSEG")}};
    return k;
}

} // namespace

void TRelatContas::Abre()
{
    const QDate hoje = m_p.DataServidor();
    dataIni = QDate(hoje.year(), hoje.month(), 1);
    // Going to the first of the next month and back one day gives the last day whatever the
    // month's length: on 10/02/2024 the period is 01/02/2024 to 29/02/2024.
    dataFim = dataIni.addMonths(1).addDays(-1);
}

QList<int> TRelatContas::CodigosTipo(int iPos)
{
    static const QList<QList<int>> k = {{}, {1}, {2}, {3}, {4}, {5}, {9}, {10}, {1, 9}, {2, 3, 4, 5, 10}};
    return iPos >= 0 && iPos < k.size() ? k.at(iPos) : QList<int>();
}

QStringList TRelatContas::Tipos()
{
    QStringList r{kTodosRC};
    // Sorting by code puts the rows on positions 1 to 7 in the order of CodigosTipo. This needs
    // all seven kinds in the table, as an absent one would shift the later texts away from their
    // codes.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_TIP_CTA FROM TAB_TIP_CTA WHERE CM_COD_TIP_CTA IN (1,2,3,4,5,9,10) "
                                                             "ORDER BY CM_COD_TIP_CTA"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    r << QStringLiteral("TODAS ENTRADAS") << QStringLiteral("TODAS SAIDAS");
    return r;
}

QStringList TRelatContas::Categorias()
{
    QStringList r{kTodasRC};
    const QList<int> k = CodigosTipo(iPosTipo);
    if (iPosTipo < 1 || iPosTipo > 7 || k.size() != 1)
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_COD_TIP_CTA = ? ORDER BY 1"),
                                {k.first()});
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QStringList TRelatContas::Descricoes()
{
    QStringList r{kTodasRC};
    const QList<int> k = CodigosTipo(iPosTipo);
    // Descriptions are offered under one chosen category; while that is "TODAS" the list keeps
    // just its first item.
    if (iPosTipo < 1 || iPosTipo > 7 || k.size() != 1 || sCategoria == kTodasRC)
        return r;
    // The kind is tested on the category and on the description, so a category name used by two
    // kinds brings just the descriptions of the chosen one.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT D.CM_DESCR FROM TAB_CAD_DESCR_CTA D JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = "
                                               "D.CM_COD_CATEG_CTA WHERE G.CM_CATEG_CTA = ? AND G.CM_COD_TIP_CTA = ? AND "
                                               "D.CM_COD_TIP_CTA = ? ORDER BY 1"),
                                {sCategoria, k.first(), k.first()});
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QStringList TRelatContas::MeiosPgt()
{
    QStringList r{kTodosRC};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_MEIO_PGT FROM TAB_MEIO_PGT ORDER BY CM_MEIO_PGT"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QList<QPair<int, QString>> TRelatContas::Contas()
{
    // Unlike the other lists, this one has no item for all accounts; to Filtra2 an iCodBco of 0 or
    // less means that.
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

const QStringList& TRelatContas::TiposOrigDest()
{
    // Built from origensRC on the first call and then kept, so the returned reference stays valid
    // between calls.
    static const QStringList k = [] {
        QStringList l;
        for (const auto& [tipo, coluna] : origensRC())
            l << tipo;
        return l;
    }();
    return k;
}

QString TRelatContas::NomeOrigDest()
{
    // Without a picked key no query runs. The key has a meaning just together with sTipoOrigDest,
    // which chooses the table: 15 is one record under "CLIENTE" and another under "FORNECEDOR".
    if (iCodOrigDest <= 0)
        return QString();
    static const QList<QPair<QString, QString>> k = {
        {QStringLiteral("CLIENTE"), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?")},
        {QStringLiteral("FORNECEDOR"), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?")},
        {QStringLiteral("FUNCIONARIO"), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?")},
        {QStringLiteral("OUTRO"), QStringLiteral("SELECT CM_DESCR FROM TAB_CAD_ORIG_DEST_CTA WHERE CM_COD_ORIG_DEST = ?")},
        {QStringLiteral("BANCO/CONTA"), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?")},
        {QStringLiteral("SEGURADORA"), QStringLiteral("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?")}};
    for (const auto& [tipo, sql] : k)
        if (tipo == sTipoOrigDest)
            return Sql::Primeiro(m_p.DBAUTO(), sql, {iCodOrigDest}).toString().trimmed();
    return QString();
}

void TRelatContas::Filtra()
{
    IMensagens& msg = m_p.Mensagens();
    double de = 0, ate = 0;
    // Both texts are read and rewritten before they are compared, so each unreadable one gets its
    // own notice and then counts as 0.
    if (!valorRC(sValorDe, de))
        msg.Aviso(s("O VALOR R$ \"DE\" está incorreto."), kAviso);
    if (!valorRC(sValorAte, ate))
        msg.Aviso(s("O VALOR R$ \"ATÉ\" está incorreto."), kAviso);
    // 0 means no bound, so the two are compared just when both are given. With 100,00 and 50,00
    // the upper text goes back to "0,00" and the list shows the entries from 100,00 up.
    if (de != 0 && ate != 0 && ate < de) {
        msg.Aviso(s("O VALOR R$ \"ATÉ\" não pode ser menor que o \"DE\"."), kAviso);
        sValorAte = QStringLiteral("0,00");
    }
    // Filtra2 reads the texts again, so the corrections have to be in the fields by now.
    Filtra2();
}

bool TRelatContas::OrdenaPor(const QString& sCampo)
{
    static const QStringList kOrdens = {QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR"), QStringLiteral("TIPOCTA"),
                                        QStringLiteral("CATEGORIA"), QStringLiteral("DESCRICAO"), QStringLiteral("BANCO"),
                                        QStringLiteral("STATUS"), QStringLiteral("PAGAMENTO")};
    // The name goes into the ORDER BY as text, where a parameter cannot stand for a column, so
    // just these aliases are accepted. Nothing is reloaded here; the new order shows at the next
    // Filtra2.
    if (!kOrdens.contains(sCampo))
        return false;
    sOrdena = sCampo;
    return true;
}

void TRelatContas::Filtra2()
{
    // Rows and sums are emptied before the query runs, so a load that fails does not leave the old
    // ones behind.
    Linhas.clear();
    total = TCentavos();
    entradas = TCentavos();
    saidas = TCentavos();
    if (sOrdena.isEmpty())
        sOrdena = QStringLiteral("VENCIMENTO");
    QString sql = linhasSqlRC();
    // These two answer the status placeholders inside the derived table and must stay first, since
    // the values are matched to the placeholders by position.
    QVariantList v{Codigo(TStatusConta::Pago), Codigo(TStatusConta::Pago)};
    // Adds a condition and its value in one step, which keeps placeholders and values in the same
    // order.
    const auto condicao = [&](const QString& c, const QVariant& valor) {
        sql += QStringLiteral(" AND ") + c;
        v << valor;
    };
    // CONTAINING finds the text at any place in the number and ignores case, so "a12" finds
    // "NFA125".
    if (!sDocumento.trimmed().isEmpty())
        condicao(QStringLiteral("L.NUMDOC CONTAINING ?"), sDocumento.trimmed());
    const QList<int> tipos = CodigosTipo(iPosTipo);
    if (!tipos.isEmpty()) {
        QStringList l;
        // The codes come from the fixed table of CodigosTipo, not from typed text, so they are
        // written into the SQL instead of being bound.
        for (int t : tipos)
            l << QString::number(t);
        sql += QStringLiteral(" AND L.CODTIPO IN (%1)").arg(l.join(u','));
    }
    // The names as the boxes offer them, stored ones: with their accents.
    if (sDescricao != kTodasRC)
        condicao(QStringLiteral("L.DESCRICAOPESQ = ?"), sDescricao);
    if (sCategoria != kTodasRC)
        condicao(QStringLiteral("L.CATEGORIA = ?"), sCategoria);
    // An entry without a payment means has a null PAGAMENTO, which equals no text, so it drops out
    // as soon as one is chosen.
    if (sMeioPgt != kTodosRC)
        condicao(QStringLiteral("L.PAGAMENTO = ?"), sMeioPgt);
    // A kind alone lists all of its entries. With a picked key the column of that kind is tested
    // too: "FORNECEDOR" and 15 add L.CODFOR = 15.
    if (sTipoOrigDest != kTodosRC) {
        condicao(QStringLiteral("L.TIPOORIGDEST = ?"), sTipoOrigDest);
        // The counterpart by its key, so two customers of one name are told apart.
        for (const auto& [tipo, coluna] : origensRC())
            if (tipo == sTipoOrigDest && !coluna.isEmpty() && iCodOrigDest > 0)
                condicao(QStringLiteral("L.%1 = ?").arg(coluna), iCodOrigDest);
    }
    if (iCodBco > 0)
        condicao(QStringLiteral("L.CODBCO = ?"), iCodBco);
    if (sSituacao != kTodasRC)
        condicao(QStringLiteral("L.STATUS = ?"), sSituacao);
    double de = 0, ate = 0;
    // The texts are read here as well because Filtra2 can be called without Filtra; a value of 0
    // sets no bound.
    Texto::LeNumero(QString(sValorDe).remove(u'.'), de);
    Texto::LeNumero(QString(sValorAte).remove(u'.'), ate);
    if (de != 0)
        condicao(QStringLiteral("L.VALOR >= ?"), de);
    if (ate != 0)
        condicao(QStringLiteral("L.VALOR <= ?"), ate);
    // Both days are included. For a settled entry VENCIMENTO is the settlement date, so one due in
    // May and settled in June is found in June.
    if (!bSemPeriodo) {
        condicao(QStringLiteral("L.VENCIMENTO >= ?"), dataIni);
        condicao(QStringLiteral("L.VENCIMENTO <= ?"), dataFim);
    }
    // CODCTA as the last key gives entries of equal date or text the same order at each load.
    sql += QStringLiteral(" ORDER BY L.") + sOrdena + QStringLiteral(", L.CODCTA");
    m_p.Mensagens().Aguarde(s("Aguarde...."));
    // The wait notice has to be closed on both ways out; the error itself goes on to the caller.
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
        while (q.next()) {
            TLinha l;
            // Fields are read by alias, so columns may be moved in the query but not renamed there
            // alone.
            const auto campo = [&q](const char* n) { return q.value(QString::fromLatin1(n)); };
            l.iCodTipo = campo("CODTIPO").toInt();
            l.iCodCta = campo("CODCTA").toInt();
            l.vencimento = campo("VENCIMENTO").toDate();
            l.cadastro = campo("CADASTRO").toDate();
            l.valor = TCentavos::DeColuna(campo("VALOR"));
            l.sTipoCta = campo("TIPOCTA").toString().trimmed();
            l.sCategoria = campo("CATEGORIA").toString().trimmed();
            l.sDescricao = campo("DESCRICAO").toString().trimmed();
            l.sBanco = campo("BANCO").toString().trimmed();
            l.sTipoOrigDest = campo("TIPOORIGDEST").toString().trimmed();
            l.sOrigDest = campo("ORIGDEST").toString().trimmed();
            l.sStatus = campo("STATUS").toString().trimmed();
            l.sPagamento = campo("PAGAMENTO").toString().trimmed();
            l.sNumDoc = campo("NUMDOC").toString().trimmed();
            l.sHistorico = campo("HISTORICO").toString().trimmed();
            l.iCodPgt = chaveRC(campo("CODPGT"));
            l.iCodPgtFun = chaveRC(campo("CODPGTFUN"));
            l.iCodVale = chaveRC(campo("CODVALE"));
            l.iCodPgtFor = chaveRC(campo("CODPGTFOR"));
            l.iCodNF = chaveRC(campo("CODNF"));
            l.iCodChq = chaveRC(campo("CODCHQ"));
            l.iCodSaldo = chaveRC(campo("CODSALDO"));
            l.iCodTroco = chaveRC(campo("CODTROCO"));
            l.iCodTrocoFatura = chaveRC(campo("CODTROCOFATURA"));
            total += l.valor;
            if (l.iCodTipo == 1 || l.iCodTipo == 9)
                entradas += l.valor;
            else if (l.iCodTipo != 6 && l.iCodTipo != 7 && l.iCodTipo != 8)
                saidas += l.valor;
            Linhas.append(l);
        }
    } catch (...) {
        m_p.Mensagens().FimAguarde();
        throw;
    }
    m_p.Mensagens().FimAguarde();
}

TRelatContas::TAbertura TRelatContas::AbreLinha(int iLinha) const
{
    TAbertura a;
    // A row outside the list gives an empty result, with neither a notice nor a window.
    if (iLinha < 0 || iLinha >= Linhas.size())
        return a;
    const TLinha& l = Linhas.at(iLinha);
    // The result holds either a notice or a window class: an entry that belongs to another window
    // gets the notice naming it, and just the others can be opened. For an income iCodPgt is asked
    // before iCodSaldo.
    if (l.iCodTipo == 1 || l.iCodTipo == 9) {
        if (l.iCodPgt > 0)
            a.sAviso = s("Esse lançamento só pode ser alterado na janela de pagamento da FATURA.");
        else if (l.iCodSaldo > 0)
            a.sAviso = s("Esse lançamento só pode ser alterado na janela de CADASTRO DE BANCO/CONTA.");
        else {
            a.sClasse = QStringLiteral("TFrmReceita");
            a.sTitulo = QStringLiteral("ENTRADA");
        }
    } else {
        // The list is tried from the top and the first key above 0 decides: with both iCodVale and
        // iCodChq set, the notice for iCodVale is given. Null keys hold -1 and are passed over.
        // Each kind other than 1 and 9 comes this way, 6 to 8 included.
        const QList<QPair<int, const char*>> donos = {
            {l.iCodSaldo, "Esse lançamento só pode ser alterado na janela de CADASTRO DE BANCO/CONTA."},
            {l.iCodPgtFun, "Esse lançamento só pode ser alterado na janela de PAGAMENTO DE PROFISSIONAIS."},
            {l.iCodVale, "Esse lançamento só pode ser alterado na janela PAGAMENTO DE VALES."},
            {l.iCodChq, "Esse lançamento só pode ser alterado na janela CONTROLE DE CHEQUES (cheque encaminhado)."},
            {l.iCodTroco, "Esse lançamento só pode ser alterado na janela DEFINIR TROCO da fatura."},
            {l.iCodTrocoFatura, "Esse lançamento só pode ser alterado na janela fatura(TROCO)."},
            {l.iCodPgtFor, "Esse lançamento só pode ser alterado na janela PAGAMENTO DETALHADO DA ENTRADA DE PRODUTOS."}};
        for (const auto& [codigo, aviso] : donos)
            if (codigo > 0) {
                a.sAviso = QString::fromUtf8(aviso);
                return a;
            }
        a.sClasse = QStringLiteral("TFrmDespesa");
        a.sTitulo = s("SAÍDA");
        // An entry with an iCodNF still opens; this flag just tells the caller about it.
        a.bSemLancarNovo = l.iCodNF > 0;
    }
    // The kind and the key of the entry are passed on just when there is a window to receive them.
    if (!a.sClasse.isEmpty())
        a.props = {{"iTipoDespesa", l.iCodTipo}, {"iCodConta", l.iCodCta}};
    return a;
}

// ---- the print -------------------------------------------------------------------------------

QString TRelatContas::Periodo() const
{
    return bSemPeriodo ? QStringLiteral("SEM FILTRO") : Texto::DateToStr(dataIni) + s(" até ") + Texto::DateToStr(dataFim);
}

QString TRelatContas::Valores() const
{
    // The bounds are compared as text, so this relies on Filtra having brought an empty or
    // unreadable box to exactly "0,00". With "100,00" in the lower box alone the result is "A
    // partir de 100,00".
    const bool bDe = sValorDe != QStringLiteral("0,00"), bAte = sValorAte != QStringLiteral("0,00");
    if (bDe && bAte)
        return QStringLiteral("De ") + sValorDe + s(" até ") + sValorAte;
    if (bDe)
        return QStringLiteral("A partir de ") + sValorDe;
    if (bAte)
        return s("Até ") + sValorAte;
    return kTodosRC;
}

QString TRelatContas::OrigDest()
{
    const QString sNome = NomeOrigDest();
    return sNome.isEmpty() ? sTipoOrigDest : sTipoOrigDest + QStringLiteral(" /") + sNome;
}

bool TRelatContas::relatorio(const QString& sCaminho, bool bPdf, QString& erro)
{
    // Preview and PDF share this path. The header is taken from the fields as they are now and the
    // rows from the last load, so the two agree just when no filter has changed since then.
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("RelatContas"));
    if (!r->Valido()) {
        erro = r->Erro();
        return false;
    }
    r->DefineEmpresa();
    const QList<QPair<const char*, QString>> cabecalho = {
        {"lblTipoConta", sTextoTipo},    {"lblCategoria", sCategoria},     {"lblDescricao", sDescricao},
        {"lblDocumento", sDocumento},    {"lblSituacao", sSituacao},       {"lblBancoConta", sTextoBanco},
        {"lblOrigemDestino", OrigDest()}, {"lblmeioPagto", sMeioPgt},      {"lblValores", Valores()},
        {"lblPeriodo", Periodo()},       {"lblTotal", total.Texto()}};
    for (const auto& [nome, texto] : cabecalho)
        r->DefineParametro(QString::fromLatin1(nome), texto);
    // The PDF never carries the detail columns.
    r->DefineParametro(QStringLiteral("bIncDetalhes"), bIncDetalhes && !bPdf);
    QList<QVariantMap> linhas;
    // Dates and amounts go in as finished text, in the order of Linhas; an invalid CADASTRO
    // becomes an empty text.
    for (const TLinha& l : Linhas)
        linhas << QVariantMap{{QStringLiteral("VENCIMENTO"), Texto::DateToStr(l.vencimento)},
                              {QStringLiteral("CADASTRO"), l.cadastro.isValid() ? Texto::DateToStr(l.cadastro) : QString()},
                              {QStringLiteral("VALOR"), l.valor.Texto()},
                              {QStringLiteral("TIPOCTA"), l.sTipoCta},
                              {QStringLiteral("CATEGORIA"), l.sCategoria},
                              {QStringLiteral("DESCRICAO"), l.sDescricao},
                              {QStringLiteral("BANCO"), l.sBanco},
                              {QStringLiteral("TIPOORIGDEST"), l.sTipoOrigDest},
                              {QStringLiteral("ORIGDEST"), l.sOrigDest},
                              {QStringLiteral("STATUS"), l.sStatus},
                              {QStringLiteral("PAGAMENTO"), l.sPagamento},
                              {QStringLiteral("NUMDOC"), l.sNumDoc},
                              {QStringLiteral("HISTORICO"), l.sHistorico}};
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    // The report is handed over by move, so r must not be used after this. sCaminho counts just
    // for the PDF.
    return bPdf ? TRelatorio::GeraPDFCarregado(std::move(r), sCaminho, erro) : TRelatorio::VisualizaCarregado(std::move(r), erro);
}

bool TRelatContas::Imprimir(QString& erro)
{
    return relatorio(QString(), false, erro);
}

bool TRelatContas::GerarPDF(const QString& sCaminho, QString& erro)
{
    return relatorio(sCaminho, true, erro);
}
