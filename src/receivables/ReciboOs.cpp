/*
 * Produces the payment receipt of a service order in two forms: a report that is shown, saved as
 * PDF or e-mailed, and a plain text page for a matrix printer. Both start from Totais, which reads
 * the order's payment rows once and adds them up under different rules. The report ways go through
 * Prepara, which refuses an order with nothing received and fills the report module; CarregaDados
 * then reads the order and its payment rows into the report. The matrix way skips Prepara and
 * writes its lines straight to the printer, with amounts taken from Totais.
 */
#include "receivables/ReciboOs.h"

#include "core/FormaPagamento.h"
#include "database/Sql.h"
#include "online/EnviodeEmail.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"
#include "core/Dinheiro.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantMap>

using Texto::AddCarater;
using Texto::AlinhaEsquerda;

namespace {

// One matrix line: its pieces at their columns, then CR LF.
void linhaReciboOs(TPrintGNRDialog& imp, std::initializer_list<std::pair<QString, int>> pecas)
{
    // The pieces go in first and WriteStr comes after the last of them, so they share one printed
    // line. An empty list gives a blank line.
    for (const auto& [texto, coluna] : pecas)
        imp.AddString(texto, coluna);
    imp.WriteStr();
    imp.CR();
    imp.LF();
}

} // namespace

// One pass over the payment rows feeds three separate results: the sum per kind, the total of the
// matrix page and the amount received used by the report. Example: settled cash 100,00, unsettled
// card 50,00 and settled duplicata 30,00 give iTotalMatriz 130,00 and iRecebido 150,00. An order
// without payments leaves the sums as they were initialised.
TTotaisReciboOs ReciboOs::Totais(TDMPrincipal& principal, int iCodOs)
{
    TTotaisReciboOs t;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_TIP_PGT, CM_BAX_PGT, CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_OS = ?"),
                                {iCodOs});
    while (q.next()) {
        const QString sTipo = q.value(0).toString().trimmed();
        // Only "S" counts as settled; null, blank or any other value is taken as unsettled.
        const bool bBaixado = q.value(1).toString().trimmed() == QLatin1String("S");
        const TCentavos v = TCentavos::DeColuna(q.value(2));
        // The sums per kind take settled and unsettled rows alike; the settled flag matters only
        // for the two totals below. A kind outside these five gets no sum of its own.
        if (sTipo == Codigo(TFormaPagamento::Dinheiro))
            t.iDin += v;
        else if (sTipo == Codigo(TFormaPagamento::Cartao))
            t.iCar += v;
        else if (sTipo == Codigo(TFormaPagamento::Cheque))
            t.iChq += v;
        else if (sTipo == Codigo(TFormaPagamento::Boleto))
            t.iBlt += v;
        else if (sTipo == Codigo(TFormaPagamento::Duplicata))
            t.iDpl += v;
        // The matrix total takes settled rows only, and leaves out card and cheque even when they
        // are settled.
        if (bBaixado && sTipo != Codigo(TFormaPagamento::Cartao) && sTipo != Codigo(TFormaPagamento::Cheque))
            t.iTotalMatriz += v;
        // Cash counts as received only once settled, a duplicata never does, and every other kind
        // counts whether settled or not. So an unsettled cash row of 100,00 is left out while an
        // unsettled cheque of 80,00 is added.
        if (sTipo == Codigo(TFormaPagamento::Dinheiro) ? bBaixado : sTipo != Codigo(TFormaPagamento::Duplicata))
            t.iRecebido += v;
    }
    return t;
}

// The amount in words with a closing full stop. Empty words stay empty, so a lone "." is never
// printed.
QString ReciboOs::Extenso(TDMPrincipal& principal, TCentavos iValor)
{
    const QString sTexto = Texto::extenso(iValor.Reais(), principal.Mensagens());
    return sTexto.isEmpty() ? sTexto : sTexto + QLatin1Char('.');
}

