/*
 * Turns a loaded budget into printed text by two routes. Imprime picks a dot-matrix or roll layout
 * and writes it line by line between BeginDOC and EndDoc, and ImprimeNaPorta adds the loading and
 * the telling of printer errors. The thermal receipt is instead built whole by blocosOrc as a list
 * of strings, whose line endings depend on the printer, and then handed to that printer's driver.
 * Both routes read the same heading, order and customer maps and the same item lists. Bold and
 * condensed stay as last set, so the order of those calls matters.
 */
#include "orders/ImpOrc.h"
#include "orders/ImpOsTexto.h"
#include "orders/ImpOrcAvulso.h"

#include "devices/ComunicaDaruma.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

namespace {

// Fitted to n columns: padded, and when longer only its trailing blanks go, so that a value
// wider than its field keeps every digit.
QString ajustaOrc(const QString& t, int n)
{
    // With n = 4, "ABC" gains one blank and "ABC" with three blanks loses two, but "ABCDE" comes
    // back with all five characters. Callers must accept a line longer than n.
    QString r = t.size() < n ? t.leftJustified(n) : t;
    while (r.size() > n && r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    return r;
}

// The customer's address (its street cut to iRua characters first, when given) with its number
// kept whole within n characters.
QString enderecoOrc(const QVariantMap& c, const QString& sRotulo, int n, int iRua = -1)
{
    using namespace ImpOsTexto;
    // A negative iRua means the street is not cut beforehand. The label is added after that cut,
    // so a 48-character street under "End:" gives 52 characters.
    QString end = sRotulo + (iRua < 0 ? txIo(c, "CM_END_CLI") : txIo(c, "CM_END_CLI").left(iRua));
    if (!txIo(c, "CM_NUM_END").isEmpty()) {
        const QString nr = s(",Nr:") + txIo(c, "CM_NUM_END");
        // The street gives way to the number: with n = 48 and number 120, ",Nr:120" takes 7
        // characters and the label and street keep at most 41. Without a number this cut is not
        // made, so the text can be longer than n.
        end = end.left(n - int(nr.trimmed().size())).trimmed() + nr;
    }
    return end;
}

// ---- Matricial --------------------------------------------------------------------------------

void matricialOrc(TPrintGNRDialog& imp, const ImpOs::TDadosTexto& d, bool bAvulso)
{
    using namespace ImpOsTexto;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    // The heading, item, total and signature lines come from ImpOs, so a change to those helpers
    // also changes this form.
    ImpOs::MatricialCabecalho(imp, d.aut);
    imp.EscreveLinha(duasCelulasIo((bAvulso ? s("ORC. AVULSO NR:") : s("ORCAMENTO NR:")) + txIo(o, "CM_NUM_OS"), s("CLIENTE:") + txIo(o, "CM_NOM_CLI")));
    // The one line whose middle bar stands a column further right.
    imp.EscreveLinha(TLinhaColIo().poe(1, s("|")).poe(2, LIo(s("VEICULO:") + txIo(o, "CM_VEC"), 36)).poe(38, s("  |"))
                         .poe(41, LIo(s("END:") + txIo(c, "CM_END_CLI") + s(" ") + txIo(c, "CM_NUM_END"), 34)).poe(75, s(" |")).texto());
    imp.EscreveLinha(duasCelulasIo(s("COR:") + txIo(o, "CM_COR_VEC"), s("BAIRRO:") + txIo(c, "CM_BAI_CLI")));
    imp.EscreveLinha(duasCelulasIo(s("ANO:") + txIo(o, "CM_ANO_VEC"), s("CPF\\CNPJ:") + txIo(c, "CM_CNPJ_CLI")));
    imp.EscreveLinha(duasCelulasIo(s("PLACA:") + txIo(o, "CM_PLC_VEC"),
                                   telefonesIo(c, {s("CM_TEL1_CLI"), s("CM_TEL2_CLI"), s("CM_TC1_CLI"), s("CM_TCM_CLI")}, s(" / "))));
    imp.EscreveLinha(regraInternaIo());
    ImpOs::MatricialItens(imp, d);
    imp.EscreveLinha(regraInternaIo());
    // The left-hand texts of the KM, entry and prisma lines are each built to 15 characters (4 +
    // 11, 5 + 10, 7 + 8), and the four amount labels are all 6 long, leading blank included. Keep
    // both sums when changing a label, or the figures stop lining up.
    imp.EscreveLinha(ImpOs::MatricialTotal(QString(), s("KM.:") + Texto::AlinhaDireita(txIo(o, "CM_KM_OS"), 11), s("PECAS:"),
                                           dinIo(valIo(o, "CM_VAL_PCS"))));
    imp.EscreveLinha(ImpOs::MatricialTotal(QString(), s("ENTR:") + Texto::AlinhaDireita(dataTextoIo(o.value(s("CM_DAT_ENT"))), 10),
                                           s(" SERV:"), dinIo(valIo(o, "CM_VAL_SVS"))));
    imp.EscreveLinha(ImpOs::MatricialTotal(QString(), QString(), s(" DESC:"), dinIo(descontoTotalIo(o))));
    imp.EscreveLinha(ImpOs::MatricialTotal(QString(), s("PRISMA:") + Texto::AlinhaDireita(txIo(o, "CM_PRI_OS"), 8), s("TOTAL:"),
                                           dinIo(valIo(o, "CM_VAL_TOT"))));
    ImpOs::MatricialAssinatura(imp, d.aut, QString());
    // A message that is switched on but blank prints no line here, unlike in matricial2Orc, which
    // tests only the switch.
    if (d.bTemMensagem && !d.sMensagem.trimmed().isEmpty())
        imp.EscreveLinha(ImpOs::MatricialMensagem(d.sMensagem));
    imp.EscreveLinha(regraInternaIo());
    imp.PulaPagina();
    imp.EndDoc();
}

// ---- Matricial 2 ------------------------------------------------------------------------------

// Spaces added one at a time, in front first, until the text has n characters.
QString centroOrc(const QString& t, int n)
{
    const QString c = t.left(n);
    // The text was cut to n first, so falta is never negative. A 7-character name in 80 columns
    // leaves 73 blanks, 37 in front and 36 behind.
    const int falta = n - int(c.size());
    return QString((falta + 1) / 2, QLatin1Char(' ')) + c + QString(falta / 2, QLatin1Char(' '));
}

// Mixes two pitches on one page: condensed lines of 137 columns for the wide data and normal lines
// of 80 for the rest. Each helper only fits the text to its width and does not change the pitch,
// so setCompress must be called before a run of cond or normal lines.
void matricial2Orc(TPrintGNRDialog& imp, const ImpOs::TDadosTexto& d, bool bAvulso)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    const auto cond = [&](const QString& t) { imp.EscreveLinha(LIo(t, 137)); };
    const auto normal = [&](const QString& t) { imp.EscreveLinha(LIo(t, 80)); };
    const QString igual = Texto::AddCarater(s("="), 137);
    const QString traco = tracoIo(80);
    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    imp.setCompress(false);
    imp.EscreveLinha(QString());
    normal(centroOrc(txIo(a, "CM_FAN_TAS"), 80));
    imp.setCompress(true);
    imp.EscreveLinha(QString());
    // The five fields take 45, 23, 20, 14 and 31 columns, which with the four joining blanks make
    // the 137 of the condensed line. Widening one means narrowing another.
    cond(QStringList{LIo(txIo(a, "CM_END").left(38) + s(",") + txIo(a, "CM_NUM_END").left(6), 45), ateIo(txIo(a, "CM_BAI").left(23), 23),
                     ateIo(txIo(a, "CM_CID").left(20), 20), ateIo(s("CEP:") + txIo(a, "CM_CEP").left(10), 14),
                     ateIo(s("TEL:") + txIo(a, "CM_TELS").left(27), 31)}
             .join(QLatin1Char(' ')));
    cond(igual);
    cond(ateIo(s("Cliente:") + txIo(c, "CM_RAZ_SOC").left(96), 104) + ateIo(s("F:") + txIo(c, "CM_TEL1_CLI").left(14), 15) + s(" ") +
         ateIo(s("Cel:") + txIo(c, "CM_TC1_CLI").left(14), 15));
    // The street is cut to 48 before "End:" is added, filling the 52-column field when there is no
    // number. With a number, the whole address is held to 48.
    cond(QStringList{abaixoIo(enderecoOrc(c, s("End:"), 48, 48), 52), abaixoIo(s("Bai:") + txIo(c, "CM_BAI_CLI").left(27), 31),
                     abaixoIo(s("Cid:") + txIo(c, "CM_CID_CLI").left(28), 32), abaixoIo(txIo(c, "CM_UF_CLI").left(2), 2),
                     abaixoIo(s("CEP:") + txIo(c, "CM_CEP_CLI").left(10), 14)}
             .join(QLatin1Char(' ')));
    cond(ateIo(s("CNPJ/CPF:") + txIo(c, "CM_CNPJ_CLI").left(30), 42) + s(" ") + ateIo(s("INSC/RG:") + txIo(c, "CM_IE_CLI").left(30), 43) +
         s(" ") + ateIo(s("DATA ENTRADA:") + dataTextoIo(o.value(s("CM_DAT_ENT"))), 28) + s(" "));
    cond(igual);
    imp.setCompress(false);
    // The vehicle and, in bold on the same printed line, the budget's number.
    imp.AddString(LIo(ateIo(s("MODELO:") + txIo(o, "CM_VEC").left(24), 31) + s(" ") + ateIo(s("PLACA:") + txIo(o, "CM_PLC_VEC").left(10), 20) +
                          s(" ") + ateIo(s(" ANO:") + txIo(o, "CM_ANO_VEC").left(15), 20),
                      71),
                  1);
    // The vehicle text is written before bold goes on, and EscreveLinha then ends the line after
    // the number. Swapping these calls would change what is bold.
    imp.WriteStr();
    imp.setNegrito(true);
    imp.EscreveLinha((bAvulso ? s("ORÇ AVULSO:") : s("ORÇAMENTO:")) + txIo(o, "CM_NUM_OS").left(7));
    imp.setNegrito(false);
    normal(ateIo(s(" MARCA:") + txIo(o, "CM_FAB_VEC").left(24), 31) + s(" ") + ateIo(s("   KM:") + txIo(o, "CM_KM_OS").left(14), 20) + s(" ") +
           ateIo(s("COMB:") + txIo(o, "CM_CMB_VEC").left(24), 29));
    normal(traco);
    imp.setCompress(true);
    cond(ateIo(s("QTD"), 6) + s(" ") + ateIo(s("UN"), 3) + s(" ") + ateIo(s("DESCRICAO"), 101) + s(" ") + s("VL UNIT").rightJustified(10) +
         s("   ") + s("TOTAL").rightJustified(10));
    imp.setCompress(false);
    normal(traco);
    imp.setCompress(true);
    // One row serves products and services, on the same columns as the titles above: 6, 3, 101, 10
    // and 10 with their gaps. It goes through ajustaOrc and not cond, so an amount wider than its
    // 10 columns lengthens the row and keeps its digits.
    const auto item = [&](const QString& q, const QString& un, const QString& des, TCentavos unit, TCentavos tot) {
        imp.EscreveLinha(ajustaOrc(cortaIo(q, 6) + s(" ") + ateIo(un.left(2), 3) + s(" ") + cortaIo(des, 101) + s(" ") +
                                       ImpOs::DinheiroColuna(dinIo(unit), 10) + s("   ") + ImpOs::DinheiroColuna(dinIo(tot), 10),
                                   137));
    };
    for (const QVariantMap& p : d.produtos)
        item(qtdProdutoIo(nmIo(p, "CM_QTD_POS")), txIo(p, "CM_UNI_PEC"), txIo(p, "CM_DES_PEC"), valIo(p, "CM_VAL_UNI"), valIo(p, "CM_VAL_TOT"));
    // Services have no unit of their own in this row, so "SV" is printed in its place.
    for (const QVariantMap& sv : d.servicosLista)
        item(qtdServicoIo(nmIo(sv, "CM_QTD_SV")), s("SV"), txIo(sv, "CM_DES_SOS"), valIo(sv, "CM_VAL_SVS"), valIo(sv, "CM_VAL_TOT"));
    imp.setCompress(false);
    normal(traco);
    imp.setCompress(true);
    // The nominal widths, 62 + 25 + 1 + 28 + 1 + 22, come to 139, two over the line. ajustaOrc
    // drops trailing blanks to get back to 137 and leaves the discount's digits alone.
    imp.EscreveLinha(ajustaOrc(QString(62, QLatin1Char(' ')) + ateIo(s("TOTAL PECAS:") + dinIo(valIo(o, "CM_VAL_PCS")), 25) + s(" ") +
                                   ateIo(s("TOTAL SERVICOS:") + dinIo(valIo(o, "CM_VAL_SVS")), 28) + s(" ") +
                                   ateIo(s("DESCONTO:") + dinIo(descontoTotalIo(o)), 22),
                               137));
    imp.setCompress(false);
    imp.setNegrito(true);
    // Normal pitch again: the signature text is 25 characters and the total's column 55, together
    // 80.
    imp.EscreveLinha(s("ASS:_ _ _ _ _ _ _ _ _ _ _") + ImpOs::DinheiroColuna(s("TOTAL:") + dinIo(valIo(o, "CM_VAL_TOT")), 55));
    imp.setCompress(true);
    imp.setNegrito(false);
    cond(igual);
    if (d.bTemMensagem) {
        imp.setCompress(true);
        imp.setNegrito(false);
        imp.EscreveLinha(d.sMensagem.left(137));
        imp.setCompress(true);
        imp.setNegrito(false);
        cond(igual);
    }
    imp.PulaPagina();
    imp.EndDoc();
}

// ---- rolls ------------------------------------------------------------------------------------

void roloOrc(TPrintGNRDialog& imp, bool b80, bool b2, const ImpOs::TDadosTexto& d, int iPulaLinhas)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    // The 80 mm roll has 48 columns from column 1; the 89 mm one has 58 from column 2. Some rules
    // and paired lines of the wider roll run to 59, so W is not the width of every line.
    const int W = b80 ? 48 : 58;
    const int col = b80 ? 1 : 2;
    // linha writes the text as it is, while Lw fits it to W first. Use Lw for free text such as
    // names and addresses.
    const auto linha = [&](const QString& t) { imp.EscreveLinha(t, col); };
    const auto Lw = [&](const QString& t) { linha(LIo(t, W)); };
    // The dash counts suit a word of 7 letters: 20 + 7 + 21 = 48 on the narrow roll, and 25 + 7 +
    // 27 or 24 + 7 + 28 = 59 on the wide one. The two counts passed in are used only for the wide
    // roll.
    const auto cabeca = [&](const char* palavra, int antes89, int depois89) {
        linha(b80 ? tracoIo(20) + s(palavra) + tracoIo(21) : tracoIo(antes89) + s(palavra) + tracoIo(depois89));
    };
    const QString aviso = s("NAO E CUPOM FISCAL");
    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    linha(tracoIo(b80 ? 48 : 59));
    if (b2)
        imp.EscreveLinha(QString());
    linha(txIo(a, "CM_FAN_TAS").left(W));
    Lw(s("END:") + txIo(a, "CM_END") + s(",") + txIo(a, "CM_NUM_END"));
    Lw(s("CIDADE:") + txIo(a, "CM_CID") + s("  UF:") + txIo(a, "CM_UF"));
    Lw(s("TEL:") + txIo(a, "CM_TELS"));
    if (!b2)
        Lw(s("CNPJ:") + txIo(a, "CM_CNPJ") + s("  IE:") + txIo(a, "CM_IE"));
    linha(tracoIo(W));
    const QString num = s("ORCAMENTO NR:") + txIo(o, "CM_NUM_OS");
    // On the wide roll the notice shares the number's line and is printed again near the end; the
    // narrow roll has it only at the end.
    Lw(!b80 && d.bNaoFiscal ? parIo(num, aviso, 56) : num);
    cabeca("CLIENTE", 25, 27);
    Lw(s("CLIENTE:") + txIo(c, "CM_RAZ_SOC"));
    if (!b2) {
        Lw(enderecoOrc(c, s("END:"), W));
        Lw(s("TEL:") + telefonesIo(c, {s("CM_TEL1_CLI"), s("CM_TC1_CLI"), s("CM_TCM_CLI")}, s("/")));
        linha(s("DATA EMISSAO:") + d.emissao.date().toString(s("dd/MM/yyyy")));
    }
    cabeca("VEICULO", 24, 28);
    const int n = b80 ? 48 : 59;
    if (!b2) {
        const QString modelo = s("MODELO:") + txIo(o, "CM_VEC"), cor = s("COR:") + txIo(o, "CM_COR_VEC");
        // On the narrow roll the model, label included, is cut to 32 of the 48 columns, leaving 16
        // for the plate and its label. The colour below is cut to 27 to leave 21 for the mileage.
        linha(parIo(b80 ? modelo.left(32) : modelo, s(" PLACA:") + txIo(o, "CM_PLC_VEC"), n));
        linha(parIo(b80 ? cor.left(27) : cor, s(" KM:") + txIo(o, "CM_KM_OS"), n));
    } else {
        linha(parIo(s("MODELO:") + txIo(o, "CM_VEC"), s("COR:") + txIo(o, "CM_COR_VEC"), n));
        imp.setNegrito(true);
        linha(parIo(s("PLACA:") + txIo(o, "CM_PLC_VEC"), s("PRISMA:") + txIo(o, "CM_PRI_OS"), n));
        imp.setNegrito(false);
    }
    if (b80) {
        linha(tracoIo(15) + s("ITENS DO ORCAMENTO") + tracoIo(15));
        linha(s("ITEM CODIGO DESCRICAO   QTD. UN. VL_UNIT VL_ITEM"));
    } else {
        linha(tracoIo(16) + s("ITENS DO ORCAMENTO       ") + tracoIo(18));
        linha(s("ITEM  CODIGO  DESCRICAO  QTD. UN. VL_UNIT(R$) VL_ITEM(R$)"));
    }
    linha(tracoIo(W));
    ImpOs::TServicosRolo sv;
    sv.sColCodigo = "CM_COD_SV";
    sv.bRs = b80 || b2; // the first roll prints the services' values without "R$"
    ImpOs::ItensRolo(imp, b80, d, sv);
    // Only the first form of the roll has a place to sign; the second goes from the items straight
    // to the notice and the feed.
    if (!b2) {
        for (int i = 0; i < 3; ++i)
            imp.EscreveLinha(QString());
        imp.EscreveLinha(tracoIo(b80 ? 35 : 40), 10);
        imp.EscreveLinha(s("Ass:") + txIo(c, "CM_RAZ_SOC").left(b80 ? 31 : 36), 10);
        imp.EscreveLinha(QString());
    }
    if (d.bNaoFiscal)
        linha(b80 ? tracoIo(15) + aviso + tracoIo(15) : tracoIo(18) + aviso + tracoIo(23));
    // The default of 3 feeds 4 lines, and zero or a negative value still feeds one.
    for (int i = 0; i < qMax(0, iPulaLinhas) + 1; ++i)
        imp.EscreveLinha(QString());
    imp.EndDoc();
}

