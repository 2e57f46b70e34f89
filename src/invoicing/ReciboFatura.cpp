// The invoice payment receipt as text: reading it, and its roll and thermal lines.
#include "invoicing/ReciboFatura.h"

#include "core/FormaPagamento.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

void linhaReciboFatura(TPrintGNRDialog& imp, const QString& sLinha)
{
    if (!sLinha.isEmpty())
        imp.AddString(sLinha, 1);
    imp.WriteStr();
    imp.CR();
    imp.LF();
}

// The general word wrap of the thermal receipts at 48 columns: each line break of the text and
// each wrap point ends a line; the lines go with CR LF between them and an LF after the last.
QString quebraReciboFatura(const QString& sTexto)
{
    using namespace Texto;
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas;
    for (const QString& sParte : sTexto.split(quebra))
        for (const QString& sLinha : QuebraTexto(sParte, 48))
            linhas << sLinha.trimmed();
    return linhas.join(QStringLiteral("\r\n")) + QLatin1Char('\n');
}

} // namespace

namespace ReciboFatura {

QString NomeForma(const QString& sTipo)
{
    using F = TFormaPagamento;
    static const QList<std::pair<QString, const char*>> nomes = {
        {Codigo(F::Dinheiro), "DINHEIRO"}, {Codigo(F::Cartao), "CARTÃO"},  {Codigo(F::Cheque), "CHEQUE"},      {Codigo(F::Boleto), "BOLETO"},
        {Codigo(F::Vale), "VALE"},     {Codigo(F::Previsto), "PREVISTO"}, {Codigo(F::Deposito), "DEP/DOC/TED"}, {Codigo(F::Troco), "TROCO"}};
    for (const auto& [codigo, nome] : nomes)
        if (sTipo == codigo)
            return s(nome);
    return {};
}

QString Numero(const TReciboFatura& recibo, bool bAcentos)
{
    if (recibo.fatura.iNumero < 1)
        return bAcentos ? s("Não Emitida") : s("Nao Emitida");
    return QString::number(recibo.fatura.iNumero);
}

bool PagadorJuridico(const TReciboFatura& recibo)
{
    using namespace Texto;
    // Told by the digits, so that a number stored with its mask is not taken for a CNPJ by the
    // length of its points and hyphen.
    return LimpaString(recibo.sCnpj.trimmed()).size() >= 12;
}

TReciboFatura Carrega(TDMPrincipal& principal, int iCodFatura)
{
    using namespace Texto;
    TReciboFatura r;
    TFatura fatura(principal);
    if (!fatura.Abre(iCodFatura))
        return r;
    r.fatura = fatura.Dados;
    r.itens = fatura.Itens;
    for (TItemFatura& it : r.itens) {
        // A deductible shows only its kind and its value on the receipt.
        if (it.sTipo == QLatin1String("FRANQUIA"))
            it.sNumero = it.sData = it.sDataEntrada = it.sInfo = it.sInfoAdicional = QString();
    }

    const QSqlDatabase db = principal.DBAUTO();
    r.fatura.Pagador(db, r.sNome, r.sCnpj);

    QSqlQuery p = Sql::Consulta(
        db,
        QStringLiteral("SELECT CM_COD_PGT, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_PAR_CEL, CM_VAL_PGT FROM TAB_PGT_VND "
                       "WHERE CM_COD_FATURA = ? AND (CM_TIP_PGT IN (?, ?, ?, ?) "
                       "OR (CM_TIP_PGT IN (?, ?) AND CM_BAX_PGT = 'S')) "
                       "ORDER BY CM_TIP_PGT, CM_COD_PGT"),
        QVariantList{iCodFatura}
            + CodigosParaLigar({TFormaPagamento::Dinheiro, TFormaPagamento::Vale, TFormaPagamento::Cartao,
                                TFormaPagamento::Cheque, TFormaPagamento::Boleto, TFormaPagamento::Deposito}));
    QStringList tipos;
    while (p.next()) {
        TPagamentoRecibo pgt;
        pgt.iCodPgt = p.value(0).toInt();
        pgt.sTipo = p.value(1).toString().trimmed();
        pgt.sTipoPgt = NomeForma(pgt.sTipo);
        pgt.bomPara = p.value(3).toDate();
        const bool bNoDia = pgt.sTipo == Codigo(TFormaPagamento::Dinheiro) || pgt.sTipo == Codigo(TFormaPagamento::Vale);
        pgt.data = bNoDia ? p.value(2).toDateTime().date() : pgt.bomPara;
        pgt.sParcela = p.value(4).toString();
        pgt.iValor = TCentavos::DeColuna(p.value(5).toDouble());
        r.iRecibo += pgt.iValor;
        if (!tipos.contains(pgt.sTipo))
            tipos << pgt.sTipo;
        r.pagamentos << pgt;
    }

    // Each kind's total takes all of the invoice's payments of that kind, settled or not: a bank
    // slip with one of three parcels settled lists that parcel and totals all three.
    QSqlQuery t = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_TIP_PGT, SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                               "GROUP BY CM_TIP_PGT"),
                                {iCodFatura});
    QHash<QString, TCentavos> somas;
    while (t.next())
        somas[t.value(0).toString().trimmed()] += TCentavos::DeColuna(t.value(1).toDouble());
    for (const QString& sTipo : tipos)
        r.totais << TTotalFormaRecibo{sTipo, NomeForma(sTipo), somas.value(sTipo)};

    r.sExtenso = extenso(r.iRecibo.Reais(), principal.Mensagens());
    return r;
}

