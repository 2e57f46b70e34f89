/*
 * Prints a service order as fixed-width text through TPrintGNRDialog and fills the placeholders of
 * its declaration. ImprimeNaPorta has Carrega read the whole order into a TDadosTexto, then
 * Imprime picks the function of the layout, which works from that data alone and does not query
 * the database. Each layout opens the job with BeginDOC, resets the printer state, writes its rows
 * and closes with EndDoc. Bold and compression stay as last set, so the order of those calls
 * around the rows matters. The Matricial pieces and ItensRolo are members so that other forms can
 * use them.
 */
#include "orders/ImpOs.h"
#include "orders/ImpOsTexto.h"

#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>

#include <algorithm>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The spellings that PreencheDeclaracao searches for. A new placeholder has to be added both here
// and there, or its case is not normalised or it is never filled.
const char* const kVariaveisImpOs[] = {"[DATA/HORA]", "[NOME]", "[CPF]", "[DATA]", "[NUMERO]"};

QString horaTextoIo(const QVariant& v)
{
    // A value that does not convert to a time is printed as its own trimmed text, so a NULL gives
    // an empty string.
    const QTime t = v.toTime();
    return t.isValid() ? t.toString(s("hh:mm:ss")) : v.toString().trimmed();
}


void escreveIo(TPrintGNRDialog& imp, const QString& linha)
{
    // The layouts send their text lines through this one call.
    imp.EscreveLinha(linha);
}


// The 76-column form: header, vehicle and customer cells, items, totals box and signature. A
// positive dDiaria adds a notice that runs over the left cells of the first two totals rows;
// otherwise those cells stay blank.
void matricialIo(TPrintGNRDialog& imp, const ImpOs::TDadosTexto& d, TCentavos dDiaria)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    ImpOs::MatricialCabecalho(imp, a);
    escreveIo(imp, duasCelulasIo(s("ORDEM DE SERVICO NR:") + txIo(o, "CM_NUM_OS"), s("CLIENTE:") + txIo(o, "CM_NOM_CLI")));
    escreveIo(imp, duasCelulasIo(s("VEICULO:") + txIo(o, "CM_VEC"), s("END:") + txIo(c, "CM_END_CLI") + s(" ") + txIo(c, "CM_NUM_END")));
    escreveIo(imp, duasCelulasIo(s("COR:") + txIo(o, "CM_COR_VEC"), s("BAIRRO:") + txIo(c, "CM_BAI_CLI")));
    escreveIo(imp, duasCelulasIo(s("ANO:") + txIo(o, "CM_ANO_VEC"), s("CPF\\CNPJ:") + txIo(c, "CM_CNPJ_CLI")));
    escreveIo(imp, duasCelulasIo(s("PLACA:") + txIo(o, "CM_PLC_VEC"),
                             telefonesIo(c, {s("CM_TEL1_CLI"), s("CM_TEL2_CLI"), s("CM_TC1_CLI"), s("CM_TCM_CLI")}, s(" / "))));
    escreveIo(imp, regraInternaIo());
    ImpOs::MatricialItens(imp, d);
    escreveIo(imp, regraInternaIo());
    const bool bDiaria = dDiaria.Positivo();
    const auto caixa = [&](const QString& esq, const QString& meio, const QString& rot, const QString& valor) {
        escreveIo(imp, ImpOs::MatricialTotal(esq, meio, rot, valor));
    };
    // The middle cell of the totals box is 15 wide, so label and padded value must add up to that:
    // "KM.:" is 4 plus 11, "ENTR:" 5 plus 10, "PRISMA:" 7 plus 8.
    caixa(bDiaria ? s("A DIARIA CUSTA RS ") + dinIo(dDiaria) + s(" CASO O") : QString(), s("KM.:") + Texto::AlinhaDireita(txIo(o, "CM_KM_OS"), 11),
          s("PECAS:"), dinIo(valIo(o, "CM_VAL_PCS")));
    caixa(bDiaria ? s("VEICULO JA TENHA SIDO LIBERADO") : QString(),
          s("ENTR:") + Texto::AlinhaDireita(dataTextoIo(o.value(s("CM_DAT_ENT"))), 10), s(" SERV:"), dinIo(valIo(o, "CM_VAL_SVS")));
    caixa(QString(), s("SAID:") + Texto::AlinhaDireita(dataTextoIo(o.value(s("CM_DAT_SAI"))), 10), s(" DESC:"), dinIo(descontoTotalIo(o)));
    caixa(s("A GARANTIA E DE ") + txIo(o, "CM_MES_GAR"), s("PRISMA:") + Texto::AlinhaDireita(txIo(o, "CM_PRI_OS"), 8), s("TOTAL:"),
          dinIo(valIo(o, "CM_VAL_TOT")));
    // Continues the warranty sentence of the row above in the left cell of the signature box.
    // Without a kilometre limit the cell is blank, so no lone "OU" is printed.
    ImpOs::MatricialAssinatura(imp, a, txIo(o, "CM_KM_GAR").isEmpty() ? QString() : s("OU ") + txIo(o, "CM_KM_GAR") + s(" RODADOS"));
    // A message row may exist with blank text; then neither the row nor its closing rule is
    // printed.
    if (d.bTemMensagem && !d.sMensagem.trimmed().isEmpty()) {
        escreveIo(imp, ImpOs::MatricialMensagem(d.sMensagem));
        escreveIo(imp, regraInternaIo());
        imp.PulaPagina();
    }
    imp.EndDoc();
}

} // namespace

// ---- Matricial: the pieces the budget's form shares ----------------------------------------------