// ---- thermal receipt --------------------------------------------------------------------------

constexpr int kColunasOrc = 48;

// Builds the receipt in print order: heading, issue date, customer and vehicle, one block per item
// with an optional place after a product, totals, approval line and signature. bDaruma changes
// only line endings and padding; bAvulso only leaves out the address line.
QStringList blocosOrc(const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op, bool bDaruma, bool bAvulso)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    const QString LF = s("\n");
    // Where Daruma's own wrap ends the line, its text carries no line break; such a text is
    // filled to the whole width so that what follows starts a line of its own.
    const QString lfBema = bDaruma ? QString() : LF;
    // On Daruma a short text is padded to 48 characters, which ends the line without a break; on
    // Bematech it simply gets a break.
    const auto inteira = [bDaruma](const QString& t) { return bDaruma ? t.leftJustified(kColunasOrc) : t + s("\n"); };
    const QString data = d.emissao.date().toString(s("dd/MM/yyyy"));
    QStringList blocos;
    blocos << tracoIo(kColunasOrc) + LF + txIo(a, "CM_FAN_TAS").left(kColunasOrc) + LF + s("END:") + txIo(a, "CM_END").left(29) + s(",") +
                  txIo(a, "CM_NUM_END") + LF + s("CIDADE:") + txIo(a, "CM_CID") + s("  UF:") + txIo(a, "CM_UF") + LF + s("TEL:") +
                  txIo(a, "CM_TELS") + LF + s("CNPJ:") + txIo(a, "CM_CNPJ") + s("  IE:") + txIo(a, "CM_IE") + LF + tracoIo(kColunasOrc) + LF;
    blocos << inteira(s("DATA EMISSAO:") + data);
    blocos << s("ORÇAMENTO DE SERVICO:") + txIo(o, "CM_NUM_OS") + LF + s("ENTRADA:") + dataTextoIo(o.value(s("CM_DAT_ENT"))) + LF + tracoIo(20) +
                  s("CLIENTE") + tracoIo(21) + LF + s("CLIENTE:") + txIo(c, "CM_RAZ_SOC") + LF + (bAvulso ? QString() : enderecoOrc(c, s("END:"), kColunasOrc) + LF) +
                  s("TEL:") + telefonesIo(c, {s("CM_TEL1_CLI"), s("CM_TC1_CLI"), s("CM_TCM_CLI")}, s("/")) + LF + tracoIo(20) + s("VEICULO") +
                  tracoIo(21) + LF + parIo((s("MODELO:") + txIo(o, "CM_VEC")).left(28), s(" PLACA:") + txIo(o, "CM_PLC_VEC"), 46) + LF +
                  parIo((s("COR:") + txIo(o, "CM_COR_VEC")).left(27), s(" KM:") + txIo(o, "CM_KM_OS"), kColunasOrc) + lfBema;

    // The table's title waits here and goes out in front of the first item, which then clears it.
    // With no items it is still here when the totals block is built and is printed there, so it
    // appears once either way.
    QString cabecalho = tracoIo(10) + s("ITENS DO ORÇAMENTO DE SERVIÇO") + tracoIo(9) + LF + s("ITEM CODIGO DESCRICAO   QTD. UN. VL_UNIT VL_ITEM") +
                        LF + tracoIo(kColunasOrc) + LF;
    int n = 0;
    const auto item = [&](const QString& cod, const QString& des, const QString& qtd, QString un, TCentavos centavosLinha, TCentavos unit) {
        // Products and services share one count: after two products the first service is 003. From
        // 100 on the number is already three digits wide.
        ++n;
        const QString num = n < 100 ? QString::number(n).rightJustified(3, QLatin1Char('0')) : QString::number(n);
        QString sc = cod.left(13);
        if (sc.size() < 13)
            sc = sc.leftJustified(14);
        QString sd = des.left(29);
        // For a short code and description the Daruma line is 3 + 1 + 14 + 1 + 29 = 48, exactly
        // full, so it wraps with no break. Bematech pads the description to 30, and the resulting
        // 49 are cut to 48 below.
        const int corte = bDaruma ? 28 : 29;
        if (sd.size() < corte)
            sd = sd.leftJustified(corte + 1);
        const QString la = (num + s(" ") + sc + s(" ") + sd).left(kColunasOrc);
        if (un == s("PÇ"))
            un = s("PC");
        const QString qs = qtd.size() < 7 ? qtd.leftJustified(8) : qtd;
        QString us = dinTm(unit);
        if (us.size() < 8)
            us = us.leftJustified(9);
        // With a short quantity and price and a two-letter unit, the left part is 10 + 8 + 2 + 3 +
        // 9 = 32 characters, leaving 16 for the line total and "R$". A missing unit is replaced by
        // blanks of the same width, so the price does not move.
        const QString lb = parIo(QString(10, QLatin1Char(' ')) + qs + (un.isEmpty() ? s("   X ") : un + s(" X ")) + us,
                                 dinTm(centavosLinha) + s("R$"), kColunasOrc);
        blocos << cabecalho + la + lfBema + lb + lfBema;
        cabecalho.clear();
    };
    for (int i = 0; i < d.produtos.size(); ++i) {
        const QVariantMap& p = d.produtos[i];
        // The line total is worked out here from price and quantity, whereas matricial2Orc prints
        // the stored CM_VAL_TOT of the row.
        item(txIo(p, "CM_COD_PEC"), txIo(p, "CM_DES_PEC"), qtdProdutoIo(nmIo(p, "CM_QTD_POS")), txIo(p, "CM_UNI_PEC"),
             valIo(p, "CM_VAL_UNI").Vezes(nmIo(p, "CM_QTD_POS")), valIo(p, "CM_VAL_UNI"));
        // Places are matched to products by position, so op.localizacoes must be in the order of
        // d.produtos. A shorter list, an empty place or the kSemLocalizacao mark prints no line.
        const QString loc = i < op.localizacoes.size() ? op.localizacoes[i].trimmed() : QString();
        if (op.bImpLoc && !loc.isEmpty() && loc != s(ImpOs::kSemLocalizacao))
            blocos << inteira((s("Loc:") + loc).left(kColunasOrc));
    }
    for (const QVariantMap& sv : d.servicosLista) {
        // This receipt shows services in whole units: 1.5 becomes 2, and that same 2 multiplies
        // the price, so the printed figures agree with each other.
        const qint64 q = qRound64(nmIo(sv, "CM_QTD_SV"));
        item(txIo(sv, "CM_COD_SVS"), txIo(sv, "CM_DES_SOS"), QString::number(q), s("SV"), valIo(sv, "CM_VAL_SVS") * q,
             valIo(sv, "CM_VAL_SVS"));
    }

    const TCentavos total = valIo(o, "CM_VAL_TOT");
    // The order's total already has the discounts taken off, so they are added back for the
    // subtotal: a total of 180.00 with discounts of 10.00, 5.00 and 5.00 prints 200.00, 20.00 and
    // 180.00.
    const TCentavos desc = valIo(o, "CM_VAL_DES") + valIo(o, "CM_DES_SV") + valIo(o, "CM_DES_PC");
    blocos << cabecalho + tracoIo(kColunasOrc) + LF + parIo(s("SUBTOTAL(R$)"), dinTm(total + desc), kColunasOrc) + LF +
                  parIo(s("DESCONTOS(R$)"), dinTm(desc), kColunasOrc) + LF + parIo(s("TOTAL(R$)"), dinTm(total), kColunasOrc) + LF + LF;
    // Carries no break of its own; the first break of the signature block ends this line.
    blocos << s("Aprovado: Sim[  ]     Não[  ]");
    QString assinatura = LF + LF + QString(10, QLatin1Char(' ')) + tracoIo(35) + LF + s("          Ass:") + txIo(c, "CM_RAZ_SOC").left(31) + LF;
    if (d.bNaoFiscal)
        assinatura += tracoIo(15) + s("NAO E CUPOM FISCAL") + tracoIo(14) + LF + LF;
    blocos << assinatura;
    return blocos;
}

} // namespace

