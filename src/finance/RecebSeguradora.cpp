/*
 * Reads, changes, concludes and cancels an insurer receipt directly in the database, and runs the
 * order picker that feeds it. Ordens, Entradas and Totais are copies of what was last read, so
 * they are read again after a change. Orders, discount, addition and entries all lead to Recalc,
 * which takes its figures from the tables and not from those lists. Changes made here to an
 * existing receipt open a unit of work and call prende before writing, which makes the header row
 * the common lock.
 */
#include "finance/RecebSeguradora.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// A NULL column gives an empty text, which LeOrdens counts on for an order that is gone; the trim
// drops the blanks that pad a CHAR column.
QString textoRecebSeg(const QSqlQuery& q, int i)
{
    return q.value(i).toString().trimmed();
}

const QString kReceitaRecebSeg = QStringLiteral("TFrmReceita");

} // namespace

TRecebSeguradora::TRecebSeguradora(TDMPrincipal& principal) : m_p(principal)
{
}

QSqlDatabase TRecebSeguradora::db() const
{
    return m_p.DBAUTO();
}

int TRecebSeguradora::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
}

QString TRecebSeguradora::Valor(TCentavos iCentavos)
{
    return iCentavos.Texto();
}

// ---- reading -------------------------------------------------------------------------------------

