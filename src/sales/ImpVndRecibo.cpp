#include "sales/ImpVndRecibo.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ComunicaDaruma.h"
#include "devices/ConfigsBematech.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "orders/OpcoesOs.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"

namespace ImpVndRecibo {

namespace {

QString txtImpVndRecibo(const QVariantMap& m, const char* coluna) { return m.value(s(coluna)).toString().trimmed(); }
double numImpVndRecibo(const QVariantMap& m, const char* coluna) { return m.value(s(coluna)).toDouble(); }
TCentavos dinImpVndRecibo(const QVariantMap& m, const char* coluna) { return TCentavos::DeColuna(m.value(s(coluna))); }

bool vendaImpVndRecibo(const TDados& d) { return txtImpVndRecibo(d.vnd, "CM_TIPO") == s("VENDA"); }
bool balcaoImpVndRecibo(const TDados& d) { return d.vnd.value(s("CM_COD_CLI")).toInt() == 1; }

QString dataImpVndRecibo(const QVariant& v, const char* formato)
{
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.toString(s(formato)) : QString();
}

// A text aligned through TrataTexto: trimmed and cut to the room left before column N.
QString trataDireitaImpVndRecibo(const QString& sTexto, const QString& sValor, int iColuna)
{
    const int room = iColuna - Texto::Tamanho(sTexto);
    return sTexto + (room > 0 ? Texto::TrataTexto(sValor, true, false, false, room) : QString());
}

// The item values of the two item lines.
struct TItemImpVndRecibo {
    QString sNum, sCodigo, sDescricao, sQtd, sUnidade, sPreco, sValor, sDesconto, sLiquido;
    bool bDesconto = false;
};

TItemImpVndRecibo itemImpVndRecibo(const QVariantMap& l, int iCorteCodigo, int iCorteDescricao)
{
    TItemImpVndRecibo r;
    r.sNum = txtImpVndRecibo(l, "CM_NUM_ITE");
    r.sCodigo = txtImpVndRecibo(l, "CM_COD_ITE").left(iCorteCodigo);
    r.sDescricao = txtImpVndRecibo(l, "CM_DES_ITE").left(iCorteDescricao);
    const double dQtd = numImpVndRecibo(l, "CM_QTD_ITE");
    r.sQtd = Quantidade(dQtd);
    r.sUnidade = ParteUnidade(txtImpVndRecibo(l, "CM_UNI_ADE"));
    const TCentavos unit = dinImpVndRecibo(l, "CM_VAL_UNI");
    const TCentavos valor = unit.Vezes(dQtd);
    const TCentavos desconto = dinImpVndRecibo(l, "CM_VAL_DES");
    r.sPreco = unit.TextoSimples();
    r.sValor = valor.TextoSimples();
    r.bDesconto = desconto > TCentavos();
    r.sDesconto = desconto.TextoSimples();
    r.sLiquido = (valor - desconto).TextoSimples();
    return r;
}

QString descontoImpVndRecibo(const TItemImpVndRecibo& it)
{
    return s("desconto     -") + it.sDesconto + s("        ") + it.sLiquido;
}

// The location line of item i, empty when it prints none.
QString localImpVndRecibo(const TDados& d, const TOpcoes& op, int i, int iColunas)
{
    if (!op.bImpLoc || i >= d.locais.size() || d.locais.at(i) == s(kSemLocal))
        return {};
    return (s("Loc:") + d.locais.at(i)).left(iColunas);
}

QString telefonesImpVndRecibo(const QVariantMap& cli)
{
    QStringList t;
    for (const char* c : {"CM_TEL1_CLI", "CM_TC1_CLI", "CM_TCM_CLI"})
        if (!txtImpVndRecibo(cli, c).isEmpty())
            t << txtImpVndRecibo(cli, c);
    return s("TEL:") + t.join(s("/"));
}

QStringList pedacosImpVndRecibo(const QString& sTexto, int n)
{
    QStringList r;
    for (int i = 0; i < sTexto.size(); i += n)
        r << sTexto.mid(i, n);
    return r;
}

struct TTotalImpVndRecibo {
    const char* rotulo;
    TCentavos valor;
};
QList<TTotalImpVndRecibo> totaisImpVndRecibo(const TDados& d, bool bTermica)
{
    const TCentavos tot = dinImpVndRecibo(d.vnd, "CM_VAL_TOT"), des = dinImpVndRecibo(d.vnd, "CM_VAL_DES");
    return {{bTermica ? "PRODUTOS(R$)" : "PRODUTO(R$)", d.totProd},
            {"ENTREGA(R$)", dinImpVndRecibo(d.vnd, "CM_VAL_ENTREGA")},
            {"SUBTOTAL(R$)", tot + des},
            {"DESCONTOS(R$)", des},
            {"TOTAL(R$)", tot}};
}

// The roll's line writer: text from column 1 and the line ended; a blank line is CR LF alone.
void linhaImpVndRecibo(TPrintGNRDialog& imp, const QString& sLinha)
{
    if (!sLinha.isEmpty()) {
        imp.AddString(sLinha, 1);
        imp.WriteStr();
    }
    imp.CR();
    imp.LF();
}

// The thermal receipts differ in a few places only.
struct TTermicaImpVndRecibo {
    bool bDaruma = false;
};

QStringList blocosImpVndRecibo(const TDados& d, const TOpcoes& op, TTermicaImpVndRecibo tm)
{
    constexpr int W = 48;
    const QString nl = s("\n");
    // Daruma leaves the line feed off the lines that fill the paper's width.
    const QString nlCheia = tm.bDaruma ? QString() : nl;
    const QString regua = QString(W, QLatin1Char('-'));
    const bool bVenda = vendaImpVndRecibo(d);
    QStringList blocos;
    const auto bloco = [&blocos](const QString& t) {
        if (!t.isEmpty())
            blocos << t;
    };

    if (tm.bDaruma || !d.bBloqCabecalho) {
        QString c = regua + nl;
        c += txtImpVndRecibo(d.aut, "CM_FAN_TAS").left(W) + nl;
        c += s("END:") + txtImpVndRecibo(d.aut, "CM_END") + nl;
        c += s("CIDADE:") + txtImpVndRecibo(d.aut, "CM_CID") + s("  UF:") + txtImpVndRecibo(d.aut, "CM_UF") + nl;
        c += s("Tel:") + txtImpVndRecibo(d.aut, "CM_TELS") + nl;
        c += s("CNPJ:") + txtImpVndRecibo(d.aut, "CM_CNPJ") + s("  IE:") + txtImpVndRecibo(d.aut, "CM_IE") + nl;
        bloco(c);
    }
    const QString banner = Texto::Centraliza(s("-"), s("NÃO É CUPOM FISCAL"), W);
    bloco(d.bNaoFiscal ? banner + nlCheia : regua + nl);

    const QString numero = (bVenda ? s("VENDA NR:") : s("ORÇAMENTO NR:")) + txtImpVndRecibo(d.vnd, "CM_NUM_ORC");
    const QString emissao = s("EMISSAO:") + d.agora.toString(tm.bDaruma ? s("dd/MM/yyyy") : s("dd/MM/yyyy hh:mm:ss"));
    const QString linhaNumero = trataDireitaImpVndRecibo(numero, emissao, W);

    QString cliente;
    if (!balcaoImpVndRecibo(d)) {
        cliente += s("CLIENTE:") + txtImpVndRecibo(d.cli, "CM_RAZ_SOC") + nl;
        if (!op.bOcultaCnpj) {
            const QString cnpj = (s("CNPJ: ") + txtImpVndRecibo(d.cli, "CM_CNPJ_CLI")).trimmed();
            const QString ie = txtImpVndRecibo(d.cli, "CM_IE_CLI");
            cliente += trataDireitaImpVndRecibo(cnpj, ie.isEmpty() ? QString() : s("IE: ") + ie, W) + nl;
        }
        cliente += telefonesImpVndRecibo(d.cli) + nl;
        if (!op.bOcultaEnd) {
            const QString end = s("END:") + txtImpVndRecibo(d.cli, "CM_END_CLI");
            if (tm.bDaruma) {
                for (const QString& p : pedacosImpVndRecibo(end, W))
                    cliente += p + nl;
            } else {
                const QString num = txtImpVndRecibo(d.cli, "CM_NUM_END");
                if (num.isEmpty())
                    cliente += end + nl;
                else {
                    const QString nr = (s(",Nr:") + num).trimmed();
                    cliente += end.left(W - Texto::Tamanho(nr)).trimmed() + nr + nl;
                }
            }
        }
    }
    if (tm.bDaruma)
        bloco(linhaNumero + cliente);
    else {
        bloco(linhaNumero + nl);
        bloco(Texto::TrataTexto(s("DATA:") + dataImpVndRecibo(d.vnd.value(s("CM_DAT_VND")), "dd/MM/yyyy hh:mm:ss"), true, false, false, W) +
              nl);
        QString validade;
        if (!bVenda)
            validade = Texto::TrataTexto(s("VALIDO ATE:") + dataImpVndRecibo(d.vnd.value(s("CM_DAT_VALID")), "dd/MM/yyyy"), true, false,
                                         false, W) +
                       nl;
        bloco(validade + cliente);
    }

    QString cab;
    if (!d.sVendedor.isEmpty())
        cab += s("VENDEDOR:") + d.sVendedor.left(20) + nl;
    cab += Texto::Centraliza(s("-"), bVenda ? s("ITENS DA VENDA") : s("ITENS DO ORÇAMENTO"), W) + nl;
    cab += (op.bOcultaCodigo ? s("ITEM  DESCR       QTD. UN. VL_UNIT(R$) VALOR(R$)") : s("ITEM  COD. DESCR  QTD. UN. VL_UNIT(R$) VALOR(R$)")) +
           nl;
    cab += regua + nlCheia;
    bloco(cab);

    for (int i = 0; i < d.itens.size(); ++i) {
        const TItemImpVndRecibo it = itemImpVndRecibo(d.itens.at(i), 13, 28);
        bloco(it.sNum + s(" ") +
              (op.bOcultaCodigo ? Coluna(it.sDescricao, 28, 42) : Coluna(it.sCodigo, 13, 14) + s(" ") + Coluna(it.sDescricao, 28, 29)) +
              nlCheia);
        bloco(ADireita(QString(10, QLatin1Char(' ')) + Coluna(it.sQtd, -1, 8) + it.sUnidade + Coluna(it.sPreco, -1, 9) + s(" "), it.sValor, W) +
              nlCheia);
        if (it.bDesconto)
            bloco(descontoImpVndRecibo(it) + nl);
        const QString loc = localImpVndRecibo(d, op, i, W);
        if (!loc.isEmpty())
            bloco(loc + nl);
    }

    QString tot = regua + nl;
    for (const TTotalImpVndRecibo& t : totaisImpVndRecibo(d, true))
        tot += ADireita(s(t.rotulo), t.valor.TextoSimples(), W) + nl;
    bloco(tot);

    const QString obs = txtImpVndRecibo(d.vnd, "CM_OBS_VND");
    if (!obs.isEmpty() && !op.bOcultaObs) {
        bloco(Texto::Centraliza(s("-"), s("OBSERVAÇÕES"), W) + nl);
        for (const QString& p : pedacosImpVndRecibo(obs, W))
            bloco(p + nl);
    }
    if (d.bNaoFiscal)
        bloco(banner + nlCheia);
    return blocos;
}

} // namespace

QString Coluna(const QString& sValor, int iCorte, int iColuna)
{
    QString v = iCorte >= 0 ? sValor.left(iCorte) : sValor;
    if (Texto::Tamanho(v) < iColuna - 1)
        v = v.leftJustified(iColuna, QLatin1Char(' '));
    return v;
}

QString ADireita(const QString& sTexto, const QString& sValor, int iColuna)
{
    const int room = iColuna - Texto::Tamanho(sTexto) - Texto::Tamanho(sValor);
    return sTexto + QString(qMax(0, room), QLatin1Char(' ')) + sValor;
}

QString Quantidade(double dQtd) { return Texto::FloatToStr(dQtd); }

QString ParteUnidade(const QString& sUnidade)
{
    QString u = sUnidade.trimmed();
    if (u.isEmpty())
        return s("   X ");
    if (u == s("PÇ"))
        u = s("PC");
    return u + s(" X ");
}

int Colunas(int iMilimetros)
{
    switch (iMilimetros) {
    case 75: return 40;
    case 80: return 48;
    case 89: return 60;
    default: return 0;
    }
}

TDados Carrega(TDMPrincipal& principal, int iCodVnd, bool bLocais)
{
    const QSqlDatabase db = principal.DBAUTO();
    TDados d;
    d.aut = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_AUT"));
    d.vnd = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd});
    d.itens = Sql::Linhas(db, s("SELECT * FROM TAB_ITE_VND WHERE CM_COD_VND = ? ORDER BY CM_COD_ITE_VND"), {iCodVnd});
    d.cli = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {d.vnd.value(s("CM_COD_CLI")).toInt()});
    d.sVendedor = Sql::Primeiro(db, s("SELECT CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {d.vnd.value(s("CM_COD_FUN")).toInt()})
                      .toString()
                      .trimmed();
    d.totProd = TCentavos::DeColuna(Sql::Primeiro(db, s("SELECT SUM(CM_VAL_TOT) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCodVnd}));
    if (bLocais)
        for (const QVariantMap& l : d.itens)
            d.locais << OpcoesOs::Localizacao(principal, l.value(s("CM_COD_EST")).toInt());
    d.bNaoFiscal = principal.ImprimeNaoFiscal();
    principal.AbreCfgGer();
    d.bBloqCabecalho = principal.QryCfgGer.Texto(s("CM_BLOQ_IMP_CAB")).trimmed() == s("S");
    d.agora = principal.DataHoraServidor();
    return d;
}

void EscreveBobina(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TDados& d, const TOpcoes& op)
{
    const int W = iColunas;
    const bool b89 = W == 60;
    const QString regua = QString(W, QLatin1Char('-'));
    const auto linha = [&imp](const QString& t) { linhaImpVndRecibo(imp, t); };
    const auto ajusta = [W](const QString& t) { return Texto::AlinhaEsquerda(t, W); };
    const bool bVenda = vendaImpVndRecibo(d);

    // Company.
    linha(regua);
    linha(txtImpVndRecibo(d.aut, "CM_FAN_TAS").left(W));
    linha(ajusta((b89 ? s("END:") : QString()) + txtImpVndRecibo(d.aut, "CM_END")));
    linha(ajusta(s("CIDADE:") + txtImpVndRecibo(d.aut, "CM_CID") + s("  UF:") + txtImpVndRecibo(d.aut, "CM_UF")));
    linha(ajusta(s("Tel:") + txtImpVndRecibo(d.aut, "CM_TELS")));
    // The company's IE ends at column 40, 47 and 48 on the three widths.
    const int iFimIe = W == 40 ? 40 : (W == 48 ? 47 : 48);
    linha(trataDireitaImpVndRecibo(s("CNPJ:") + txtImpVndRecibo(d.aut, "CM_CNPJ"), s(" IE:") + txtImpVndRecibo(d.aut, "CM_IE"), iFimIe));
    linha(QString());

    const QString banner = Texto::Centraliza(s("-"), s("NAO E CUPOM FISCAL"), W);
    if (d.bNaoFiscal)
        linha(banner);

    linha(trataDireitaImpVndRecibo((bVenda ? s("VENDA:") : s("ORCAMENTO:")) + txtImpVndRecibo(d.vnd, "CM_NUM_ORC"),
                                   s("EMISSAO:") + d.agora.toString(s("dd/MM/yyyy")), W));

    if (!balcaoImpVndRecibo(d)) {
        linha(ajusta(s("CLIENTE: ") + txtImpVndRecibo(d.cli, "CM_RAZ_SOC")));
        if (!op.bOcultaCnpj) {
            linha(ajusta(s("CNPJ: ") + txtImpVndRecibo(d.cli, "CM_CNPJ_CLI")));
            linha(ajusta(s("IE: ") + txtImpVndRecibo(d.cli, "CM_IE_CLI")));
        }
        linha(ajusta(telefonesImpVndRecibo(d.cli)));
        if (!op.bOcultaEnd)
            principal.ImprimeObs((b89 ? s("END:") : QString()) + txtImpVndRecibo(d.cli, "CM_END_CLI"), W, imp, 2);
    }
    if (!d.sVendedor.isEmpty())
        linha(s("VENDEDOR:") + d.sVendedor.left(20));
    linha(QString());

    linha(Texto::Centraliza(s("-"), bVenda ? s("ITENS DA VENDA") : s("ITENS DO ORCAMENTO"), W));
    linha(op.bOcultaCodigo ? s("DESCRICAO           ") : s("CODIGO     DESCRICAO"));
    linha(W == 40   ? s("QTD.  UN.  VL_UNIT(R$)         VALOR(R$)")
          : W == 48 ? s("QTD.  UN.  VL_UNIT(R$)                 VALOR(R$)")
                    : s("QTD.     UN.  VL_UNIT(R$)                          VALOR(R$)"));
    linha(regua);

    const int iDesc = W == 40 ? 29 : (W == 48 ? 36 : 49);
    for (int i = 0; i < d.itens.size(); ++i) {
        const TItemImpVndRecibo it = itemImpVndRecibo(d.itens.at(i), 10, iDesc);
        linha(op.bOcultaCodigo ? Coluna(it.sDescricao, iDesc, iDesc + 11) : Coluna(it.sCodigo, 10, 11) + Coluna(it.sDescricao, iDesc, iDesc + 1));
        linha(ADireita(Coluna(it.sQtd, -1, b89 ? 9 : 6) + it.sUnidade + Coluna(it.sPreco, -1, 9), it.sValor, W));
        if (it.bDesconto)
            linha(descontoImpVndRecibo(it));
        const QString loc = localImpVndRecibo(d, op, i, W);
        if (!loc.isEmpty())
            linha(loc);
    }

    linha(regua);
    for (const TTotalImpVndRecibo& t : totaisImpVndRecibo(d, false))
        linha(ADireita(s(t.rotulo), t.valor.TextoSimples(), W));

    const QString obs = txtImpVndRecibo(d.vnd, "CM_OBS_VND");
    if (!obs.isEmpty() && !op.bOcultaObs) {
        linha(Texto::Centraliza(s("-"), s("OBSERVACOES"), W));
        principal.ImprimeObs(obs, W, imp, 2);
    }
    linha(QString());
    if (d.bNaoFiscal)
        linha(banner);

    for (int i = 0; i < op.iPulaLinhas + 1; ++i)
        linha(QString());
    // The cut alone (GS V 0): a document print does not open the cash drawer.
    imp.EnviaBytes(QByteArray("\x1d\x56\x00", 3));
}

QStringList BlocosBematech(const TDados& d, const TOpcoes& op) { return blocosImpVndRecibo(d, op, TTermicaImpVndRecibo{false}); }

QStringList BlocosDaruma(const TDados& d, const TOpcoes& op) { return blocosImpVndRecibo(d, op, TTermicaImpVndRecibo{true}); }

bool ImprimeBobina(TDMPrincipal& principal, int iCodVnd, int iMilimetros, const QString& sPorta, const TOpcoes& op)
{
    return ImprimeBobina(principal, Carrega(principal, iCodVnd, op.bImpLoc), iMilimetros, sPorta, op);
}

bool ImprimeBobina(TDMPrincipal& principal, const TDados& d, int iMilimetros, const QString& sPorta, const TOpcoes& op)
{
    const int iColunas = Colunas(iMilimetros);
    if (iColunas <= 0)
        return false;
    if (sPorta.trimmed().isEmpty() || sPorta.trimmed() == s("NÃO SELECIONADA")) {
        principal.Mensagens().Aviso(s("Necessário informar uma impressora matricial antes de utilizar esse modelo de impressão."), kAviso);
        return false;
    }
    TPrintGNRDialog imp;
    imp.Porta = TPortGNR::gnrSet;
    imp.PortaPar = sPorta.trimmed();
    try {
        imp.BeginDOC();
        imp.Reset();
        imp.setNegrito(false);
        EscreveBobina(principal, imp, iColunas, d, op);
        imp.EndDoc();
    } catch (const TErroImpressora& e) {
        principal.Mensagens().Aviso(e.Texto() + s("\rVerifique a impressora e imprima novamente."), kAviso);
        return false;
    }
    return true;
}

bool ImprimeBematech(TDMPrincipal& principal, int iCodVnd, const QString& sNomeCfg, const TOpcoes& op)
{
    return ImprimeBematech(principal, Carrega(principal, iCodVnd, op.bImpLoc), sNomeCfg, op);
}

bool ImprimeBematech(TDMPrincipal& principal, const TDados& d, const QString& sNomeCfg, const TOpcoes& op)
{
    int iCfg = -1;
    for (const TCfgImpMp& cfg : ConfigsBematech::Lista(principal))
        if (cfg.sNome == sNomeCfg.trimmed())
            iCfg = cfg.iCod;
    if (iCfg < 0) {
        principal.Mensagens().Aviso(s("A configuração de impressora: BEMATECH - selecionada na janela: CONFIGURAÇÕES - não foi "
                                      "encontrada. Selecione a configuração BEMATECH desse computador/caixa novamente."),
                                    kAviso);
        return false;
    }
    return ImpressoraBematech::ImprimeRecibo(principal, iCfg, BlocosBematech(d, op));
}

bool ImprimeDaruma(TDMPrincipal& principal, int iCodVnd, const TOpcoes& op)
{
    return ImprimeDaruma(principal, Carrega(principal, iCodVnd, op.bImpLoc), op);
}

bool ImprimeDaruma(TDMPrincipal& principal, const TDados& d, const TOpcoes& op)
{
    // The driver sends the cut block ("\n\n\n<gui></gui>") after the receipt.
    return ImpressoraDaruma::ImprimeRecibo(principal, BlocosDaruma(d, op));
}

} // namespace ImpVndRecibo