void ImpOs::MatricialCabecalho(TPrintGNRDialog& imp, const QVariantMap& a)
{
    using namespace ImpOsTexto;
    // One long text is spread down the left cells in slices of 36, at offsets 0, 36, 72, 108 and
    // 144, so 180 characters fit and the rest is not printed. A text of 100 characters fills two
    // cells, puts 28 in the third and leaves the others empty, since mid past the end gives an
    // empty string.
    const QString esp = txIo(a, "CM_ESP_CIA");
    escreveIo(imp, tracoIo(76));
    // The street is cut to 29 so that the comma and the number still have room in the right cell.
    escreveIo(imp, duasCelulasIo(txIo(a, "CM_RAZ_SOC"), txIo(a, "CM_END").left(29) + s(",") + txIo(a, "CM_NUM_END"), 36));
    escreveIo(imp, duasCelulasIo(esp.mid(0, 36), txIo(a, "CM_BAI"), 36));
    escreveIo(imp, duasCelulasIo(esp.mid(36, 36), txIo(a, "CM_CID")));
    escreveIo(imp, duasCelulasIo(esp.mid(72, 36), txIo(a, "CM_UF") + s("-CEP:") + txIo(a, "CM_CEP")));
    escreveIo(imp, duasCelulasIo(esp.mid(108, 36), s("CNPJ:") + txIo(a, "CM_CNPJ")));
    escreveIo(imp, duasCelulasIo(esp.mid(144, 36), s("IE:") + txIo(a, "CM_IE")));
    escreveIo(imp, duasCelulasIo(txIo(a, "CM_TELS"), txIo(a, "CM_MAIL")));
    // Built column by column: bar at 1, 37 blanks in 2 to 38, bar at 39, the site from 40 to 74
    // and the closing bar at 76.
    escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(2, QString(37, QLatin1Char(' '))).poe(39, s("|")).poe(40, LIo(txIo(a, "CM_SITE"), 35)).poe(76, s("|")).texto());
    escreveIo(imp, regraInternaIo());
}

void ImpOs::MatricialItens(TPrintGNRDialog& imp, const TDadosTexto& d)
{
    using namespace ImpOsTexto;
    // The headings fix the columns that the item rows follow: quantity from 2, unit from 6,
    // description 9 to 56, unit price 58 to 65, total 67 to 74. "VAL. UNIT" has nine characters,
    // so it is cut to "VAL. UNI" to fit its eight columns.
    escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(2, s("QTD|")).poe(6, s("UN|")).poe(9, LIo(s("DESCRICAO"), 48)).poe(57, s("|"))
                     .poe(58, s("VAL. UNIT").left(8)).poe(66, s("|")).poe(67, LIo(s("TOTAL"), 8)).poe(76, s("|")).texto());
    escreveIo(imp, regraInternaIo());
    const auto item = [&](const QString& q, const QString& un, const QString& des, TCentavos unit, TCentavos tot) {
        // Both amounts go to direitas together, each as column, width and text. Their columns must
        // stay the same as those of the headings above.
        escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(2, LIo(q, 3)).poe(5, s(" ")).poe(6, LIo(un, 2)).poe(8, s(" ")).poe(9, LIo(des, 48))
                         .poe(57, s(" ")).direitas({{67, 8, dinIo(tot)}, {58, 8, dinIo(unit)}}).poe(75, s(" ")).poe(76, s("|")).texto());
    };
    // Parts come first, then services in the order of servicosLista. Both use the totals stored on
    // the line; nothing is multiplied here.
    for (const QVariantMap& p : d.produtos)
        item(qtdProdutoIo(nmIo(p, "CM_QTD_POS")), txIo(p, "CM_UNI_PEC"), txIo(p, "CM_DES_PEC"), valIo(p, "CM_VAL_UNI"), valIo(p, "CM_VAL_TOT"));
    for (const QVariantMap& sv : d.servicosLista)
        item(qtdServicoIo(nmIo(sv, "CM_QTD_SV")), s("SV"), txIo(sv, "CM_DES_SOS"), valIo(sv, "CM_VAL_SVS"), valIo(sv, "CM_VAL_TOT"));
    // The defects section, with its title and rules, appears only when the order has at least one;
    // each defect then takes one boxed row.
    if (!d.defeitos.isEmpty()) {
        escreveIo(imp, regraInternaIo());
        escreveIo(imp, TLinhaColIo().poe(1, LIo(s("| DEFEITOS REPORTADOS"), 75)).poe(76, s("|")).texto());
        escreveIo(imp, regraInternaIo());
        for (const QString& def : d.defeitos)
            escreveIo(imp, ImpOs::MatricialMensagem(def));
    }
}

QString ImpOs::MatricialTotal(const QString& esq, const QString& meio, const QString& rot, const QString& valor)
{
    using namespace ImpOsTexto;
    // Cells of a totals row: left text 2 to 41, middle 43 to 57, label 59 to 64, value 65 to 75,
    // with bars at 1, 42, 58 and 76. A longer label would need the value's start column moved too.
    return TLinhaColIo().poe(1, s("|")).poe(2, LIo(esq, 40)).poe(42, s("|")).poe(43, LIo(meio, 15)).poe(58, s("|"))
        .poe(59, LIo(rot, 6)).direita(65, 11, valor).poe(76, s("|")).texto();
}

void ImpOs::MatricialAssinatura(TPrintGNRDialog& imp, const QVariantMap& a, const QString& sEsquerda)
{
    using namespace ImpOsTexto;
    // The left cell takes the caller's text, for instance the warranty's kilometre limit, beside
    // the top rule of the signature area.
    escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(2, LIo(sEsquerda, 40)).poe(42, s("|")).poe(43, tracoIo(33)).poe(76, s("|")).texto());
    for (int i = 0; i < 3; ++i)
        escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(76, s("|")).texto());
    // Two signing lines of 15, at 43 and 59. The captions below start one column further in, at 44
    // and 60.
    escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(43, tracoIo(15)).poe(59, tracoIo(15)).poe(76, s("|")).texto());
    escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(44, LIo(s("ASS CLIENTE"), 15)).poe(60, LIo(txIo(a, "CM_FAN_TAS"), 15)).poe(76, s("|")).texto());
    escreveIo(imp, regraInternaIo());
}

QString ImpOs::MatricialMensagem(const QString& sTexto)
{
    using namespace ImpOsTexto;
    // One boxed row with the text in columns 2 to 74. Messages and defects share it so that their
    // right bars line up with the rest of the form.
    return TLinhaColIo().poe(1, s("|")).poe(2, LIo(sTexto, 73)).poe(75, s(" ")).poe(76, s("|")).texto();
}