// The shared first step of the report ways. On false the user has already been told and the module
// is untouched, so callers just return.
bool ReciboOs::Prepara(TDMPrincipal& principal, int iCodOs, TFrmDMImpReciboOS& modulo)
{
    const TTotaisReciboOs t = Totais(principal, iCodOs);
    if (!t.iRecebido.Positivo()) {
        principal.Mensagens().Aviso(s("Nenhum valor para imprimir um recibo."), s("Aviso"));
        return false;
    }
    modulo.iCodOs = iCodOs;
    modulo.dTotOS = TCentavos::DeColuna(
        Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs}));
    // The figure and the words both come from this same amount, so they agree on the printed
    // receipt.
    modulo.dTotRec = t.iRecebido;
    modulo.sExtenso = Extenso(principal, modulo.dTotRec);
    return true;
}

// False covers both nothing to print and a failed report; each has shown its own message by then,
// so the caller needs no further one.
bool ReciboOs::ImprimeRelatorio(TDMPrincipal& principal, int iCodOs)
{
    TFrmDMImpReciboOS modulo(principal);
    if (!Prepara(principal, iCodOs, modulo))
        return false;
    if (modulo.Imprimir())
        return true;
    principal.Mensagens().Erro(s("Não foi possível imprimir o RECIBO: ") + modulo.Erro());
    return false;
}

// The user is told of success as well as failure, in the same kind of message box; only the return
// value lets the caller tell them apart.
bool ReciboOs::SalvaPdf(TDMPrincipal& principal, int iCodOs, const QString& sCaminho)
{
    TFrmDMImpReciboOS modulo(principal);
    if (!Prepara(principal, iCodOs, modulo))
        return false;
    const bool bGerou = modulo.GerarPDF(sCaminho);
    principal.Mensagens().Informacao(bGerou ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."),
                                     s("Informação"));
    return bGerou;
}

// Returns the name of the PDF made, or an empty string when there was nothing to print or the PDF
// failed. A mail window that could not be opened gives a notice but still returns the name, since
// the file exists.
QString ReciboOs::EnviaEmail(TDMPrincipal& principal, int iCodOs, QWidget* pai)
{
    TFrmDMImpReciboOS modulo(principal);
    if (!Prepara(principal, iCodOs, modulo))
        return {};
    const QString sArquivo = Texto::GeraNomeArqPDF(s("RECIBO_OS_")) + s(".pdf");
    // A leftover file of the same name goes first, so that an old receipt cannot be taken for the
    // new one.
    QFile::remove(sArquivo);
    if (!modulo.GerarPDF(sArquivo)) {
        principal.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
        return {};
    }
    // The customer comes from the order's payment record with the lowest CM_COD_CTR_PGT, not from
    // the order itself. No record, or a null customer there, becomes -1 below.
    const QVariant cli = Sql::Primeiro(principal.DBAUTO(),
                                       QStringLiteral("SELECT FIRST 1 CM_COD_CLI FROM TAB_CTR_PGT WHERE CM_COD_OS = ? "
                                                      "ORDER BY CM_COD_CTR_PGT"),
                                       {iCodOs});
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpReciboOS;
    pedido.iCodCli = cli.isValid() && !cli.isNull() ? cli.toInt() : -1;
    pedido.anexos = {{TRelatorio::CaminhoPDF(sArquivo), false}}; // the file the module wrote
    if (!TEnviodeEmail::AbreJanela(principal, pai, pedido))
        principal.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
    return sArquivo;
}

// Makes no check of the amount received, so an order without payments still gets a page, with zero
// amounts. Printer errors arrive as TErroImpressora and are turned into a message and false; other
// exceptions pass through.
bool ReciboOs::Matricial(TDMPrincipal& principal, int iCodOs)
{
    TPrintGNRDialog imp;
    imp.PortaPar = principal.DevolveCaminhoMatricial(QString::fromUtf8(kJanelaMatriz), s("RECIBO"));
    try {
        ImprimeMatriz(principal, imp, iCodOs, principal.DataHoraServidor());
    } catch (const TErroImpressora& erro) {
        principal.Mensagens().Erro(erro.Texto());
        return false;
    }
    return true;
}