QString Frase(const TReciboFatura& r, int iLargura)
{
    using namespace Texto;
    // No blank after the full stop that ends the payer: the receipts have always printed it so.
    return s("Recebemos de ") + r.sNome.left(iLargura) + (PagadorJuridico(r) ? s(", CNPJ:") : s(", CPF:"))
           + ColocaMascaraCPFCNPJ(r.sCnpj) + s(".o valor de R$ ") + r.iRecibo.Texto() + s(" (") + r.sExtenso
           + s(") referente a fatura de número: ") + Numero(r) + s(" , no valor de R$ ") + r.fatura.iTotal.Texto();
}

void CarregaDetPgt(const TPagamentoRecibo& pgt, QString& sData, TCentavos& iValor, QString& sParcela)
{
    sData = pgt.data.isValid() ? pgt.data.toString(QStringLiteral("dd/MM/yy")) : QString();
    iValor = pgt.iValor;
    sParcela = pgt.sParcela.trimmed();
    if (sParcela.isEmpty())
        sParcela = QStringLiteral("1/1");
}

QList<TLinhaReciboFatura> LinhasItens(const TReciboFatura& r, int w)
{
    using namespace Texto;
    QList<TLinhaReciboFatura> linhas;
    const auto linha = [&linhas](const QString& sTexto, bool bCheia = false) { linhas << TLinhaReciboFatura{sTexto, bCheia}; };
    const QString tracos = AddCarater(QStringLiteral("-"), w);
    const bool bLargo = w == 60;
    bool bPrimeiro = true;
    bool bAvulsos = false;
    for (const TItemFatura& it : r.itens) {
        const QString sRotulo = CampoEsquerda(it.sTipo, Tamanho(it.sTipo)) + QLatin1Char(':') + it.sNumero;
        const QString sValor = it.iValor.Texto();
        const QString sData = RemoveAcento(it.sData);
        const QString sEntrada = RemoveAcento(it.sDataEntrada);
        const QString sTotal = CampoDireita(s("TOTAL: ") + sValor, w);
        const QString sInfoData = it.sInfo + CampoDireita(sData, w - Tamanho(it.sInfo));
        if (it.sTipo == QLatin1String("OS") || it.sTipo == QLatin1String("FRANQUIA")) {
            if (!bPrimeiro)
                linha(tracos);
            if (bLargo) {
                linha(Trata3Texto(sRotulo, s("TOTAL:") + sValor, w, sEntrada));
                linha(sInfoData);
            } else {
                linha(sRotulo + CampoDireita(sEntrada, w - Tamanho(sRotulo)));
                linha(sInfoData);
                linha(sTotal, true);
            }
        } else if (it.sTipo == QLatin1String("VENDA") || it.sTipo == QLatin1String("RECIBO")) {
            // A receipt item never has a rule before it.
            if (it.sTipo == QLatin1String("VENDA") && !bPrimeiro)
                linha(tracos);
            if (bLargo) {
                linha(Trata3Texto(sRotulo, s("TOTAL:") + sValor, w, sData));
            } else {
                linha(sRotulo + CampoDireita(sData, w - Tamanho(sRotulo)));
                linha(sTotal, true);
            }
        } else if (it.sTipo == QLatin1String("AVULSO")) {
            if (!bAvulsos) {
                if (!bPrimeiro)
                    linha(tracos);
                linha(s("AVULSO:"));
                bAvulsos = true;
            }
            linha(it.sInfo + CampoDireita(sValor, w - Tamanho(it.sInfo)), true);
        }
        bPrimeiro = false;
    }
    return linhas;
}

QString TotalAvulsos(const TReciboFatura& r, int w)
{
    using namespace Texto;
    bool bAvulsos = false;
    TCentavos iTotal;
    for (const TItemFatura& it : r.itens) {
        if (it.sTipo == QLatin1String("AVULSO")) {
            bAvulsos = true;
            iTotal += it.iValor;
        }
    }
    return bAvulsos ? CampoDireita(s("TOTAL: ") + iTotal.Texto(), w) : QString();
}

