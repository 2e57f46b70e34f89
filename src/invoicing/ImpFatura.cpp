// The invoice and its items as text: reading them, and their roll and thermal lines.
#include "invoicing/ImpFatura.h"

#include "devices/ImpressaoCaixa.h"
#include "invoicing/ReciboFatura.h"
#include "core/FormaPagamento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantMap>
#include "core/Dinheiro.h"

namespace {

using ImpFatura::TSaida;

bool ehOsImpFatura(const QString& sTipo)
{
    return sTipo == QLatin1String("OS") || sTipo == QLatin1String("FRANQUIA");
}

// The lines of the thermal printers as one block: a line feed after each, none after a full line
// on the Daruma.
QString juntaImpFatura(const TLinhasImpFatura& linhas, TSaida saida)
{
    QString r;
    for (const TLinhaImpFatura& l : linhas)
        r += l.sTexto + (saida == TSaida::Daruma && l.bCheia ? QString() : QStringLiteral("\n"));
    return r;
}

// The remarks wrapped at 48 columns, each line ended by a line feed (a typed "#13" is dropped).
QString quebraImpFatura(QString sTexto)
{
    using namespace Texto;
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    sTexto.remove(QStringLiteral("#13"));
    QString r;
    for (const QString& sParte : sTexto.split(quebra))
        for (const QString& sLinha : QuebraTexto(sParte, 48))
            r += sLinha.trimmed() + QLatin1Char('\n');
    return r;
}

void cabecalhoImpFatura(TDMPrincipal& principal, TPrintGNRDialog& imp, int w)
{
    switch (w) {
    case 32: principal.ImprimeCabecalho56mm(imp, true); break;
    case 40: principal.ImprimeCabecalho75mm(imp, true); break;
    case 60: principal.ImprimeCabecalho89mm(imp, true); break;
    default: principal.ImprimeCabecalho80mm(imp, true); break;
    }
}

// The end of a roll document: the remarks (bVazia: an empty line before their title), a rule,
// five line feeds and the cut with the drawer pulse.
void fimBobinaImpFatura(TDMPrincipal& principal, TPrintGNRDialog& imp, int w, const TImpFatura& d, bool bVazia)
{
    using namespace Texto;
    const QString regua = AddCarater(QStringLiteral("-"), w);
    if (!d.fatura.sObs.trimmed().isEmpty()) {
        ImpressaoCaixa::Linha(imp, regua);
        if (bVazia)
            ImpressaoCaixa::Linha(imp, QString());
        ImpressaoCaixa::Linha(imp, s("OBSERVACOES:"));
        principal.ImprimeObs(d.fatura.sObs, w, imp, 1);
    }
    ImpressaoCaixa::Linha(imp, regua);
    ImpressaoCaixa::LinhasEmBranco(imp, 5);
    imp.Guilhotina();
}

// The item's label ("OS:1520", "AVULSO:"), its dates without accents, its value.
struct TRotuloImpFatura {
    QString k, e, s, i, v;
};

TRotuloImpFatura rotuloImpFatura(const TItemFatura& it)
{
    using namespace Texto;
    return {CampoEsquerda(it.sTipo, Tamanho(it.sTipo)) + QLatin1Char(':') + it.sNumero,
            RemoveAcento(it.sDataEntrada), RemoveAcento(it.sData), it.sInfo, it.iValor.Texto()};
}

// a at the left and b at the right end of w columns. When the two do not fit, a is cut, never b:
// b is a value or a date, and a loose item's description of 100 characters took its whole value
// off the line.
QString alinhadosImpFatura(const QString& a, const QString& b, int w)
{
    using namespace Texto;
    if (Tamanho(a) + Tamanho(b) <= w)
        return a + CampoDireita(b, w - Tamanho(a));
    QString esq = a.left(qMax(0, w - Tamanho(b) - 1));
    while (esq.endsWith(QLatin1Char(' ')))
        esq.chop(1);
    return esq.isEmpty() ? b : esq + CampoDireita(b, w - Tamanho(esq));
}

// The label lines of a document: its label and date, then an order's vehicle and exit date; on
// 60 columns (bTres) the first is the three-part line with the total between them.
QStringList rotulosImpFatura(const TRotuloImpFatura& r, bool bOs, const QString& sData, int w, bool bTres)
{
    using namespace Texto;
    QStringList l;
    l << (bTres ? Trata3Texto(r.k, s("TOTAL:") + r.v, 60, sData) : alinhadosImpFatura(r.k, sData, w));
    if (bOs)
        l << alinhadosImpFatura(r.i, r.s, w);
    return l;
}

// The customer block: title, name, tax number; bVazia: an empty line between title and name.
void clienteImpFatura(TLinhasImpFatura& l, const TImpFatura& d, int w, bool bVazia)
{
    using namespace Texto;
    l << TLinhaImpFatura{Centraliza(QStringLiteral("-"), s("CLIENTE"), w)};
    if (bVazia)
        l << TLinhaImpFatura{};
    l << TLinhaImpFatura{d.sNome.left(w)};
    if (!d.sCnpj.trimmed().isEmpty())
        l << TLinhaImpFatura{(ImpFatura::Juridico(d.sCnpj) ? s("CNPJ:") : s("CPF:")) + ColocaMascaraCPFCNPJ(d.sCnpj.trimmed())};
}

// ---- the invoice ----

TLinhasImpFatura cabecaFatura(const TImpFatura& d, int w, TSaida saida, bool bDetalhada)
{
    using namespace Texto;
    TLinhasImpFatura l;
    const auto add = [&l](const QString& t, bool bCheia = false) { l << TLinhaImpFatura{t, bCheia}; };
    const QString sN = ImpFatura::Numero(d);
    const QString sD = d.fatura.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    const QString sT = d.fatura.iTotal.Texto();
    if (w == 60) {
        add(Trata3Texto(s("FATURA:") + sN, s("TOTAL: ") + sT, 60, s("DATA:") + sD));
    } else {
        add(alinhadosImpFatura(s("FATURA:") + sN + QLatin1Char(' '), s("DATA:") + sD, w));
        if (saida == TSaida::Bematech) {
            add(s("SUBTOTAL: ") + d.fatura.iSubTotal.Texto());
            add(s("DESCONTO: ") + d.fatura.iDesconto.Texto());
            add(s("ACRÉSCIMO: ") + d.fatura.iAcrescimo.Texto());
        }
        add(s("TOTAL: ") + sT);
    }
    if (d.fatura.sTipo == Codigo(TTipoFatura::Sinal)) {
        if (saida == TSaida::Bobina) {
            add(CampoDireita(s("TOTAL LANÇADO:") + d.iLancado.Texto(), w));
            add(CampoDireita(s("DIVIDA RESTANTE:") + d.iRestante.Texto(), w));
        } else {
            add(s("TOTAL LANÇADO: ") + d.iLancado.Texto());
            add(s("DIVIDA RESTANTE: ") + d.iRestante.Texto());
        }
    }
    if (d.fatura.iCodCli != 1)
        clienteImpFatura(l, d, w, saida == TSaida::Daruma && !bDetalhada && d.fatura.Cadastrado());
    if (saida == TSaida::Bobina || (saida == TSaida::Daruma && !bDetalhada))
        add(AddCarater(QStringLiteral(" "), w), true);
    add(Centraliza(QStringLiteral("-"), s("ITENS DA FATURA"), w));
    return l;
}

TLinhasImpFatura itensFatura(const TImpFatura& d, int w, TSaida saida, bool bDet)
{
    using namespace Texto;
    TLinhasImpFatura l;
    const bool bCurta = !bDet;
    const auto add = [&l, bCurta](const QString& t, bool bCheia = false) { l << TLinhaImpFatura{t, bCheia && bCurta}; };
    const QString regua = AddCarater(QStringLiteral("-"), w);
    const QString branca = AddCarater(QStringLiteral(" "), w);
    const bool bBobina = saida == TSaida::Bobina;
    bool bPrimeiro = true, bAvulsos = false;
    TCentavos iAvulsos;
    for (const TItemImpFatura& x : d.itens) {
        const TItemFatura& it = x.item;
        const TRotuloImpFatura r = rotuloImpFatura(it);
        const QString sTotal = CampoDireita(s("TOTAL:") + r.v, w);
        if (it.sTipo == QLatin1String("AVULSO")) {
            if (!bAvulsos) {
                if (bCurta && !bPrimeiro)
                    add(regua);
                if (bDet && bBobina)
                    add(branca);
                add(s("AVULSO:"));
                bAvulsos = true;
            }
            add(alinhadosImpFatura(r.i, r.v, w), true);
            iAvulsos += it.iValor;
            bPrimeiro = false;
            continue;
        }
        const bool bOs = ehOsImpFatura(it.sTipo);
        const bool bVenda = it.sTipo == QLatin1String("VENDA");
        if (!bOs && !bVenda && it.sTipo != QLatin1String("RECIBO")) {
            bPrimeiro = false;
            continue;
        }
        const QString sData = bOs ? r.e : r.s;
        if (bCurta) {
            if ((bOs || bVenda) && !bPrimeiro)
                add(regua);
            if (w == 60) {
                for (const QString& sLinha : rotulosImpFatura(r, bOs, sData, w, true))
                    add(sLinha);
            } else {
                for (const QString& sLinha : rotulosImpFatura(r, bOs, sData, w, false))
                    add(sLinha);
                add(sTotal, true);
            }
        } else {
            if (bBobina && (bOs || bVenda))
                add(branca);
            for (const QString& sLinha : rotulosImpFatura(r, bOs, sData, w, false))
                add(sLinha);
            add(branca);
            for (const TDetalheFatura& det : x.detalhes)
                add(ImpFatura::LinhaDetalhe(det, w));
            add(branca);
            if (saida == TSaida::Bematech) {
                add(CampoDireita(s("SUBTOTAL:") + x.iSubTotal.Texto(), w));
                add(CampoDireita(s("DESCONTO:") + x.iDesconto.Texto(), w));
            }
            add(sTotal);
            add(regua);
        }
        bPrimeiro = false;
    }
    if (!d.itens.isEmpty() && d.itens.last().item.sTipo == QLatin1String("AVULSO")) {
        const QString sSoma = CampoDireita(s("TOTAL:") + iAvulsos.Texto(), w);
        if (bDet)
            add(branca);
        add(sSoma);
        if (bDet)
            add(regua);
    }
    return l;
}

TLinhasImpFatura pagamentosFatura(const TImpFatura& d, int w, TSaida saida, bool bDet, const QString& sTroco)
{
    using namespace Texto;
    TLinhasImpFatura l;
    if (d.pagamentos.isEmpty())
        return l;
    const QString regua = AddCarater(QStringLiteral("-"), w);
    if (!bDet)
        l << TLinhaImpFatura{regua};
    l << TLinhaImpFatura{saida == TSaida::Bematech ? s("FORMA DE PAGAMENTO") : s("FORMA DE PAGAMENTOS:")};
    for (const QString& p : ImpFatura::LinhasPagamentos(d, w))
        l << TLinhaImpFatura{p};
    l << TLinhaImpFatura{regua};
    l << TLinhaImpFatura{s("TOTAIS EM PAGAMENTO:")};
    for (const QString& t : ImpFatura::LinhasTotais(d, w, sTroco))
        l << TLinhaImpFatura{t};
    return l;
}

// ---- the items ----

// An empty line of the items print: blanks on the roll, a lone line feed on the thermal printers.
TLinhaImpFatura vaziaItens(int w, TSaida saida)
{
    using namespace Texto;
    return {saida == TSaida::Bobina ? AddCarater(QStringLiteral(" "), w) : QString(), false};
}

} // namespace