namespace {

// ---- rolls ----------------------------------------------------------------------------------

struct TRoloIo {
    // True for the 80 mm roll, false for the wider one. Together with b2, the second model of the
    // roll, it gives the four roll layouts.
    bool b80 = false;
    bool b2 = false;
    // Characters per line, 48 or 58. Some rows of the wider roll ask for 59 themselves, so
    // changing this value alone does not resize the whole layout.
    int W() const { return b80 ? 48 : 58; }
    int col() const { return b80 ? 1 : 2; }
};

void linhaRoloIo(TPrintGNRDialog& imp, const TRoloIo& r, const QString& t)
{
    // The wider roll gets a one-space left margin here, so callers must not add it. Empty lines
    // stay empty, without a lone blank.
    escreveIo(imp, r.col() == 2 && !t.isEmpty() ? s(" ") + t : t);
}

} // namespace

void ImpOs::ItensRolo(TPrintGNRDialog& imp, bool b80, const TDadosTexto& d, const TServicosRolo& sv)
{
    using namespace ImpOsTexto;
    // Only the paper width matters for margin and columns here, so the model flag is fixed at
    // false.
    const TRoloIo r{b80, false};
    // Numbering runs on from parts to services: after three parts the first service is 004.
    int n = 0;
    // Captured by reference in item: parts are printed with "R$" after the total, and the caller's
    // choice takes over before the services.
    bool bRs = true;
    const auto item = [&](const QString& cod, const QString& des, const QString& qtd, QString un, double q, TCentavos unit) {
        ++n;
        // Padded to three digits: 7 gives "007", while from 100 on the number is written as it is.
        QString num = n < 100 ? QString::number(n).rightJustified(3, QLatin1Char('0')) : QString::number(n);
        QString c = cod.left(13);
        // Codes of up to 12 characters fill 14 columns. One of 13 stays 13 wide, so its
        // description starts one column earlier.
        if (c.size() <= 12)
            c = c.leftJustified(14);
        QString ds = des.left(r.b80 ? 29 : 35);
        if (ds.size() <= 28)
            ds = ds.leftJustified(30);
        QString l1 = num + s(" ") + c + s(" ") + ds;
        // On 80 mm a short description gives 3 + 1 + 14 + 1 + 30 = 49 characters, one more than
        // the line holds; the cut only drops padding. A full 29-character description gives
        // exactly 48.
        if (r.b80)
            l1 = l1.left(48);
        linhaRoloIo(imp, r, l1);
        QString qs = qtd.size() <= 6 ? qtd.leftJustified(8) : qtd;
        // An exact match: only the upper-case "PÇ" is turned into plain letters.
        if (un == s("PÇ"))
            un = s("PC");
        // The blank form is five characters wide, the same as a two-letter unit with its " X ", so
        // prices stay aligned when the unit is missing.
        const QString sUn = un.isEmpty() ? s("   X ") : un + s(" X ");
        QString us = dinRoloIo(unit);
        if (us.size() <= 7)
            us = us.leftJustified(9);
        // With short values the left part takes 10 + 8 + 5 + 9 + 1 = 33 columns, leaving 15 of the
        // 48 for the line total. Longer quantities or prices are not cut and take from that room.
        const QString esq = QString(10, QLatin1Char(' ')) + qs + sUn + us + s(" ");
        // The line total is worked out here as unit price times q, not read from CM_VAL_TOT.
        linhaRoloIo(imp, r, parIo(esq, dinRoloIo(unit.Vezes(q)) + (bRs ? s("R$") : QString()), r.b80 ? 48 : 59));
    };
    for (const QVariantMap& p : d.produtos)
        item(txIo(p, "CM_COD_PEC"), txIo(p, "CM_DES_PEC"), qtdProdutoIo(nmIo(p, "CM_QTD_POS")), txIo(p, "CM_UNI_PEC"), nmIo(p, "CM_QTD_POS"),
             valIo(p, "CM_VAL_UNI"));
    // From here on item follows the caller's setting; the part rows above are already written.
    bRs = sv.bRs;
    // bPorChave chooses between key order and the window's order, and sColCodigo names the column
    // that holds the code. The quantity is rounded to a whole number before multiplying: 2.4 at
    // 10,00 gives a line total of 20,00.
    for (const QVariantMap& l : sv.bPorChave ? d.servicos : d.servicosLista)
        item(txIo(l, sv.sColCodigo), txIo(l, "CM_DES_SOS"), qtdServicoIo(nmIo(l, "CM_QTD_SV")), s("SV"), double(qRound64(nmIo(l, "CM_QTD_SV"))),
             valIo(l, "CM_VAL_SVS"));
    const int W = r.W();
    linhaRoloIo(imp, r, tracoIo(W));
    const QVariantMap& o = d.os;
    // CM_VAL_TOT is already net, so the subtotal is rebuilt by adding the discounts back: a total
    // of 90,00 with 10,00 off prints 100,00, 10,00 and 90,00.
    linhaRoloIo(imp, r, parIo(s("SUBTOTAL(R$)"), dinRoloIo(valIo(o, "CM_VAL_TOT") + descontoTotalIo(o)), W));
    linhaRoloIo(imp, r, parIo(s("DESCONTOS(R$)"), dinRoloIo(descontoTotalIo(o)), W));
    linhaRoloIo(imp, r, parIo(s("TOTAL(R$)"), dinRoloIo(valIo(o, "CM_VAL_TOT")), W));
}