// The two flags given to roloOrc are the 80 mm width and the second form, in that order. The rolls
// are not told the origin, so their title is the same for both kinds of budget. A new layout needs
// its own case, since there is no default and an unmatched value prints nothing.
void ImpOrc::Imprime(TPrintGNRDialog& imp, TLayoutOrc layout, const ImpOs::TDadosTexto& d, int iPulaLinhas, TOrigemOrc origem)
{
    const bool bAvulso = origem == TOrigemOrc::Avulso;
    switch (layout) {
    case TLayoutOrc::Matricial: matricialOrc(imp, d, bAvulso); return;
    case TLayoutOrc::Matricial2: matricial2Orc(imp, d, bAvulso); return;
    case TLayoutOrc::Bobina89: roloOrc(imp, false, false, d, iPulaLinhas); return;
    case TLayoutOrc::Bobina80: roloOrc(imp, true, false, d, iPulaLinhas); return;
    case TLayoutOrc::Bobina2_89: roloOrc(imp, false, true, d, iPulaLinhas); return;
    case TLayoutOrc::Bobina2_80: roloOrc(imp, true, true, d, iPulaLinhas); return;
    }
}

bool ImpOrc::ImprimeNaPorta(TDMPrincipal& principal, int iCodOs, TLayoutOrc layout, const QString& sPorta, int iPulaLinhas,
                            TOrigemOrc origem)
{
    TPrintGNRDialog imp;
    imp.PortaPar = sPorta;
    // The origin picks both the loader and the titles, so they cannot disagree here. Loading
    // stands outside the try: only a TErroImpressora raised while printing is told and turned into
    // false, and other exceptions go on to the caller.
    const ImpOs::TDadosTexto d = origem == TOrigemOrc::Avulso ? ImpOrcAvulso::Carrega(principal, iCodOs) : ImpOs::Carrega(principal, iCodOs);
    try {
        Imprime(imp, layout, d, iPulaLinhas, origem);
    } catch (const TErroImpressora& erro) {
        principal.Mensagens().Erro(erro.Texto());
        return false;
    }
    return true;
}