bool TImpFatura::TemRecibo() const
{
    for (const TItemImpFatura& x : itens)
        if (x.item.sTipo == QLatin1String("RECIBO"))
            return true;
    return false;
}

TCentavos TImpFatura::TotalForma(const QString& sTipo) const
{
    TCentavos t;
    for (const TPagamentoImpFatura& p : pagamentos)
        if (p.sTipo == sTipo)
            t += p.iValor;
    return t;
}

namespace ImpFatura {

QString Numero(const TImpFatura& d)
{
    return d.fatura.iNumero < 1 ? s("Nao Emitida") : QString::number(d.fatura.iNumero);
}

bool Juridico(const QString& sCnpj)
{
    using namespace Texto;
    // By the digits, so that a number kept with its mask is not taken for a CNPJ by its length.
    return LimpaString(sCnpj.trimmed()).remove(QLatin1Char(' ')).size() >= 12;
}

QString NomeForma(const QString& sTipo)
{
    return ReciboFatura::NomeForma(sTipo);
}

TImpFatura Carrega(TDMPrincipal& principal, int iCodFatura, TCentavos iRecibo)
{
    TImpFatura r;
    TFatura fatura(principal);
    if (!fatura.Abre(iCodFatura))
        return r;
    r.fatura = fatura.Dados;
    const QSqlDatabase db = principal.DBAUTO();
    for (int i = 0; i < fatura.Itens.size(); ++i) {
        TItemImpFatura x;
        x.item = fatura.Itens.at(i);
        x.detalhes = fatura.Detalhes(i);
        if (ehOsImpFatura(x.item.sTipo) && x.item.iCodOs > 0) {
            QSqlQuery o = Sql::Consulta(db, QStringLiteral("SELECT CM_VAL_TOT, CM_VAL_DES, CM_FRAN_QUIA FROM TAB_CAD_OS "
                                                           "WHERE CM_COD_OS = ?"),
                                        {x.item.iCodOs});
            if (o.next()) {
                if (x.item.sTipo == QLatin1String("OS")) {
                    x.iDesconto = TCentavos::DeColuna(o.value(1));
                    x.iSubTotal = TCentavos::DeColuna(o.value(0)) + x.iDesconto;
                } else {
                    x.iSubTotal = TCentavos::DeColuna(o.value(2));
                }
            }
        } else if (x.item.sTipo == QLatin1String("VENDA") && x.item.iCodVnd > 0) {
            QSqlQuery v = Sql::Consulta(db, QStringLiteral("SELECT CM_VAL_TOT, CM_VAL_DES FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                        {x.item.iCodVnd});
            if (v.next()) {
                x.iDesconto = TCentavos::DeColuna(v.value(1));
                x.iSubTotal = TCentavos::DeColuna(v.value(0)) + x.iDesconto;
            }
        }
        r.itens << x;
    }

    r.fatura.Pagador(db, r.sNome, r.sCnpj);

    QSqlQuery p = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_PGT, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_PAR_CEL, CM_VAL_PGT "
                                               "FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_TIP_PGT, CM_COD_PGT"),
                                {iCodFatura});
    TCentavos iPago;
    while (p.next()) {
        TPagamentoImpFatura pgt;
        pgt.iCodPgt = p.value(0).toInt();
        pgt.sTipo = p.value(1).toString().trimmed();
        pgt.sTipoPgt = NomeForma(pgt.sTipo);
        pgt.bomPara = p.value(3).toDate();
        const bool bNoDia = pgt.sTipo == Codigo(TFormaPagamento::Dinheiro) || pgt.sTipo == Codigo(TFormaPagamento::Vale);
        pgt.data = bNoDia ? p.value(2).toDateTime().date() : pgt.bomPara;
        pgt.sParcela = p.value(4).toString();
        pgt.iValor = TCentavos::DeColuna(p.value(5));
        iPago += pgt.iValor;
        r.pagamentos << pgt;
    }
    r.iLancado = iPago - iRecibo;
    r.iRestante = r.iLancado.Positivo() ? r.fatura.iTotal - r.iLancado : TCentavos();
    return r;
}

QString LinhaDetalhe(const TDetalheFatura& d, int w)
{
    using namespace Texto;
    const QString sQtd = CampoEsquerda(FloatToStr(d.dQtd), 5);
    QString sValor = d.iTotal.Texto();
    if (sValor.size() <= 6)
        sValor = CampoDireita(sValor, 6);
    const QString sDescr = CampoEsquerda(d.sUnidade + QLatin1Char(' ') + d.sDescricao,
                                             w - Tamanho(sQtd) - Tamanho(sValor) - 2);
    return sQtd + QLatin1Char(' ') + sDescr + QLatin1Char(' ') + sValor;
}

QStringList LinhasPagamentos(const TImpFatura& d, int w)
{
    using namespace Texto;
    const bool bLargo = w == 60;
    QStringList linhas;
    for (const TPagamentoImpFatura& pgt : d.pagamentos) {
        const QString sData = pgt.data.isValid() ? pgt.data.toString(QStringLiteral("dd/MM/yy")) : QString();
        QString sParcela = pgt.sParcela.trimmed();
        if (sParcela.isEmpty())
            sParcela = QStringLiteral("1/1");
        // The value is padded to its column, never cut: the label gives way to a wider one.
        const QString sValor = pgt.iValor.Texto();
        const int iValor = bLargo ? 13 : 11;
        const QString sCauda = sData + QLatin1Char(' ') + CampoDireita(sParcela, bLargo ? 7 : 6) + QLatin1Char(' ')
                               + (Tamanho(sValor) < iValor ? CampoDireita(sValor, iValor) : sValor);
        linhas << CampoEsquerda(pgt.sTipoPgt, w - Tamanho(sCauda)) + sCauda;
    }
    return linhas;
}

QStringList LinhasTotais(const TImpFatura& d, int w, const QString& sTroco)
{
    using namespace Texto;
    QStringList linhas;
    QString sUltimo;
    for (const TPagamentoImpFatura& pgt : d.pagamentos) {
        if (pgt.sTipoPgt == sUltimo)
            continue;
        const QString sTotal = d.TotalForma(pgt.sTipo).Texto();
        linhas << CampoEsquerda(pgt.sTipoPgt, w - Tamanho(sTotal)) + sTotal;
        sUltimo = pgt.sTipoPgt;
    }
    linhas << CampoEsquerda(s("TROCO"), w - Tamanho(sTroco)) + sTroco;
    return linhas;
}

TLinhasImpFatura Corpo(const TImpFatura& d, int w, TSaida saida, bool bDetalhada, const QString& sTroco)
{
    return cabecaFatura(d, w, saida, bDetalhada) + itensFatura(d, w, saida, bDetalhada)
           + pagamentosFatura(d, w, saida, bDetalhada, sTroco);
}

void EscreveBobina(TDMPrincipal& principal, TPrintGNRDialog& imp, int w, const TImpFatura& d, bool bDetalhada,
                   const QString& sTroco)
{
    cabecalhoImpFatura(principal, imp, w);
    for (const TLinhaImpFatura& l : Corpo(d, w, TSaida::Bobina, bDetalhada, sTroco))
        ImpressaoCaixa::Linha(imp, l.sTexto);
    fimBobinaImpFatura(principal, imp, w, d, false);
}

QStringList Blocos(TDMPrincipal& principal, const TImpFatura& d, TSaida saida, bool bDetalhada, const QString& sTroco)
{
    using namespace Texto;
    constexpr int w = 48;
    QStringList blocos;
    blocos << principal.ImprimeCabecalhoBematech(true);
    blocos << juntaImpFatura(cabecaFatura(d, w, saida, bDetalhada), saida);
    if (const TLinhasImpFatura itens = itensFatura(d, w, saida, bDetalhada); !itens.isEmpty())
        blocos << juntaImpFatura(itens, saida);
    if (const TLinhasImpFatura pgts = pagamentosFatura(d, w, saida, bDetalhada, sTroco); !pgts.isEmpty())
        blocos << juntaImpFatura(pgts, saida);
    QString sFim;
    if (!d.fatura.sObs.trimmed().isEmpty())
        sFim += Centraliza(QStringLiteral("-"), s("OBSERVACOES"), w) + QLatin1Char('\n') + quebraImpFatura(d.fatura.sObs);
    sFim += juntaImpFatura({TLinhaImpFatura{AddCarater(QStringLiteral("-"), w), !bDetalhada}}, saida);
    blocos << sFim;
    return blocos;
}

// ---- the items ----

TLinhasImpFatura CabecaItens(const TImpFatura& d, int w, TSaida saida)
{
    using namespace Texto;
    TLinhasImpFatura l;
    const QString sN = Numero(d);
    const QString sD = d.fatura.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    const QString sT = d.fatura.iTotal.Texto();
    if (w == 60) {
        l << TLinhaImpFatura{Trata3Texto(s("FATURA:") + sN, s("TOTAL: ") + sT, 60, s("DATA:") + sD)};
    } else {
        l << TLinhaImpFatura{alinhadosImpFatura(s("FATURA:") + sN + QLatin1Char(' '), s("DATA:") + sD, w)};
        l << TLinhaImpFatura{s("TOTAL: ") + sT};
    }
    const bool bCliente = d.fatura.iCodCli != 1;
    if (bCliente)
        clienteImpFatura(l, d, w, saida == TSaida::Daruma && d.fatura.Cadastrado());
    if (saida != TSaida::Daruma || bCliente)
        l << vaziaItens(w, saida);
    l << TLinhaImpFatura{Centraliza(QStringLiteral("-"), s("ITENS DA FATURA"), w), true};
    return l;
}

QList<TLinhasImpFatura> BlocosItens(const TImpFatura& d, int w, TSaida saida, bool bDet)
{
    using namespace Texto;
    QList<TLinhasImpFatura> blocos;
    const bool bBobina = saida == TSaida::Bobina;
    const bool bCurta = !bDet;
    const QString regua = AddCarater(QStringLiteral("-"), w);
    const TLinhaImpFatura vazia = vaziaItens(w, saida);
    bool bAvulsos = false;
    TCentavos iAvulsos;
    for (int n = 0; n < d.itens.size(); ++n) {
        const TItemImpFatura& x = d.itens.at(n);
        const TItemFatura& it = x.item;
        const bool bPrimeiro = n == 0;
        const TRotuloImpFatura r = rotuloImpFatura(it);
        const bool bOs = ehOsImpFatura(it.sTipo);
        const bool bVenda = it.sTipo == QLatin1String("VENDA");
        const bool bRecibo = it.sTipo == QLatin1String("RECIBO");
        const bool bAvulso = it.sTipo == QLatin1String("AVULSO");
        if (!bOs && !bVenda && !bRecibo && !bAvulso)
            continue;
        TLinhasImpFatura l;
        const auto add = [&l](const QString& t, bool bCheia = false) { l << TLinhaImpFatura{t, bCheia}; };
        const QString sData = bOs ? r.e : r.s;
        const bool bAbre = bOs || bVenda || (bAvulso && !bAvulsos);
        if (bCurta) {
            if (bAbre) {
                if (!bPrimeiro)
                    add(regua);
                l << vazia;
            }
            if (bAvulso) {
                if (!bAvulsos)
                    add(s("AVULSO:"));
                add(alinhadosImpFatura(r.i, r.v, w), true);
            } else if (w == 60) {
                for (const QString& sLinha : rotulosImpFatura(r, bOs, sData, w, true))
                    add(sLinha);
            } else {
                for (const QString& sLinha : rotulosImpFatura(r, bOs, sData, w, false))
                    add(sLinha);
                if (bRecibo && bBobina)
                    add(CampoEsquerda(s("TOTAL:") + r.v, w), true);
                else
                    add(CampoDireita(s("TOTAL:") + r.v, w), true);
            }
        } else {
            if (bAbre) {
                if (bBobina)
                    add(regua);
                l << vazia;
            }
            if (bAvulso) {
                if (!bAvulsos)
                    add(s("AVULSO:"));
                add(alinhadosImpFatura(r.i, r.v, w));
            } else {
                for (const QString& sLinha : rotulosImpFatura(r, bOs, sData, w, false))
                    add(sLinha);
                l << vazia;
                for (const TDetalheFatura& det : x.detalhes)
                    add(LinhaDetalhe(det, w));
                l << vazia;
                add(CampoDireita(s("TOTAL:") + r.v, w));
                if (!bBobina)
                    add(regua);
            }
        }
        if (bAvulso) {
            bAvulsos = true;
            iAvulsos += it.iValor;
        }
        blocos << l;
    }

    TLinhasImpFatura fim;
    const bool bUltimoAvulso = bAvulsos && d.itens.last().item.sTipo == QLatin1String("AVULSO");
    const QString sSoma = CampoDireita(s("TOTAL:") + iAvulsos.Texto(), w);
    if (bUltimoAvulso) {
        if (bDet)
            fim << vazia;
        fim << TLinhaImpFatura{sSoma};
    }
    if (!bBobina && (bCurta || bUltimoAvulso))
        fim << TLinhaImpFatura{regua};
    if (!fim.isEmpty())
        blocos << fim;
    return blocos;
}

void EscreveBobinaItens(TDMPrincipal& principal, TPrintGNRDialog& imp, int w, const TImpFatura& d, bool bDetalhada)
{
    cabecalhoImpFatura(principal, imp, w);
    for (const TLinhaImpFatura& l : CabecaItens(d, w, TSaida::Bobina))
        ImpressaoCaixa::Linha(imp, l.sTexto);
    for (const TLinhasImpFatura& bloco : BlocosItens(d, w, TSaida::Bobina, bDetalhada))
        for (const TLinhaImpFatura& l : bloco)
            ImpressaoCaixa::Linha(imp, l.sTexto);
    fimBobinaImpFatura(principal, imp, w, d, true);
}

QStringList BlocosTermicaItens(TDMPrincipal& principal, const TImpFatura& d, TSaida saida, bool bDetalhada)
{
    using namespace Texto;
    constexpr int w = 48;
    // Only the Daruma's title, and in the short layout its totals and loose lines, go without a
    // line feed; the flags of the other lines do not apply to this print.
    const auto junta = [saida](TLinhasImpFatura linhas, bool bCheias) {
        if (!bCheias)
            for (TLinhaImpFatura& l : linhas)
                l.bCheia = false;
        return juntaImpFatura(linhas, saida);
    };
    QStringList blocos;
    blocos << principal.ImprimeCabecalhoBematech(true);
    blocos << junta(CabecaItens(d, w, saida), true);
    for (const TLinhasImpFatura& bloco : BlocosItens(d, w, saida, bDetalhada))
        blocos << junta(bloco, !bDetalhada);
    if (!d.fatura.sObs.trimmed().isEmpty())
        blocos << s("OBSERVACOES:\n") + quebraImpFatura(d.fatura.sObs) + QLatin1Char('\n');
    if (saida == TSaida::Bematech && !bDetalhada)
        blocos << AddCarater(QStringLiteral("-"), w) + QLatin1Char('\n');
    return blocos;
}

} // namespace ImpFatura