QStringList LinhasPagamentos(const TReciboFatura& r, int w)
{
    using namespace Texto;
    const bool bLargo = w == 60;
    QStringList linhas;
    for (const TPagamentoRecibo& pgt : r.pagamentos) {
        QString sData, sParcela;
        TCentavos iValor;
        CarregaDetPgt(pgt, sData, iValor, sParcela);
        const QString sCauda = sData + QLatin1Char(' ') + CampoDireita(sParcela, bLargo ? 7 : 6) + QLatin1Char(' ')
                               + CampoDireita(iValor.Texto(), bLargo ? 13 : 11);
        linhas << CampoEsquerda(pgt.sTipoPgt, w - Tamanho(sCauda)) + sCauda;
    }
    return linhas;
}

QStringList LinhasTotais(const TReciboFatura& r, int w)
{
    using namespace Texto;
    QStringList linhas;
    for (const TTotalFormaRecibo& t : r.totais) {
        const QString sTotal = t.iTotal.Texto();
        linhas << CampoEsquerda(t.sTipoPgt, w - Tamanho(sTotal)) + sTotal;
    }
    return linhas;
}

void EscreveBobina(TDMPrincipal& principal, TPrintGNRDialog& imp, int w, const TReciboFatura& r)
{
    using namespace Texto;
    switch (w) {
    case 32: principal.ImprimeCabecalho56mm(imp, true); break;
    case 40: principal.ImprimeCabecalho75mm(imp, true); break;
    case 60: principal.ImprimeCabecalho89mm(imp, true); break;
    default: principal.ImprimeCabecalho80mm(imp, true); break;
    }
    const QString tracos = AddCarater(QStringLiteral("-"), w);
    principal.ImprimeObs(Frase(r, w), w, imp, 1);
    linhaReciboFatura(imp, AddCarater(QStringLiteral(" "), w));
    linhaReciboFatura(imp, Centraliza(QStringLiteral("-"), s("ITENS DA FATURA"), w));
    for (const TLinhaReciboFatura& l : LinhasItens(r, w))
        linhaReciboFatura(imp, l.sTexto);
    if (const QString sAvulsos = TotalAvulsos(r, w); !sAvulsos.isEmpty())
        linhaReciboFatura(imp, sAvulsos);
    if (!r.pagamentos.isEmpty()) {
        linhaReciboFatura(imp, tracos);
        linhaReciboFatura(imp, s("FORMA DE PAGAMENTOS:"));
        for (const QString& l : LinhasPagamentos(r, w))
            linhaReciboFatura(imp, l);
        linhaReciboFatura(imp, tracos);
        linhaReciboFatura(imp, s("TOTAIS EM PAGAMENTO:"));
        for (const QString& l : LinhasTotais(r, w))
            linhaReciboFatura(imp, l);
    }
    if (!r.fatura.sObs.trimmed().isEmpty()) {
        linhaReciboFatura(imp, tracos);
        linhaReciboFatura(imp, s("OBSERVACOES:"));
        principal.ImprimeObs(r.fatura.sObs, w, imp, 1);
    }
    linhaReciboFatura(imp, tracos);
    for (int i = 0; i < 5; ++i) {
        imp.CR();
        imp.LF();
    }
    imp.Guilhotina();
}

QStringList Blocos(TDMPrincipal& principal, const TReciboFatura& r, bool bDaruma)
{
    using namespace Texto;
    constexpr int w = 48;
    const QString fim = QStringLiteral("\n");
    const QString tracos = AddCarater(QStringLiteral("-"), w);
    QStringList blocos;
    blocos << principal.ImprimeCabecalhoBematech(true);
    blocos << quebraReciboFatura(Frase(r, w));

    QString sItens = Centraliza(QStringLiteral("-"), s("ITENS DA FATURA"), w) + fim;
    for (const TLinhaReciboFatura& l : LinhasItens(r, w))
        sItens += l.sTexto + (bDaruma && l.bCheia ? QString() : fim);
    blocos << sItens;

    QString sPagamentos;
    if (const QString sAvulsos = TotalAvulsos(r, w); !sAvulsos.isEmpty())
        sPagamentos += sAvulsos + fim;
    QString sTotais;
    if (!r.pagamentos.isEmpty()) {
        sPagamentos += tracos + fim + s("FORMA DE PAGAMENTOS:") + fim;
        for (const QString& l : LinhasPagamentos(r, w))
            sPagamentos += l + fim;
        sTotais += tracos + fim + s("TOTAIS EM PAGAMENTO:") + fim;
        for (const QString& l : LinhasTotais(r, w))
            sTotais += l + fim;
    }
    QString sObs;
    if (!r.fatura.sObs.trimmed().isEmpty())
        sObs += Centraliza(QStringLiteral("-"), s("OBSERVACOES"), w) + fim + quebraReciboFatura(r.fatura.sObs);
    sObs += tracos + fim;
    for (const QString& b : {sPagamentos, sTotais, sObs})
        if (!b.isEmpty())
            blocos << b;
    return blocos;
}

} // namespace ReciboFatura