QStringList ImpOrc::BlocosBematech(const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op, TOrigemOrc origem)
{
    return blocosOrc(d, op, false, origem == TOrigemOrc::Avulso);
}

QStringList ImpOrc::BlocosDaruma(const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op, TOrigemOrc origem)
{
    return blocosOrc(d, op, true, origem == TOrigemOrc::Avulso);
}

// Takes data already loaded, as ImprimeDaruma does, so the caller must have used the loader that
// fits origem: ImpOrcAvulso::Carrega for a walk-in budget, ImpOs::Carrega otherwise.
bool ImpOrc::ImprimeBematech(TDMPrincipal& principal, const ImpOs::TDadosTexto& d, const QString& sNomeCfg, const ImpOs::TOpcoesTermica& op,
                             TOrigemOrc origem)
{
    return ImpOs::ImprimeBlocosBematech(principal, ImpOrc::BlocosBematech(d, op, origem), sNomeCfg);
}

bool ImpOrc::ImprimeDaruma(TDMPrincipal& principal, const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op, TOrigemOrc origem)
{
    // The driver sends the cut ("\n\n\n<gui></gui>") after the blocks and tells a silent printer.
    return ImpressoraDaruma::ImprimeRecibo(principal, ImpOrc::BlocosDaruma(d, op, origem));
}