namespace {

// One body for the four rolls, branching on paper width and model. The pair b2 and not b80 marks
// the second model on the wider roll, which has the shortest header. iPulaLinhas is the paper feed
// before the cut.
void roloIo(TPrintGNRDialog& imp, const TRoloIo& r, const ImpOs::TDadosTexto& d, int iPulaLinhas)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    const int W = r.W();
    const auto Lw = [W](const QString& t) { return LIo(t, W); };
    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    linhaRoloIo(imp, r, tracoIo(r.b80 ? 48 : 59));
    if (r.b2 && !r.b80)
        escreveIo(imp, QString());
    linhaRoloIo(imp, r, txIo(a, "CM_FAN_TAS").left(W));
    // The street is cut to 29 except on the second wide roll, which passes it whole and relies on
    // Lw for the line width.
    linhaRoloIo(imp, r, Lw(s("END:") + (r.b2 && !r.b80 ? txIo(a, "CM_END") : txIo(a, "CM_END").left(29)) + s(",") + txIo(a, "CM_NUM_END")));
    linhaRoloIo(imp, r, Lw(s("CIDADE:") + txIo(a, "CM_CID") + s("  UF:") + txIo(a, "CM_UF")));
    linhaRoloIo(imp, r, Lw(s("TEL:") + txIo(a, "CM_TELS")));
    if (!(r.b2 && !r.b80))
        linhaRoloIo(imp, r, Lw(s("CNPJ:") + txIo(a, "CM_CNPJ") + s("  IE:") + txIo(a, "CM_IE")));
    linhaRoloIo(imp, r, tracoIo(W));
    const QString num = txIo(o, "CM_NUM_OS");
    const QString aviso = s("NAO E CUPOM FISCAL");
    // The 80 mm line carries only the number, and the non-fiscal notice waits for the foot. The
    // wider roll puts the notice beside the number as well, paired within 56 columns.
    if (r.b80)
        linhaRoloIo(imp, r, Lw(s("ORDEM DE SERVICO NR:") + num));
    else {
        const QString esq = (r.b2 ? s("OS NR:") : s("ORDEM DE SERVICO NR:")) + num;
        linhaRoloIo(imp, r, Lw(d.bNaoFiscal ? parIo(esq, aviso, 56) : esq));
    }
    const QString ent = dataTextoIo(o.value(s("CM_DAT_ENT"))), sai = dataTextoIo(o.value(s("CM_DAT_SAI")));
    // The first model prints dates only and drops the exit row while there is no exit date. The
    // second prints date and time on 80 mm and neither row on the wider roll.
    if (!r.b2) {
        linhaRoloIo(imp, r, Lw(s("ENTRADA:") + ent));
        if (!sai.isEmpty())
            linhaRoloIo(imp, r, Lw(s("  SAIDA:") + sai));
    } else if (r.b80) {
        linhaRoloIo(imp, r, Lw(s("ENTRADA:") + ent + s("-") + horaTextoIo(o.value(s("CM_HOR_ENT")))));
        linhaRoloIo(imp, r, Lw(s("SAIDA:") + sai + s("-") + horaTextoIo(o.value(s("CM_HOR_SAI")))));
    }
    // The dashes are counted around the seven letters of the title: 25 + 7 + 27 = 59 on the wider
    // roll and 20 + 7 + 21 = 48 on the first 80 mm one. A changed title needs new counts.
    if (!r.b80)
        linhaRoloIo(imp, r, tracoIo(25) + s("CLIENTE") + tracoIo(27));
    else
        linhaRoloIo(imp, r, tracoIo(20) + s("CLIENTE") + tracoIo(r.b2 ? 20 : 21));
    linhaRoloIo(imp, r, Lw(s("CLIENTE:") + txIo(c, "CM_RAZ_SOC")));
    if (!r.b2) {
        if (r.b80) {
            QString end = s("END:") + txIo(c, "CM_END_CLI");
            // Room for the number is reserved before the street is cut, so a long street cannot
            // push it off the line: ",Nr:123" takes 7, the street part keeps 41, and the two make
            // 48.
            if (!txIo(c, "CM_NUM_END").isEmpty()) {
                const QString nr = s(",Nr:") + txIo(c, "CM_NUM_END");
                end = end.left(48 - nr.size()).trimmed() + nr;
            }
            linhaRoloIo(imp, r, Lw(end));
        } else
            linhaRoloIo(imp, r, Lw(s("END:") + txIo(c, "CM_END_CLI") + s(" ") + txIo(c, "CM_NUM_END")));
        linhaRoloIo(imp, r, Lw(s("TEL:") + telefonesIo(c, {s("CM_TEL1_CLI"), s("CM_TC1_CLI"), s("CM_TCM_CLI")}, s("/"))));
        linhaRoloIo(imp, r, Lw(s("DATA EMISSAO:") + d.emissao.date().toString(s("dd/MM/yyyy"))));
    }
    if (!r.b80)
        linhaRoloIo(imp, r, tracoIo(24) + s("VEICULO") + tracoIo(28));
    else if (!r.b2)
        linhaRoloIo(imp, r, tracoIo(20) + s("VEICULO") + tracoIo(21));
    else
        linhaRoloIo(imp, r, Texto::Centraliza(s("-"), s("VEICULO"), 48));
    if (!r.b2) {
        linhaRoloIo(imp, r, parIo(s("MODELO:") + (r.b80 ? txIo(o, "CM_VEC").left(28) : txIo(o, "CM_VEC")), s(" PLACA:") + txIo(o, "CM_PLC_VEC"),
                              r.b80 ? 46 : 59));
        linhaRoloIo(imp, r, parIo((s("COR:") + txIo(o, "CM_COR_VEC")).left(27), s(" KM:") + txIo(o, "CM_KM_OS"), r.b80 ? 48 : 59));
    } else {
        const int n = r.b80 ? 46 : 59;
        linhaRoloIo(imp, r, parIo(s("MODELO:") + txIo(o, "CM_VEC"), s("COR:") + txIo(o, "CM_COR_VEC"), n));
        // Bold covers only the plate row; it has to be switched off again or the items would print
        // bold too.
        imp.setNegrito(true);
        linhaRoloIo(imp, r, parIo(s("PLACA:") + txIo(o, "CM_PLC_VEC"), s("PRISMA:") + txIo(o, "CM_PRI_OS"), n));
        imp.setNegrito(false);
    }
    if (r.b80)
        linhaRoloIo(imp, r, tracoIo(11) + s("ITENS DA ORDEM DE SERVICO") + tracoIo(12));
    else if (r.b2)
        linhaRoloIo(imp, r, tracoIo(23) + s("ITENS DA OS") + tracoIo(24));
    else
        linhaRoloIo(imp, r, tracoIo(16) + s("ITENS DA ORDEM DE SERVICO") + tracoIo(18));
    linhaRoloIo(imp, r, r.b80 ? s("ITEM CODIGO DESCRICAO   QTD. UN. VL_UNIT VL_ITEM")
                            : s("ITEM  CODIGO  DESCRICAO  QTD. UN. VL_UNIT(R$) VL_ITEM(R$)"));
    linhaRoloIo(imp, r, tracoIo(W));
    // The first roll reads the lines by key; the others as the order window lists them.
    ImpOs::TServicosRolo sv;
    sv.bPorChave = !r.b80 && !r.b2;
    // The second wide roll shows the code from CM_COD_SV, the other three the one from CM_COD_SVS.
    sv.sColCodigo = r.b2 && !r.b80 ? "CM_COD_SV" : "CM_COD_SVS";
    ImpOs::ItensRolo(imp, r.b80, d, sv);
    // Only the first model has a signature. These rows are placed by column from 10 and written
    // directly, without the roll's margin. The name is cut to 31 or 36 so that with "Ass:" it is
    // as long as the line above it, 35 or 40.
    if (!r.b2) {
        for (int i = 0; i < 3; ++i)
            escreveIo(imp, QString());
        escreveIo(imp, TLinhaColIo().poe(10, tracoIo(r.b80 ? 35 : 40)).texto());
        escreveIo(imp, TLinhaColIo().poe(10, s("Ass:") + txIo(c, "CM_RAZ_SOC").left(r.b80 ? 31 : 36)).texto());
        escreveIo(imp, QString());
    }
    if (d.bNaoFiscal) {
        if (!r.b80)
            linhaRoloIo(imp, r, tracoIo(18) + aviso + tracoIo(23));
        else if (!r.b2)
            linhaRoloIo(imp, r, tracoIo(15) + aviso + tracoIo(14));
        else
            linhaRoloIo(imp, r, Texto::Centraliza(s("-"), aviso, 48));
    }
    // The feed is one line more than asked: 0 gives one blank line, 3 gives four. A negative value
    // gives none.
    if (iPulaLinhas >= 0)
        for (int i = 0; i < iPulaLinhas + 1; ++i)
            escreveIo(imp, QString());
    // The cut follows the feed, so the last printed rows have moved on before the paper is cut,
    // and it must still belong to the open job.
    imp.Guilhotina();
    imp.EndDoc();
}