// Label on the left, amount with "R$" after it on the right, 58 characters in all. "TOTAL" has 5
// characters, so the amount is aligned in the 53 left. The qMax keeps the width at least as long
// as the amount, so a long label widens the line instead of cutting digits.
QString ReciboOs::LinhaValor(const QString& sRotulo, TCentavos iValor)
{
    const QString sValor = iValor.TextoSimples() + s("R$");
    return sRotulo + Texto::AlinhaDireita(sValor, qMax<int>(58 - int(sRotulo.size()), int(sValor.size())));
}

// Writes the page from top to bottom between BeginDOC and EndDoc. Text is cut or padded to 58
// characters and starts at column 2, so it stays within the 60-dash rules that start at column 1.
void ReciboOs::ImprimeMatriz(TDMPrincipal& principal, TPrintGNRDialog& imp, int iCodOs, const QDateTime& emissao)
{
    const QSqlDatabase db = principal.DBAUTO();
    // Must come before the first use of aut, which reads the company's fields from QryAut.
    principal.AbreAut();
    const auto aut = [&principal](const char* c) { return principal.QryAut.Texto(QString::fromLatin1(c)).trimmed(); };
    QSqlQuery os = Sql::Consulta(db,
                                 QStringLiteral("SELECT O.CM_NUM_OS, C.CM_RAZ_SOC FROM TAB_CAD_OS O "
                                                "LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = O.CM_COD_CLI WHERE O.CM_COD_OS = ?"),
                                 {iCodOs});
    // When the order is not found, number and name stay blank and the page is still printed. The
    // LEFT JOIN keeps the number of an order that has no customer.
    const bool bOs = os.next();
    const QString sNumOs = bOs ? os.value(0).toString().trimmed() : QString();
    const QString sRazao = bOs ? os.value(1).toString().trimmed() : QString();
    const TTotaisReciboOs t = Totais(principal, iCodOs);

    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    linhaReciboOs(imp, {{AddCarater(s("-"), 60), 1}});
    linhaReciboOs(imp, {{aut("CM_FAN_TAS").left(58), 2}});
    linhaReciboOs(imp, {{AlinhaEsquerda(s("END:") + aut("CM_END"), 58), 2}});
    linhaReciboOs(imp, {{AlinhaEsquerda(s("CIDADE:") + aut("CM_CID") + s("  UF:") + aut("CM_UF"), 58), 2}});
    linhaReciboOs(imp, {{AlinhaEsquerda(s("Tel:") + aut("CM_TELS"), 58), 2}});
    linhaReciboOs(imp, {{AlinhaEsquerda(s("CNPJ:") + aut("CM_CNPJ") + s("  IE:") + aut("CM_IE"), 58), 2}});
    // The title has 19 characters and fills columns 20 to 38, which is why the right-hand dashes
    // start at 39. A change to the title's length needs new columns here.
    linhaReciboOs(imp, {{AddCarater(s("-"), 19), 2}, {s("RECIBO DE PAGAMENTO"), 20}, {AddCarater(s("-"), 20), 39}});
    linhaReciboOs(imp, {{s("|"), 1}});
    linhaReciboOs(imp, {{s("DESCRICAO"), 2}, {s("VALOR"), 54}});
    linhaReciboOs(imp, {{AddCarater(s("-"), 58), 2}});
    linhaReciboOs(imp, {{LinhaValor(s("DINHEIRO"), t.iDin), 2}});
    linhaReciboOs(imp, {{LinhaValor(s("CARTAO"), t.iCar), 2}});
    linhaReciboOs(imp, {{LinhaValor(s("CHEQUE"), t.iChq), 2}});
    linhaReciboOs(imp, {{LinhaValor(s("BOLETO"), t.iBlt), 2}});
    linhaReciboOs(imp, {{LinhaValor(s("CARTEIRA"), t.iDpl), 2}});
    linhaReciboOs(imp, {{LinhaValor(s("TOTAL"), t.iTotalMatriz), 2}});
    linhaReciboOs(imp, {{AddCarater(s("-"), 58), 2}});
    linhaReciboOs(imp, {{s("Recebemos de:"), 2}});
    // The name is split into pieces of 58, at most four lines. A name of 130 characters gives
    // lines of 58, 58 and 14; an empty name gives none, and anything past 232 characters is
    // dropped.
    for (int i = 0; i < 4 && i * 58 < sRazao.size(); ++i)
        linhaReciboOs(imp, {{sRazao.mid(i * 58, 58), 2}});
    linhaReciboOs(imp, {{LinhaValor(s("A quantia de:"), t.iTotalMatriz), 2}});
    linhaReciboOs(imp, {{s("Referente a ordem de serviço:") + sNumOs, 2}});
    for (int i = 0; i < 3; ++i)
        linhaReciboOs(imp, {});
    linhaReciboOs(imp, {{AddCarater(s("-"), 40), 10}});
    // Four characters of "Ass:" plus 46 of the name make 50, which from column 10 ends at column
    // 59 like the other lines.
    linhaReciboOs(imp, {{s("Ass:") + aut("CM_FAN_TAS").left(46), 10}});
    linhaReciboOs(imp, {{s("DATA EMISSAO:") + emissao.toString(s("dd/MM/yyyy hh:mm:ss")), 2}});
    linhaReciboOs(imp, {{AddCarater(s("-"), 60), 1}});
    for (int i = 0; i < 3; ++i) {
        imp.CR();
        imp.LF();
    }
    imp.EndDoc();
}