namespace ImpFatura {

bool SaidaTexto(const QString& sModelo)
{
    for (const char* m : {"BOB56", "BOB75", "BOB80", "BOB89", "BEMATECH", "DARUMA"})
        if (sModelo == QLatin1String(m))
            return true;
    return false;
}

} // namespace ImpFatura

namespace ImpFatura {

std::unique_ptr<TRelatorio> NovoRelatorio(TDMPrincipal& principal, const QString& sLayout, QString& erro)
{
    erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(principal, sLayout);
    if (!relatorio->Valido()) {
        erro = relatorio->Erro();
        return nullptr;
    }
    return relatorio;
}

QVariantMap LinhaRelatorio(const QString& sGrupo, const QString& sTitulo, const QStringList& cabecas, const QStringList& colunas,
                           const QString& sLinha1, const QString& sLinha2)
{
    QVariantMap m;
    m[QStringLiteral("GRUPO")] = sGrupo;
    m[QStringLiteral("G_TITULO")] = sTitulo;
    m[QStringLiteral("G_LINHA1")] = sLinha1;
    m[QStringLiteral("G_LINHA2")] = sLinha2;
    for (int i = 0; i < 6; ++i) {
        m[QStringLiteral("H%1").arg(i + 1)] = cabecas.value(i);
        m[QStringLiteral("C%1").arg(i + 1)] = colunas.value(i);
    }
    return m;
}

QList<TDetalheFatura> LinhasRelatorio(const TItemImpFatura& x)
{
    const TItemFatura& it = x.item;
    if (it.sTipo == QLatin1String("RECIBO"))
        return {TDetalheFatura{1, s("RC"), s("RECIBO AVULSO"), it.iValor, it.iValor}};
    if (it.sTipo == QLatin1String("AVULSO"))
        return {TDetalheFatura{1, s("AV"), s("ITEM AVULSO"), it.iValor, it.iValor}};
    return x.detalhes;
}

TDocumentoRelatorio DocumentoRelatorio(TDMPrincipal& principal, const TItemFatura& it, const QString& sPrefixo)
{
    TDocumentoRelatorio r;
    const QSqlDatabase db = principal.DBAUTO();
    const auto texto = [](const QVariant& v) { return v.isNull() ? QStringLiteral(" ") : v.toString(); };
    // Dates as the program shows them everywhere else, not as the database writes a date as text.
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" "); };
    if (ehOsImpFatura(it.sTipo)) {
        QSqlQuery o = Sql::Consulta(db, QStringLiteral("SELECT CM_NUM_OS, CM_DAT_SAI, CM_VEC, CM_PLC_VEC, CM_VAL_TOT, CM_VAL_DES, "
                                                       "CM_DES_SV, CM_DES_PC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                    {it.iCodOs});
        if (o.next()) {
            r.iDesconto = TCentavos::DeColuna(o.value(5)) + TCentavos::DeColuna(o.value(6)) + TCentavos::DeColuna(o.value(7));
            r.iSubTotal = TCentavos::DeColuna(o.value(4)) + r.iDesconto;
            r.sInfo = sPrefixo + texto(o.value(0)) + s(" - Saída em:") + data(o.value(1).toDate()) + s(" - ") + texto(o.value(2))
                      + QLatin1Char('/') + texto(o.value(3));
        }
    } else if (it.sTipo == QLatin1String("VENDA")) {
        QSqlQuery v = Sql::Consulta(db, QStringLiteral("SELECT CM_NUM_ORC, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA "
                                                       "FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                    {it.iCodVnd});
        if (v.next()) {
            r.iDesconto = TCentavos::DeColuna(v.value(3));
            r.iSubTotal = TCentavos::DeColuna(v.value(2)) + r.iDesconto;
            r.iEntrega = TCentavos::DeColuna(v.value(4));
            r.sInfo = sPrefixo + texto(v.value(0)) + s(" - Data:") + data(v.value(1).toDateTime().date());
        }
    } else if (it.sTipo == QLatin1String("RECIBO")) {
        r.iSubTotal = it.iValor;
        QSqlQuery c = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_REC, CM_DAT_REC FROM TAB_REC_IBO WHERE CM_COD_REC = ?"),
                                    {it.iCodRec});
        if (c.next())
            r.sInfo = sPrefixo + texto(c.value(0)) + s(" - Data:") + data(c.value(1).toDate());
    } else {
        r.iSubTotal = it.iValor;
        r.sInfo = it.sDescricao;
    }
    return r;
}

} // namespace ImpFatura