// ---- Matricial 2 ------------------------------------------------------------------------------


void matricial2Io(TPrintGNRDialog& imp, const ImpOs::TDadosTexto& d)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    // Two row writers, 136 columns for compressed print and 80 for normal. They only cut the text;
    // setCompress must already match the one used.
    const auto cond = [&](const QString& t) { escreveIo(imp, cortaIo(t, 136)); };
    const auto normal = [&](const QString& t) { escreveIo(imp, cortaIo(t, 80)); };
    const QString igual = Texto::AddCarater(s("="), 136);
    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    imp.setCompress(true);
    escreveIo(imp, QString());
    cond(igual);
    imp.setNegrito(true);
    imp.setCompress(false);
    escreveIo(imp, Texto::Centraliza(s(" "), txIo(a, "CM_FAN_TAS"), 137));
    imp.setNegrito(false);
    imp.setCompress(true);
    cond(QStringList{cortaIo(s("End:") + txIo(a, "CM_END").left(38) + s(", ") + txIo(a, "CM_NUM_END").left(6), 45),
                     ateIo(s("Bai:") + txIo(a, "CM_BAI").left(23), 23), ateIo(s("Cid:") + txIo(a, "CM_CID").left(20), 20),
                     ateIo(s("CEP:") + txIo(a, "CM_CEP").left(10), 14), ateIo(s("TEL:") + txIo(a, "CM_TELS").left(27), 31)}
             .join(QLatin1Char(' ')));
    cond(igual);
    // The three cells of 104, 15 and 15 with two blanks between them make exactly 136 columns.
    cond(QStringList{ateIo(s("Cliente:") + txIo(c, "CM_RAZ_SOC").left(96), 104), ateIo(s("F:") + txIo(c, "CM_TEL1_CLI").left(14), 15),
                     ateIo(s("Cel:") + txIo(c, "CM_TC1_CLI").left(14), 15)}
             .join(QLatin1Char(' ')));
    QString end = s("End:") + txIo(c, "CM_END_CLI").left(48);
    if (!txIo(c, "CM_NUM_END").isEmpty()) {
        const QString nr = s(",Nr:") + txIo(c, "CM_NUM_END");
        // With a number, street and number together are limited to 48: ",Nr:1234" takes 8 and
        // leaves 40 for the label and street. The number is therefore kept when the street is
        // long.
        end = end.left(48 - nr.size()).trimmed() + nr;
    }
    cond(QStringList{abaixoIo(end, 52), abaixoIo(s("Bai:") + txIo(c, "CM_BAI_CLI").left(27), 31),
                     abaixoIo(s("Cid:") + txIo(c, "CM_CID_CLI").left(28), 32), abaixoIo(txIo(c, "CM_UF_CLI").left(2), 2),
                     abaixoIo(s("CEP:") + txIo(c, "CM_CEP_CLI").left(10), 14)}
             .join(QLatin1Char(' ')));
    cond(QStringList{ateIo(s("CNPJ/CPF:") + txIo(c, "CM_CNPJ_CLI").left(30), 42), ateIo(s("INSC/RG:") + txIo(c, "CM_IE_CLI").left(30), 43),
                     ateIo(s("DATA ENTRADA:") + dataTextoIo(o.value(s("CM_DAT_ENT"))), 28),
                     ateIo(s("DATA SAIDA:") + dataTextoIo(o.value(s("CM_DAT_SAI"))), 24)}
             .join(QLatin1Char(' ')));
    cond(igual);
    imp.setCompress(false);
    imp.setNegrito(true);
    normal(ateIo(s("MODELO:") + txIo(o, "CM_VEC").left(24), 31) + s(" ") + ateIo(s("PLACA:") + txIo(o, "CM_PLC_VEC").left(10), 20) + s(" ")
           + ateIo(s(" ANO:") + txIo(o, "CM_ANO_VEC").left(15), 20) + ateIo(s("OS:") + txIo(o, "CM_NUM_OS").left(7), 9));
    imp.setNegrito(false);
    normal(QStringList{ateIo(s(" MARCA:") + txIo(o, "CM_FAB_VEC").left(24), 31), ateIo(s("   KM:") + txIo(o, "CM_KM_OS").left(14), 20),
                       ateIo(s("COMB:") + txIo(o, "CM_CMB_VEC").left(24), 29)}
               .join(QLatin1Char(' ')));
    normal(tracoIo(80));
    imp.setCompress(true);
    // Column widths are 6, 3, 101, 10 and 10 with gaps of 1, 1, 1 and 3, which add up to 136. The
    // item rows below repeat these widths, so both must change together.
    cond(ateIo(s("QTD"), 6) + s(" ") + ateIo(s("UN"), 3) + s(" ") + ateIo(s("DESCRICAO"), 101) + s(" ") + s("VL UNIT").rightJustified(10)
         + s("   ") + s("TOTAL").rightJustified(10));
    imp.setCompress(false);
    normal(tracoIo(80));
    imp.setCompress(true);
    // Item rows keep every digit of their values: they are padded to the width, never cut.
    const auto item = [&](const QString& q, const QString& un, const QString& des, TCentavos unit, TCentavos tot) {
        // Written with escreveIo and not cond, whose cut at 136 could take digits off the total.
        escreveIo(imp, ateIo(cortaIo(q, 6) + s(" ") + ateIo(un, 3) + s(" ") + cortaIo(des, 101) + s(" ") + ImpOs::DinheiroColuna(dinIo(unit), 10)
                             + s("   ") + ImpOs::DinheiroColuna(dinIo(tot), 10),
                         136));
    };
    for (const QVariantMap& p : d.produtos)
        item(qtdProdutoIo(nmIo(p, "CM_QTD_POS")), txIo(p, "CM_UNI_PEC").left(2), txIo(p, "CM_DES_PEC"), valIo(p, "CM_VAL_UNI"), valIo(p, "CM_VAL_TOT"));
    for (const QVariantMap& sv : d.servicosLista)
        item(qtdServicoIo(nmIo(sv, "CM_QTD_SV")), s("SV"), txIo(sv, "CM_DES_SOS"), valIo(sv, "CM_VAL_SVS"), valIo(sv, "CM_VAL_TOT"));
    imp.setCompress(false);
    normal(tracoIo(80));
    imp.setCompress(true);
    // The three totals start after 62 blanks and, like the item rows, avoid cond so that no amount
    // is cut.
    escreveIo(imp, ateIo(QString(62, QLatin1Char(' ')) + ateIo(s("TOTAL PECAS:") + dinIo(valIo(o, "CM_VAL_PCS")), 25) + s(" ")
                         + ateIo(s("TOTAL SERVICOS:") + dinIo(valIo(o, "CM_VAL_SVS")), 28) + s(" ")
                         + ateIo(s("DESCONTO:") + dinIo(descontoTotalIo(o)), 22),
                     136));
    imp.setCompress(false);
    imp.setNegrito(true);
    // DinheiroColuna serves here to right-align label and amount in 55 columns; with the 25
    // characters of the signature part the row is 80 wide, to suit normal print.
    escreveIo(imp, s("ASS:_ _ _ _ _ _ _ _ _ _ _") + ImpOs::DinheiroColuna(s("TOTAL:") + dinIo(valIo(o, "CM_VAL_TOT")), 55));
    imp.setCompress(true);
    imp.setNegrito(false);
    cond(igual);
    // The message takes a single row cut at 136 characters. Only the existence of the message row
    // is tested, so a blank text still prints an empty line and its rule.
    if (d.bTemMensagem) {
        escreveIo(imp, d.sMensagem.left(136));
        cond(igual);
    }
    imp.PulaPagina();
    imp.EndDoc();
}