namespace {

// The payment rows under their kind's heading: settled cash, then every card, cheque and slip row.
QList<QVariantMap> linhasReciboOs(TDMPrincipal& principal, int iCodOs)
{
    // One block of the report. An empty heading in colunas also means that the block does not use
    // that column, and its rows then carry no value there.
    struct TSecao {
        TFormaPagamento tipo;
        const char* titulo;
        bool bSoBaixados;
        QStringList colunas; // headings of DATA, BOMPARA, VALOR, AGENCIA, NUMERO
    };
    // The order here is the order of the blocks in the report. Cash is limited to settled rows,
    // matching how Totais counts it in iRecebido, and duplicata has no block because it is not
    // counted there.
    const TSecao secoes[] = {
        {TFormaPagamento::Dinheiro, "Dinheiro", true, {s("Data"), QString(), s("Valor R$"), QString(), QString()}},
        {TFormaPagamento::Cartao, "Cartão", false, {s("Data"), s("Bom para"), s("Valor R$"), QString(), QString()}},
        {TFormaPagamento::Cheque, "Cheque", false, {s("Data"), s("Bom para"), s("Valor R$"), s("Agência"), s("Nº Cheque")}},
        {TFormaPagamento::Boleto, "Boleto", false,
 {s("Data"), s("Bom para"), s("Valor R$"), QString(), s("Nº Boleto")}},
    };
    QList<QVariantMap> linhas;
    int iSecao = 0;
    for (const TSecao& sec : secoes) {
        QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                    QStringLiteral("SELECT CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_NUM_AGC, CM_NUM_CHQ "
                                                   "FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = ?")
                                        + (sec.bSoBaixados ? QStringLiteral(" AND CM_BAX_PGT = 'S'") : QString())
                                        + QStringLiteral(" ORDER BY CM_COD_PGT"),
                                    {iCodOs, Codigo(sec.tipo)});
        // Counted before the rows are read, so a kind without payments still uses up its number:
        // cheques are always section 3, even when there are no card rows.
        ++iSecao;
        while (q.next()) {
            QVariantMap m;
            // Headings are repeated in every row, because the report receives one flat list and
            // has no separate place for them.
            m.insert(s("SECAO"), iSecao);
            m.insert(s("CAB_TITULO"), s(sec.titulo));
            m.insert(s("CAB_DATA"), sec.colunas[0]);
            m.insert(s("CAB_BOMPARA"), sec.colunas[1]);
            m.insert(s("CAB_VALOR"), sec.colunas[2]);
            m.insert(s("CAB_AGENCIA"), sec.colunas[3]);
            m.insert(s("CAB_NUMERO"), sec.colunas[4]);
            m.insert(s("DATA"), q.value(0).toDate());
            // A null value rather than a date where the block has no "Bom para" heading, as with
            // cash, even if the row stores one.
            m.insert(s("BOMPARA"), sec.colunas[1].isEmpty() ? QVariant() : QVariant(q.value(1).toDate()));
            m.insert(s("VALOR"), q.value(2).toDouble());
            m.insert(s("AGENCIA"), sec.colunas[3].isEmpty() ? QString() : q.value(3).toString().trimmed());
            m.insert(s("NUMERO"), sec.colunas[4].isEmpty() ? QString() : q.value(4).toString().trimmed());
            linhas << m;
        }
    }
    return linhas;
}

} // namespace