void TRecebSeguradora::Abre(int iCodSegurad, int iCodRecebimento, int iCodOSPagar, TCentavos iValorOS)
{
    iCodSeg = iCodSegurad;
    iCodReceb = iCodRecebimento;
    if (iCodReceb >= 1) {
        const QVariant seg = Sql::Primeiro(db(), QStringLiteral("SELECT CM_COD_SEG FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"),
                                           {iCodReceb});
        // An insurer given by the caller is kept; only without one is it taken from the receipt's
        // row.
        if (!seg.isValid())
            iCodReceb = -1; // gone: nothing to show
        else if (iCodSeg < 1)
            iCodSeg = seg.toInt();
    }
    LeSeguradora();
    // Tests the argument and not iCodReceb: a receipt that was asked for and is gone has iCodReceb
    // at -1 by now, and must not be replaced by a new one. Argument 0 with insurer 7 makes a
    // receipt; argument 12 without a row makes none.
    const bool bNovo = iCodRecebimento < 1 && iCodSeg >= 1;
    if (bNovo) {
        TUnitOfWork u(db());
        QString erro;
        const int iNovo = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_RECEB_SEG"), QStringLiteral("CM_COD_RECEB_SEG"),
                                                    {{QStringLiteral("CM_COD_SEG"), iCodSeg},
                                                     {QStringLiteral("CM_DATA"), m_p.DataServidor()},
                                                     {QStringLiteral("CM_TOTAL"), 0},
                                                     {QStringLiteral("CM_ACR_CMO"), 0},
                                                     {QStringLiteral("CM_DES_CNT"), 0},
                                                     {QStringLiteral("CM_STA_TUS"), Codigo(TStatusDocumento::EmAberto)}},
                                                    &erro);
        if (iNovo < 1)
            throw TErroBanco(erro);
        iCodReceb = iNovo;
        QString sRecusa;
        if (iCodOSPagar > 0) {
            prende();
            const QString sNum = Sql::Primeiro(db(), QStringLiteral("SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                               {iCodOSPagar})
                                     .toString();
            // A refusal only fills sRecusa, so the receipt is still created, without the order; a
            // database error throws and leaves the unit unconfirmed.
            incluiOrdem({iCodOSPagar, iValorOS, sNum}, sRecusa);
        }
        Recalc();
        u.Confirma();
        if (!sRecusa.isEmpty())
            m_p.Mensagens().Aviso(sRecusa, kAviso);
    }
    const auto le = [this] {
        LeOrdens();
        LeEntradas();
        Recalc();
    };
    if (bNovo)
        TUnitOfWork::ReleAposConfirmar(le, m_p.Mensagens(), s("O recebimento foi criado."));
    else
        le();
}

void TRecebSeguradora::LeSeguradora()
{
    sCodSeg.clear();
    sNomeSeg.clear();
    sCnpjSeg.clear();
    QSqlQuery q = Sql::Consulta(db(), QStringLiteral("SELECT CM_COD_SEG, CM_NOM_SEG, CM_CNPJ FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"),
                                {iCodSeg});
    if (q.next()) {
        sCodSeg = textoRecebSeg(q, 0);
        sNomeSeg = textoRecebSeg(q, 1);
        sCnpjSeg = textoRecebSeg(q, 2);
    }
}

// iValor comes from the link and not from the order, so a later change of the order's insurer
// share does not move the receipt's sum. For an order that is gone the texts stay blank, but
// iCodOs is still known from the link, and RemoveOrdem needs it.
void TRecebSeguradora::LeOrdens()
{
    Ordens.clear();
    if (!Existe())
        return;
    // The link is listed even when its order is gone, so that it can still be removed.
    QSqlQuery q = Sql::Consulta(
        db(),
        QStringLiteral("SELECT L.CM_COD_OS, O.CM_NUM_OS, O.CM_DAT_SAI, O.CM_VAL_TOT, O.CM_NOM_CLI, O.CM_VEC, O.CM_PLC_VEC, "
                       "O.CM_SINS_TRO, O.CM_APO_LIC, L.CM_VALOR FROM TAB_CTR_RECEB_OS_SEG L "
                       "LEFT JOIN TAB_CAD_OS O ON O.CM_COD_OS = L.CM_COD_OS "
                       "WHERE L.CM_COD_RECEB_SEG = ? ORDER BY L.CM_COD_CTR_RECEB_OS_SEG"),
        {iCodReceb});
    while (q.next()) {
        TOrdemRecebSeg o;
        o.iCodOs = q.value(0).toInt();
        o.sNumOs = textoRecebSeg(q, 1);
        o.saida = q.value(2).toDate();
        o.iValTot = TCentavos::DeColuna(q.value(3));
        o.sCliente = textoRecebSeg(q, 4);
        o.sVeiculo = textoRecebSeg(q, 5);
        o.sPlaca = textoRecebSeg(q, 6);
        o.sSinistro = textoRecebSeg(q, 7);
        o.sApolice = textoRecebSeg(q, 8);
        o.iValor = TCentavos::DeColuna(q.value(9));
        Ordens << o;
    }
}

// The inner joins can leave out an entry that Recalc still adds up, since its sum reads TAB_CONTAS
// alone; do not derive figures from Entradas.
void TRecebSeguradora::LeEntradas()
{
    Entradas.clear();
    if (!Existe())
        return;
    // Only the entries whose kind, description, category and account all exist, as the finance
    // lists show them.
    QSqlQuery q = Sql::Consulta(
        db(),
        QStringLiteral("SELECT C.CM_COD_CONTA, C.CM_STA_TUS, C.CM_DAT_LANC, C.CM_DAT_VENC, C.CM_VALOR, D.CM_DESCR, "
                       "C.CM_PARCELA, G.CM_CATEG_CTA, B.CM_NOME_CTA FROM TAB_CONTAS C "
                       "JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
                       "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                       "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                       "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
                       "WHERE C.CM_COD_RECEB_SEG = ? ORDER BY C.CM_COD_CONTA"),
        {iCodReceb});
    while (q.next()) {
        TEntradaRecebSeg e;
        e.iCodConta = q.value(0).toInt();
        e.sSituacao = textoRecebSeg(q, 1);
        e.vencimento = (e.sSituacao == Codigo(TStatusConta::Pago) ? q.value(2) : q.value(3)).toDate();
        e.iValor = TCentavos::DeColuna(q.value(4));
        e.sDescricao = textoRecebSeg(q, 5);
        // An entry without a parcel text is a single one, as "1/1".
        const QString sParcela = textoRecebSeg(q, 6);
        // A description "Funilaria" with parcel "2/3" is shown as "Funilaria(2/3)"; with "1/1" or
        // none it stays "Funilaria".
        if (!sParcela.isEmpty() && sParcela != QLatin1String("1/1"))
            e.sDescricao += QLatin1Char('(') + sParcela + QLatin1Char(')');
        e.sCategoria = textoRecebSeg(q, 7);
        e.sConta = textoRecebSeg(q, 8);
        Entradas << e;
    }
}

// Firebird's WITH LOCK keeps the row until the transaction ends, so the caller needs its unit of
// work open already. The call also refreshes iAcrescimo and iDesconto in Totais, which is how
// Recalc gets them; the other four figures stay as they were.
bool TRecebSeguradora::prende()
{
    QSqlQuery q = Sql::Consulta(
        db(), QStringLiteral("SELECT CM_ACR_CMO, CM_DES_CNT FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ? WITH LOCK"), {iCodReceb});
    if (!q.next())
        return false;
    Totais.iAcrescimo = TCentavos::DeColuna(q.value(0));
    Totais.iDesconto = TCentavos::DeColuna(q.value(1));
    return true;
}

// Even when called just to show the receipt, this writes CM_TOTAL. A change must be in the tables
// before it runs, because the sums are taken there. Example: shares 1000.00 and 250.00, addition
// 50.00, discount 100.00 and entries 700.00 give iOs 1250.00, iTotal 1200.00 and iRestante 500.00;
// CM_TOTAL receives the 1250.00.
void TRecebSeguradora::Recalc()
{
    if (!Existe()) {
        Totais = {};
        return;
    }
    TUnitOfWork u(db());
    if (!prende()) {
        Totais = {};
        return;
    }
    // The sums are built in a copy and reach Totais after the confirmation, so a failing statement
    // leaves no half-updated set there.
    TTotaisRecebSeg t = Totais;
    t.iOs = TCentavos::DeColuna(
        Sql::Primeiro(db(), QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_RECEB_SEG = ?"), {iCodReceb}));
    ExecutaComando(db(), QStringLiteral("UPDATE TAB_RECEB_SEG SET CM_TOTAL = ? WHERE CM_COD_RECEB_SEG = ?"),
                   {t.iOs.ParaColuna(), iCodReceb});
    t.iLancado = TCentavos::DeColuna(
        Sql::Primeiro(db(), QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_CONTAS WHERE CM_COD_RECEB_SEG = ?"), {iCodReceb}));
    t.iTotal = t.iAcrescimo + t.iOs - t.iDesconto;
    t.iRestante = t.iTotal - t.iLancado;
    u.Confirma();
    Totais = t;
}

// ---- orders --------------------------------------------------------------------------------------

QList<TOrdemSeguradora> TRecebSeguradora::OrdensDisponiveis(TDMPrincipal& principal, int iCodSeg)
{
    // A plain read that holds no row: another station may take an order while the list is on
    // screen, which is why incluiOrdem tests for the link again. An order whose CM_TOT_SEG is NULL
    // fails the > 0 test and is not offered.
    QList<TOrdemSeguradora> r;
    QSqlQuery q = Sql::Consulta(
        principal.DBAUTO(),
        QStringLiteral("SELECT O.CM_COD_OS, O.CM_NUM_OS, O.CM_DAT_ENT, O.CM_VEC, O.CM_PLC_VEC, O.CM_APO_LIC, O.CM_SINS_TRO, "
                       "O.CM_FRAN_QUIA, O.CM_TOT_SEG FROM TAB_CAD_OS O "
                       "WHERE O.CM_COD_SEG = ? AND O.CM_TOT_SEG > 0 AND O.CM_STA_TUS IN (?, ?) "
                       "AND NOT EXISTS (SELECT 1 FROM TAB_CTR_RECEB_OS_SEG L WHERE L.CM_COD_OS = O.CM_COD_OS) "
                       "ORDER BY O.CM_NUM_OS, O.CM_COD_OS"),
        {iCodSeg, Codigo(TStatusDocumento::Faturada), Codigo(TStatusDocumento::Quitada)});
    while (q.next()) {
        TOrdemSeguradora o;
        o.iCodOs = q.value(0).toInt();
        o.sNumOs = textoRecebSeg(q, 1);
        o.entrada = q.value(2).toDate();
        o.sVeiculo = textoRecebSeg(q, 3);
        o.sPlaca = textoRecebSeg(q, 4);
        o.sApolice = textoRecebSeg(q, 5);
        o.sSinistro = textoRecebSeg(q, 6);
        o.iFranquia = TCentavos::DeColuna(q.value(7));
        o.iTotSeg = TCentavos::DeColuna(q.value(8));
        r << o;
    }
    return r;
}

// Must run inside the caller's unit with the header held, as Abre and IncluiOrdens do. A refusal
// fills sRecusa and returns false, so the caller can go on with the next order; a database error
// throws. An order listed twice in one request is refused the second time, since its first link is
// already there.
bool TRecebSeguradora::incluiOrdem(const TOrdemPedida& ordem, QString& sRecusa)
{
    const QString sNum = ordem.sNumOs.trimmed().isEmpty() ? QString::number(ordem.iCodOs) : ordem.sNumOs.trimmed();
    // The order's row is held first: a station putting it in another receipt at the same time
    // waits here for this unit and then finds the link below.
    QSqlQuery os = Sql::Consulta(db(), QStringLiteral("SELECT CM_COD_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ? AND CM_COD_SEG = ? WITH LOCK"),
                                 {ordem.iCodOs, iCodSeg});
    if (!os.next()) {
        sRecusa = s("A Ordem de Serviço Nº %1 não é dessa seguradora.").arg(sNum);
        return false;
    }
    os.finish();
    int iLinhas = 0;
    QString erro;
    const int iChave = m_p.PostaIncrementa(
        QStringLiteral("TAB_CTR_RECEB_OS_SEG"), QStringLiteral("CM_COD_CTR_RECEB_OS_SEG"),
        [&](int chave, QString& e, bool& duplicada) {
            // RDB$DATABASE has exactly one row, so the SELECT yields one line to insert, or none
            // when the order already has a link. The casts give the parameters a type, which
            // Firebird cannot infer in a select list.
            QSqlQuery ins(db());
            ins.prepare(QStringLiteral(
                "INSERT INTO TAB_CTR_RECEB_OS_SEG (CM_COD_CTR_RECEB_OS_SEG, CM_COD_RECEB_SEG, CM_COD_SEG, CM_COD_OS, CM_VALOR) "
                "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS NUMERIC(18,2)) "
                "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_OS = ?)"));
            for (const QVariant& v : {QVariant(chave), QVariant(iCodReceb), QVariant(iCodSeg), QVariant(ordem.iCodOs),
                                      ordem.iValor.ParaColuna(), QVariant(ordem.iCodOs)})
                ins.addBindValue(v);
            // Inserting no row is still a successful statement: true goes back to PostaIncrementa,
            // and iLinhas alone tells the refusal apart. The flag duplicada separates a duplicate
            // key from other errors.
            if (ins.exec()) {
                iLinhas = ins.numRowsAffected();
                return true;
            }
            e = TErroBanco::texto(ins.lastError());
            duplicada = TDMPrincipal::ErroChaveDuplicada(ins.lastError().nativeErrorCode(), e);
            return false;
        },
        &erro);
    if (iChave < 1)
        throw TErroBanco(erro);
    if (iLinhas != 1) {
        sRecusa = s("A Ordem de Serviço Nº %1 já está em um recebimento da seguradora.").arg(sNum);
        return false;
    }
    return true;
}

// Orders are tried one by one: of three with one already linked elsewhere, two go in, the result
// is 2 and the notice has one line. The header is held before the orders' rows, and the total is
// computed once, after the loop. The inner block ends the unit before the refusals are shown, so
// they do not wait for the user inside it.
int TRecebSeguradora::IncluiOrdens(const QList<TOrdemPedida>& ordens)
{
    if (!Existe() || ordens.isEmpty())
        return 0;
    QStringList recusas;
    int iIncluidas = 0;
    {
        TUnitOfWork u(db());
        if (!prende()) {
            m_p.Mensagens().Aviso(s("Esse recebimento não existe mais."), kAviso);
            return 0;
        }
        for (const TOrdemPedida& o : ordens) {
            QString sRecusa;
            if (incluiOrdem(o, sRecusa))
                ++iIncluidas;
            else
                recusas << sRecusa;
        }
        Recalc();
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { LeOrdens(); }, m_p.Mensagens(), s("As Ordens de Serviço foram incluídas no recebimento."));
    if (!recusas.isEmpty())
        m_p.Mensagens().Aviso(recusas.join(QLatin1Char('\n')), kAviso);
    return iIncluidas;
}

void TRecebSeguradora::AdicionarOrdens()
{
    if (!Existe())
        return;
    abre(QStringLiteral("TFrmOsSeguradora"), {{"iCodReceb", iCodReceb}, {"iCodSeg", iCodSeg}});
    // The picker adds through a TRecebSeguradora of its own, so Ordens and Totais here are stale
    // until read again.
    LeOrdens();
    Recalc();
}

// The link may have gone since the grid was read, so the number of rows deleted decides the
// result. With 0 the grid and the figures are refreshed, the user is told and false is returned.
bool TRecebSeguradora::RemoveOrdem(int iLinha)
{
    if (iLinha < 0 || iLinha >= Ordens.size())
        return false;
    const TOrdemRecebSeg o = Ordens.at(iLinha);
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Deseja remover a Ordem de Serviço ") + o.sNumOs + s(" do recebimento?"), kPergunta))
        return false;
    bool bRemovida = false;
    {
        TUnitOfWork u(db());
        if (prende()) {
            bRemovida = ExecutaComando(db(), QStringLiteral("DELETE FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_RECEB_SEG = ? AND CM_COD_OS = ?"),
                                       {iCodReceb, o.iCodOs}) > 0;
            Recalc();
        }
        u.Confirma();
    }
    const auto releOrdens = [this] {
        LeOrdens();
        Recalc();
    };
    if (!bRemovida) {
        releOrdens();
        msg.Aviso(s("A Ordem de Serviço já não está nesse recebimento."), kAviso);
        return false;
    }
    const QString sFeito = s("A Ordem de Serviço foi removida do recebimento com sucesso.");
    if (TUnitOfWork::ReleAposConfirmar(releOrdens, msg, sFeito))
        msg.Informacao(sFeito, kInformacao);
    return true;
}

// ---- discount and addition -----------------------------------------------------------------------

void TRecebSeguradora::defineValor(bool bAcrescimo, TCentavos iCentavos)
{
    TUnitOfWork u(db());
    if (!prende())
        return;
    // Comes before Recalc, which reads both amounts back from the row; the other way round Totais
    // would keep the old one. The new amount replaces the old: 50.00 over 20.00 leaves 50.00.
    ExecutaComando(db(),
                   bAcrescimo ? QStringLiteral("UPDATE TAB_RECEB_SEG SET CM_ACR_CMO = ? WHERE CM_COD_RECEB_SEG = ?")
                              : QStringLiteral("UPDATE TAB_RECEB_SEG SET CM_DES_CNT = ? WHERE CM_COD_RECEB_SEG = ?"),
                   {iCentavos.ParaColuna(), iCodReceb});
    Recalc();
    u.Confirma();
}

void TRecebSeguradora::DefineDesconto(TCentavos iCentavos)
{
    defineValor(false, iCentavos);
}

void TRecebSeguradora::DefineAcrescimo(TCentavos iCentavos)
{
    defineValor(true, iCentavos);
}

// The prompt answers through m_p.dValorInformado, which outlives this call, so it is set to -1
// first; otherwise the value of an earlier prompt could be stored. Still -1 afterwards means no
// value was given, while 0 is a real answer and clears the discount or addition.
bool TRecebSeguradora::mudaValor(bool bAcrescimo)
{
    if (!Existe())
        return false;
    m_p.dValorInformado = -1;
    abre(QStringLiteral("TFrmDefAcreDesc"),
         {{"windowTitle", bAcrescimo ? s("INFORME O ACRÉSCIMO") : s("INFORME O DESCONTO")},
          {"sGrpDefine", QString()},
          {"sLblTotal", s("Total do Receb.")},
          {"sLblTotalDef", bAcrescimo ? s("Total do acréscimo") : s("Total do desconto")},
          {"sTipo", bAcrescimo ? s("acréscimo") : s("desconto")},
          {"dTotal", Totais.iTotal.ParaColuna()}});
    if (m_p.dValorInformado < 0)
        return false;
    defineValor(bAcrescimo, TCentavos::DeReais(m_p.dValorInformado));
    return true;
}

bool TRecebSeguradora::Desconto()
{
    return mudaValor(false);
}

bool TRecebSeguradora::Acrescimo()
{
    return mudaValor(true);
}

// ---- income entries ------------------------------------------------------------------------------

void TRecebSeguradora::AdicionaEntrada()
{
    if (!Existe())
        return;
    // Brings iRestante up to date before it is handed to the window: 1200.00 to receive with
    // 700.00 entered passes 500.00.
    Recalc();
    abre(kReceitaRecebSeg, {{"iTipoDespesa", 1},
                            {"iCodRecebSeg", iCodReceb},
                            {"iCodSegSel", iCodSeg},
                            {"dValorRecebSeg", Totais.iRestante.ParaColuna()}});
    LeEntradas();
    Recalc();
}

bool TRecebSeguradora::AlteraEntrada(int iLinha)
{
    if (iLinha < 0 || iLinha >= Entradas.size()) {
        m_p.Mensagens().Aviso(s("Nenhuma recebimento selecionado para ser editado."), kAviso);
        return false;
    }
    abre(kReceitaRecebSeg, {{"iTipoDespesa", 1}, {"iCodConta", Entradas.at(iLinha).iCodConta}});
    LeEntradas();
    Recalc();
    return true;
}

// The entries and figures are read again even after a No, which returns false without a notice.
// The notices come after the inner block, when the unit of work is over.
bool TRecebSeguradora::RemoveEntrada(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Entradas.size()) {
        msg.Aviso(s("Nenhum recebimento selecionado para ser excluído."), kAviso);
        return false;
    }
    bool bRemovida = false;
    if (msg.Pergunta(s("Deseja remover o recebimento selecionado?"), kPergunta)) {
        {
            TUnitOfWork u(db());
            if (prende()) {
                // Only an entry of this receipt, whatever its status; its dependent rows go with it.
                bRemovida = TLancamentosFinanceiros(m_p).ApagaDoRecebimentoSeguradora(Entradas.at(iLinha).iCodConta, iCodReceb) > 0;
                Recalc();
            }
            u.Confirma();
        }
        if (bRemovida)
            msg.Informacao(s("O recebimento selecionado foi excluído."), kInformacao);
        else
            msg.Aviso(s("O recebimento selecionado já não está nesse recebimento."), kAviso);
    }
    LeEntradas();
    Recalc();
    return bRemovida;
}

// ---- conclusion and cancelling -------------------------------------------------------------------

bool TRecebSeguradora::Concluir()
{
    if (!Existe())
        return true;
    IMensagens& msg = m_p.Mensagens();
    LeOrdens();
    LeEntradas();
    Recalc();
    if (Ordens.isEmpty()) {
        msg.Aviso(s("Necessário pelo menos uma ORDEM DE SERVIÇO a ser recebida antes de concluir. Utilize o botão: CANCELAR "
                    "RECEBIMENTO para fechar essa janela."),
                  kAviso);
        return false;
    }
    // With 1200.00 to receive, entries of 1300.00 leave -100.00 and ask this question; entries of
    // 1100.00 leave 100.00 and ask the next one. At exactly zero neither is asked. A No returns
    // before the status is touched.
    if (Totais.iRestante.Negativo() &&
        !msg.Pergunta(s("O valor lançado é SUPERIOR ao VALOR A RECEBER.\nDeseja CONCLUIR?"), kPergunta))
        return false;
    if (Totais.iRestante.Positivo() &&
        !msg.Pergunta(s("O valor lançado é INFERIOR ao VALOR A RECEBER.\nDeseja CONCLUIR?"), kPergunta))
        return false;
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    m_p.DM1->VerificaQuitadosSeguradora(iCodReceb);
    return true;
}

// The entries are summed twice: first to refuse before asking, then under the lock, because time
// passes while the question is open. A receipt whose row is already gone skips the deletes and
// ends like a cancelled one.
bool TRecebSeguradora::Cancelar()
{
    if (!Existe())
        return true;
    IMensagens& msg = m_p.Mensagens();
    const QString sRecusa = s("Necessário excluir todas as formas de recebimento cancelar.");
    Recalc();
    if (Totais.iLancado.Positivo()) {
        msg.Aviso(sRecusa, kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja CANCELAR esse RECEBIMENTO?"), kPergunta))
        return false;
    {
        TUnitOfWork u(db());
        if (prende()) {
            // Read again under the hold: an entry another station added meanwhile keeps the receipt.
            const TCentavos iLancado = TCentavos::DeColuna(Sql::Primeiro(
                db(), QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_CONTAS WHERE CM_COD_RECEB_SEG = ?"), {iCodReceb}));
            if (iLancado.Positivo()) {
                u.Confirma();
                LeEntradas();
                Recalc();
                msg.Aviso(sRecusa, kAviso);
                return false;
            }
            // The links go before the header, so none is left naming a receipt without a row.
            // Without a link the orders can be offered by the picker again.
            ExecutaComando(db(), QStringLiteral("DELETE FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_RECEB_SEG = ?"), {iCodReceb});
            ExecutaComando(db(), QStringLiteral("DELETE FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"), {iCodReceb});
        }
        u.Confirma();
    }
    // With -1 here Existe() is false, and the methods that begin with that test do no work from
    // now on.
    iCodReceb = -1;
    Ordens.clear();
    Entradas.clear();
    Totais = {};
    msg.Informacao(s("O recebimento foi removido com sucesso."), kInformacao);
    return true;
}

// ---- the order picker ----------------------------------------------------------------------------

void TOsSeguradora::Carrega()
{
    TRecebSeguradora r(m_p);
    r.iCodSeg = iCodSeg;
    r.LeSeguradora();
    sNomeSeg = r.sNomeSeg;
    sCnpjSeg = r.sCnpjSeg;
    Lista = TRecebSeguradora::OrdensDisponiveis(m_p, iCodSeg);
    Marcadas = QList<bool>(Lista.size(), false);
}

void TOsSeguradora::Marca(int iLinha, bool bMarcada)
{
    if (iLinha >= 0 && iLinha < Marcadas.size())
        Marcadas[iLinha] = bMarcada;
}

void TOsSeguradora::MarcaTodos(bool bMarcada)
{
    Marcadas = QList<bool>(Lista.size(), bMarcada);
}

// Shares of 300.00, 450.00 and 200.00 with the first and last marked give 500.00. The loop stops
// at the shorter list, since both are public and could differ in length.
TCentavos TOsSeguradora::TotalSelecionado() const
{
    TCentavos t;
    for (int i = 0; i < Lista.size() && i < Marcadas.size(); ++i)
        if (Marcadas.at(i))
            t += Lista.at(i).iTotSeg;
    return t;
}

// Each order goes over with the share read by Carrega, and that is the amount its link stores. The
// result is true even when IncluiOrdens refuses some, since it reports those itself.
bool TOsSeguradora::Concluir()
{
    IMensagens& msg = m_p.Mensagens();
    QList<TRecebSeguradora::TOrdemPedida> pedidas;
    for (int i = 0; i < Lista.size() && i < Marcadas.size(); ++i)
        if (Marcadas.at(i))
            pedidas.append({Lista.at(i).iCodOs, Lista.at(i).iTotSeg, Lista.at(i).sNumOs});
    if (pedidas.isEmpty()) {
        msg.Aviso(s("Nenhuma OS marcado para ser adicionado."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja incluir as Ordens de Serviço marcadas na fatura?"), kPergunta))
        return false;
    TRecebSeguradora r(m_p);
    r.iCodReceb = iCodReceb;
    r.iCodSeg = iCodSeg;
    r.IncluiOrdens(pedidas);
    return true;
}