// ---- Reduzida -------------------------------------------------------------------------------

void reduzidaIo(TPrintGNRDialog& imp, const ImpOs::TDadosTexto& d)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    // Parts and services are printed side by side, so the longer list sets the number of pages: 5
    // parts and 20 services need room for 20 rows.
    const int n = int(qMax(d.produtos.size(), d.servicos.size()));
    const int P = ImpOs::QtdaLinhas(n);
    // An order with neither parts nor services ends here, before any job is opened.
    if (P == 0)
        return;
    const auto trata = [](const QString& t, int w) { return cortaIo(t.trimmed(), w); };
    const auto semAcento = [](const QString& t) { return Texto::RemoveAcento(t); };
    // All pages go in one job: separate jobs to a file path would each replace the one before.
    imp.BeginDOC();
    // Kept outside the page loop, so each page goes on where the one before stopped. The two lists
    // advance on their own and may run out at different rows.
    int iProd = 0, iServ = 0;
    for (int p = 1; p <= P; ++p) {
        const bool bUltima = p == P;
        // Set again on each page because the item rows of the page before leave compression on.
        imp.Reset();
        imp.setCompress(false);
        imp.setNegrito(false);
        escreveIo(imp, tracoIo(80));
        const QString fan = semAcento(trata(txIo(a, "CM_FAN_TAS"), 40));
        // Centraliza returns the start column, not padded text: a name of 10 characters in 40
        // columns from 20 starts at 35.
        escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(ImpOs::Centraliza(fan, 40, 20), fan).poe(80, s("|")).texto());
        const QString raz = semAcento(trata(txIo(a, "CM_RAZ_SOC"), 40));
        escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(ImpOs::Centraliza(raz, 60, 10), raz).poe(80, s("|")).texto());
        const QString tel = semAcento(txIo(a, "CM_TELS") + s(" - ") + txIo(a, "CM_MAIL"));
        const int ct = ImpOs::Centraliza(tel, 74, 2);
        // The length is cut according to the start column so that the text cannot reach the bar at
        // 80: starting at 2 it keeps 76 characters.
        escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(ct, cortaIo(tel.trimmed(), 78 - ct)).poe(80, s("|")).texto());
        const QString os = semAcento(trata(s("O.S:") + txIo(o, "CM_NUM_OS") + s("   Placa:") + txIo(o, "CM_PLC_VEC") + s("   Frota:")
                                                + d.sFrota + s("   Km:") + txIo(o, "CM_KM_OS"),
                                            40));
        escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(ImpOs::Centraliza(os, 60, 10), os).poe(80, s("|")).texto());
        escreveIo(imp, TLinhaColIo().poe(1, s("|")).poe(2, semAcento(cortaIo(s("Nome: ") + txIo(o, "CM_NOM_CLI"), 65)))
                         .poe(67, (s("fl: ") + QString::number(p) + s("/") + QString::number(P)).rightJustified(9)).poe(80, s("|")).texto());
        imp.setCompress(true);
        escreveIo(imp, tracoIo(136));
        imp.setCompress(false);
        imp.setNegrito(true);
        imp.setCompress(true);
        escreveIo(imp, s("|") + ateIo(s("Pecas"), 66) + ateIo(s("|Mao de Obra"), 68) + s("|"));
        imp.setNegrito(false);
        // Widths add up to 136 with the bars: 67 for the parts half and 69 for the services half,
        // the same split as in the rows below.
        escreveIo(imp, s("|") + ateIo(s("Qtd."), 4) + ateIo(s("Descricao"), 42) + ateIo(s("Val. Unit"), 10) + ateIo(s("Val. Tot."), 10) + s("|")
                         + ateIo(s("Qtd."), 5) + ateIo(s("Descricao"), 42) + ateIo(s("Val. Unit"), 10) + ateIo(s("Val. Tot."), 10) + s("|"));
        // The last page gives up rows for the totals block. These two numbers must agree with
        // QtdaLinhas; if the page count came out too low, the last lines would not be printed.
        const int linhas = bUltima ? 17 : 22;
        // The page always gets its full number of rows. A list that has run out leaves its half
        // blank, which keeps the bars and the totals in place.
        for (int i = 0; i < linhas; ++i) {
            QString l;
            if (iProd < d.produtos.size()) {
                const QVariantMap& pr = d.produtos[iProd++];
                // The left half is 67 columns, 1 + 4 + 42 + 10 + 10, the same as the blank half.
                // The amounts are padded but never cut, so a very large one widens the row.
                l = s("|") + trata(qtdProdutoIo(nmIo(pr, "CM_QTD_POS")), 4) + trata(txIo(pr, "CM_DES_PEC"), 42)
                    + ImpOs::DinheiroColuna(dinIo(valIo(pr, "CM_VAL_UNI")), 10) + ImpOs::DinheiroColuna(dinIo(valIo(pr, "CM_VAL_TOT")), 10);
            } else
                l = s("|") + QString(66, QLatin1Char(' '));
            if (iServ < d.servicos.size()) {
                const QVariantMap& sv = d.servicos[iServ++];
                // The right half is 69 columns including its closing bar, again equal to its blank
                // form.
                l += s(" |") + trata(qtdServicoIo(nmIo(sv, "CM_QTD_SV")), 4) + trata(txIo(sv, "CM_DES_SOS"), 42)
                     + ImpOs::DinheiroColuna(dinIo(valIo(sv, "CM_VAL_SVS")), 10) + ImpOs::DinheiroColuna(dinIo(valIo(sv, "CM_VAL_TOT")), 10) + s("|");
            } else
                l += s("|") + QString(67, QLatin1Char(' ')) + s("|");
            escreveIo(imp, l);
        }
        if (!bUltima) {
            escreveIo(imp, QString());
            escreveIo(imp, QString());
        } else {
            escreveIo(imp, s("|") + Texto::AddCarater(s("_"), 134) + s("|"));
            // The underscore rule above is still in compressed print at 136 columns. From here the
            // rows are 80 wide, so compression has to go off first.
            imp.setCompress(false);
            escreveIo(imp, s("|") + ateIo(s("Total em Pecas : R$"), 20) + ateIo(dinIo(valIo(o, "CM_VAL_PCS")), 18) + s("|")
                             + ateIo(s("Total M. Obra: R$"), 18) + ateIo(dinIo(valIo(o, "CM_VAL_SVS")), 21) + s("|"));
            escreveIo(imp, s("|") + ateIo(s("Total O.S.:      R$"), 20) + ateIo(dinIo(valIo(o, "CM_VAL_TOT")), 20) + QString(38, QLatin1Char(' ')) + s("|"));
            escreveIo(imp, s("|") + ateIo(s("Forma de Pagamento:"), 20) + Texto::AddCarater(s("_"), 19) + s("Ass. Cliente:")
                             + Texto::AddCarater(s("_"), 16) + QString(10, QLatin1Char(' ')) + s("|"));
            escreveIo(imp, tracoIo(80));
        }
        // Ends each page, the last one included, while the job stays open until after the loop.
        imp.PulaPagina();
    }
    imp.EndDoc();
}

} // namespace