// Returns null with the reason in m_erro when the report cannot be loaded. iCodOs, dTotOS, dTotRec
// and sExtenso must be set beforehand, which Prepara does; here they are only read.
std::unique_ptr<TRelatorio> TFrmDMImpReciboOS::CarregaDados()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("ReciboOS"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    const QSqlDatabase db = m_p.DBAUTO();
    QSqlQuery os = Sql::Consulta(
        db,
        QStringLiteral("SELECT O.CM_NUM_OS, O.CM_VEC, O.CM_COR_VEC, O.CM_ANO_VEC, O.CM_PLC_VEC, C.CM_RAZ_SOC, C.CM_CNPJ_CLI, "
                       "C.CM_IE_CLI, C.CM_TEL1_CLI, C.CM_TEL2_CLI, C.CM_TC1_CLI, C.CM_TCM_CLI, "
                       "(SELECT FIRST 1 P.CM_OBS FROM TAB_CTR_PGT P WHERE P.CM_COD_OS = O.CM_COD_OS ORDER BY P.CM_COD_CTR_PGT) "
                       "FROM TAB_CAD_OS O LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = O.CM_COD_CLI WHERE O.CM_COD_OS = ?"),
        {iCodOs});
    const bool bOs = os.next();
    // Fields are read by their position in the SELECT: 0 to 7 follow the order of nomes, 8 to 11
    // are the phones and 12 is the note. A column added in between shifts them all. Without an
    // order each field is empty, so every parameter is still defined.
    const auto campo = [&](int i) { return bOs ? os.value(i).toString().trimmed() : QString(); };
    QStringList tels;
    // Blank phones are skipped, so the joined text has no stray " / ": with only the first and
    // third filled it reads "first / third".
    for (int i = 8; i <= 11; ++i)
        if (!campo(i).isEmpty())
            tels << campo(i);
    const QStringList nomes = {s("CM_NUM_OS"),  s("CM_VEC"),      s("CM_COR_VEC"), s("CM_ANO_VEC"), s("CM_PLC_VEC"),
                               s("CM_RAZ_SOC"), s("CM_CNPJ_CLI"), s("CM_IE_CLI")};
    for (int i = 0; i < nomes.size(); ++i)
        r->DefineParametro(nomes[i], campo(i));
    r->DefineParametro(s("tel"), tels.join(s(" / ")));
    r->DefineParametro(s("CM_OBS"), campo(12));
    m_p.AbreAut();
    r->DefineParametro(s("CM_FAN_TAS"), m_p.QryAut.Texto(s("CM_FAN_TAS")).trimmed());
    r->DefineParametro(s("lblTotOS"), dTotOS.Texto());
    r->DefineParametro(s("lblTotRec"), dTotRec.Texto());
    r->DefineParametro(s("lblExtenso"), sExtenso);
    r->DefineDados(TDadosRelatorio::DasLinhas(linhasReciboOs(m_p, iCodOs)));
    return r;
}

// Loads the data anew on each call, as GerarPDF does, so the payment rows are current while the
// totals remain those set by Prepara.
bool TFrmDMImpReciboOS::Imprimir()
{
    return TRelatorio::VisualizaCarregado(CarregaDados(), m_erro);
}

bool TFrmDMImpReciboOS::GerarPDF(const QString& sCaminho)
{
    // The path is kept as chosen: turning it to upper case would name another folder here.
    return TRelatorio::GeraPDFCarregado(CarregaDados(), sCaminho, m_erro);
}