// ---- declaration ------------------------------------------------------------------------------

QString ImpOs::NormalizaDeclaracao(const QString& sTexto)
{
    QString t = sTexto;
    // Replacing each placeholder by itself without regard to case turns "[nome]" or "[Nome]" into
    // "[NOME]", the only form PreencheDeclaracao recognises. Other text is left alone.
    for (const char* v : kVariaveisImpOs)
        t.replace(QString::fromLatin1(v), QString::fromLatin1(v), Qt::CaseInsensitive);
    return t;
}

QString ImpOs::InsereVariavel(const QString& sTexto, int iPosicao, const QString& sVariavel)
{
    // A position outside the text is brought to its nearest end: -5 inserts at the start, and 9 in
    // a text of 4 characters appends.
    const int n = qBound(0, iPosicao, int(sTexto.size()));
    return sTexto.left(n) + sVariavel + sTexto.mid(n);
}

QString ImpOs::PreencheDeclaracao(const QString& sTexto, const QString& sNome, const QString& sCpf, const QString& sNumero,
                                  const QDateTime& agora)
{
    QString t = sTexto;
    // "[DATA/HORA]" first: it is not "[DATA]", but the order keeps the two apart plainly.
    t.replace(s("[DATA/HORA]"), agora.toString(s("dd/MM/yyyy hh:mm")), Qt::CaseSensitive);
    // Case-sensitive, so a text that did not pass through NormalizaDeclaracao keeps a "[nome]"
    // unfilled. An empty value removes the placeholder.
    t.replace(s("[NOME]"), sNome, Qt::CaseSensitive);
    t.replace(s("[CPF]"), sCpf, Qt::CaseSensitive);
    t.replace(s("[DATA]"), agora.toString(s("dd/MM/yyyy")), Qt::CaseSensitive);
    t.replace(s("[NUMERO]"), sNumero, Qt::CaseSensitive);
    return t;
}

QString ImpOs::DeclaracaoDoDocumento(TDMPrincipal& principal, int iCodOs, const QString& sTipo)
{
    // sTipo picks the text; the budget's report passes "OC".
    const QString sTexto =
        Sql::Primeiro(principal.DBAUTO(), s("SELECT CM_TEXTO FROM TAB_CAD_DECLARACAO WHERE CM_TIP_DECLARACAO = ?"), {sTipo}).toString();
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT CM_NOM_DECLARACAO, CM_CPF_DECLARACAO, CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs});
    // If the order is not found the declaration is still returned, with name, document and number
    // blank and the dates filled from the server's clock.
    if (!q.next())
        return PreencheDeclaracao(sTexto, QString(), QString(), QString(), principal.DataHoraServidor());
    return PreencheDeclaracao(sTexto, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                              principal.DataHoraServidor());
}

// ---- text layouts -----------------------------------------------------------------------------

int ImpOs::Centraliza(const QString& sTexto, int iLargura, int iInicio)
{
    // Half the free space is added to the start column, rounded down: 5 free columns move the text
    // by 2. Text as wide as the area or wider gives a negative or small difference and begins at
    // iInicio.
    const int dif = iLargura - int(sTexto.trimmed().size());
    return dif >= 2 ? iInicio + dif / 2 : iInicio;
}

int ImpOs::QtdaLinhas(int n)
{
    // The result is a number of pages: the last holds 17 rows and the earlier ones 22, as in
    // reduzidaIo. Adding 21 before dividing rounds up: 17 rows give 1 page, 18 and 39 give 2, 40
    // gives 3.
    if (n <= 0)
        return 0;
    if (n <= 17)
        return 1;
    return 1 + (n - 17 + 21) / 22;
}

QString ImpOs::DinheiroColuna(const QString& sValor, int iLargura)
{
    // "12,50" in 10 columns gets five blanks in front. A value that is too long is returned whole,
    // since a shifted row is better than an amount with missing digits.
    return sValor.size() >= iLargura ? sValor : sValor.rightJustified(iLargura);
}

ImpOs::TDadosTexto ImpOs::Carrega(TDMPrincipal& principal, int iCodOs)
{
    // The order row must be read before the customer, message and vehicle queries, which take
    // their keys from it. A NULL key becomes 0 through toInt.
    TDadosTexto d;
    const QSqlDatabase db = principal.DBAUTO();
    const auto um = [&db](const QString& sql, const QVariantList& v) { return Sql::PrimeiraLinha(db, sql, v); };
    const auto todos = [&db](const QString& sql, const QVariantList& v) { return Sql::Linhas(db, sql, v); };
    d.aut = um(s("SELECT FIRST 1 * FROM TAB_CAD_AUT"), {});
    d.os = um(s("SELECT * FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs});
    d.cli = um(s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {d.os.value(s("CM_COD_CLI")).toInt()});
    d.produtos = todos(s("SELECT * FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"), {iCodOs});
    d.servicos = todos(s("SELECT * FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"), {iCodOs});
    // servicos keeps the key order for the layouts that need it; the copy is the one that gets
    // rearranged.
    d.servicosLista = d.servicos;
    // Moves the lines marked "S" in CM_TER_CRO to the end while both groups keep their key order:
    // 1, 2 (S), 3 becomes 1, 3, 2. An ordinary partition would not promise that order.
    std::stable_partition(d.servicosLista.begin(), d.servicosLista.end(),
                          [](const QVariantMap& l) { return l.value(s("CM_TER_CRO")).toString().trimmed() != s("S"); });
    for (const QVariantMap& m : todos(s("SELECT CM_OBS_OS FROM TAB_CAD_DEF WHERE CM_COD_OS = ? ORDER BY CM_COD_DEF"), {iCodOs}))
        d.defeitos << m.value(s("CM_OBS_OS")).toString().trimmed();
    const int iMsg = d.os.value(s("CM_COD_MSG")).toInt();
    if (iMsg > 0) {
        QSqlQuery q = Sql::Consulta(db, s("SELECT CM_MSG FROM TAB_CAD_MSG WHERE CM_COD_MSG = ?"), {iMsg});
        // bTemMensagem means that the row exists, not that it has text; layouts that mind a blank
        // message have to test sMensagem too.
        if (q.next()) {
            d.bTemMensagem = true;
            d.sMensagem = q.value(0).toString();
        }
    }
    QSqlQuery v = Sql::Consulta(db, s("SELECT CM_FRO_TA FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {d.os.value(s("CM_CTR_VEC")).toInt()});
    // Without a matching row the fleet is eight blanks, which holds its place in the Reduzida's
    // title row. A row with an empty value gives an empty string instead.
    d.sFrota = v.next() ? v.value(0).toString().trimmed() : QString(8, QLatin1Char(' '));
    d.bNaoFiscal = principal.ImprimeNaoFiscal();
    // The server's clock, as in the declaration, so the issue date does not depend on the
    // workstation.
    d.emissao = principal.DataHoraServidor();
    return d;
}

void ImpOs::Imprime(TPrintGNRDialog& imp, TLayoutTexto layout, const TDadosTexto& d, TCentavos dDiaria, int iPulaLinhas)
{
    // dDiaria reaches only Matricial and iPulaLinhas only the rolls; other layouts ignore them. A
    // layout added to the enum prints nothing until it has its own case here.
    switch (layout) {
    case TLayoutTexto::Matricial:
        matricialIo(imp, d, dDiaria);
        return;
    case TLayoutTexto::Matricial2:
        matricial2Io(imp, d);
        return;
    case TLayoutTexto::Reduzida:
        reduzidaIo(imp, d);
        return;
    case TLayoutTexto::Bobina89:
        roloIo(imp, TRoloIo{false, false}, d, iPulaLinhas);
        return;
    case TLayoutTexto::Bobina80:
        roloIo(imp, TRoloIo{true, false}, d, iPulaLinhas);
        return;
    case TLayoutTexto::Bobina2_89:
        roloIo(imp, TRoloIo{false, true}, d, iPulaLinhas);
        return;
    case TLayoutTexto::Bobina2_80:
        roloIo(imp, TRoloIo{true, true}, d, iPulaLinhas);
        return;
    }
}

bool ImpOs::ImprimeNaPorta(TDMPrincipal& principal, int iCodOs, TLayoutTexto layout, const QString& sPorta, TCentavos dDiaria,
                           int iPulaLinhas)
{
    TPrintGNRDialog imp;
    // The port must be set before Imprime, because the layouts open the job themselves.
    imp.PortaPar = sPorta;
    try {
        // Carrega runs as an argument, so all the data is read before the layout opens the job.
        Imprime(imp, layout, Carrega(principal, iCodOs), dDiaria, iPulaLinhas);
    } catch (const TErroImpressora& erro) {
        // Only printer errors are caught and shown here; any other exception goes on to the
        // caller. False therefore means that the user has already been told.
        principal.Mensagens().Erro(erro.Texto());
        return false;
    }
    return true;
}
