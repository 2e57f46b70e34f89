// The DANFE in portrait on A4, block by block, on the report object's primitives. The first page
// carries every block; continuation pages repeat the header blocks and go on with the items and the
// additional information.
#include "printouts/DANFeRave.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/TextoNFe.h"
#include "dfe/nfe/NFe.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numbers>

using zvConversao::TpcnCRT;
using zvConversao::TpcnModalidadeFrete;
using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTipoEmissao;

namespace {

constexpr double kAlturaDadosAdicionaisRetrato = 32;
constexpr double kDadosAdicionaisMaximoRetrato = 110;
// The national NF-e portal the consultation text points to.
const QString kPortalNFeRetrato = QStringLiteral("www.nfe.fazenda.gov.br/portal");

const QColor kPrataRetrato(192, 192, 192);

double d4Retrato(const TDecimal4& v)
{
    return v.ParaDouble();
}

QString valorRetrato(const TDecimal4& v)
{
    return TDANFeRave::FormatarValor(v.ParaDouble());
}

bool contingenciaComAvisoRetrato(TpcnTipoEmissao t)
{
    return t == TpcnTipoEmissao::teContingencia || t == TpcnTipoEmissao::teSCAN || t == TpcnTipoEmissao::teFSDA
           || t == TpcnTipoEmissao::teSVCAN || t == TpcnTipoEmissao::teSVCRS;
}

// The emission types whose DANFE shows the authorisation protocol.
bool mostraProtocoloRetrato(TpcnTipoEmissao t)
{
    return t == TpcnTipoEmissao::teNormal || t == TpcnTipoEmissao::teSCAN || t == TpcnTipoEmissao::teSVCAN
           || t == TpcnTipoEmissao::teSVCRS;
}

bool temDigitoRetrato(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

QString ruaRetrato(const QString& xLgr, const QString& nro, const QString& xCpl)
{
    QString r = xLgr.trimmed();
    if (!nro.trimmed().isEmpty() && nro.trimmed().toUpper() != QLatin1String("SN"))
        r += QLatin1Char(' ') + nro.trimmed();
    if (!xCpl.trimmed().isEmpty())
        r += QStringLiteral(", ") + xCpl.trimmed();
    return r;
}

QString enderecoLocalRetrato(const QString& xLgr, const QString& nro, const QString& xCpl, const QString& xBairro,
                             const QString& xMun, const QString& UF)
{
    return ruaRetrato(xLgr, nro, xCpl) + QStringLiteral(" - ") + xBairro + QStringLiteral(" - ") + xMun
           + QStringLiteral(" - ") + UF;
}

} // namespace

// ---- texts the blocks share ---------------------------------------------------------------------

QString TDANFeRave::ResumoCanhoto() const
{
    if (!FExibirResumoCanhoto_Texto.trimmed().isEmpty())
        return FExibirResumoCanhoto_Texto;
    const TNFe& nfe = NFeAtual();
    return QStringLiteral("Emissão:") + FormatarData(nfe.Ide.dEmi) + QStringLiteral(" Dest/Rem:") + nfe.Dest.xNome
           + QStringLiteral(" Total:") + valorRetrato(nfe.Total.ICMSTot.vNF);
}

QString TDANFeRave::Logradouro(const QString& xLgr, const QString& nro, const QString& xCpl)
{
    return ruaRetrato(xLgr, nro, xCpl);
}

bool TDANFeRave::Autorizada(int cStat) { return cStat == 100 || cStat == 150; }

zvConversao::TpcnIndicadorPagamento TDANFeRave::IndicadorPagamento() const
{
    using zvConversao::TpcnIndicadorPagamento;
    const TNFe& nfe = NFeAtual();
    if (nfe.infNFe.Versao < 4.0)
        return nfe.Ide.indPag;
    bool vista = false, pago = false;
    for (int i = 0; i < nfe.pag.Count(); ++i) {
        if (nfe.pag[i].indPag == TpcnIndicadorPagamento::ipPrazo)
            return TpcnIndicadorPagamento::ipPrazo;
        vista = vista || nfe.pag[i].indPag == TpcnIndicadorPagamento::ipVista;
        pago = pago || nfe.pag[i].tPag != zvConversao::TpcnFormaPagamento::fpSemPagamento;
    }
    if (vista)
        return TpcnIndicadorPagamento::ipVista;
    // Payments that state no indicator leave it to the note's own; a note without payment has none.
    return pago ? nfe.Ide.indPag : TpcnIndicadorPagamento::ipOutras;
}

bool TDANFeRave::Cancelada() const
{
    const int cStat = NFeAtual().procNFe.cStat;
    return FNFeCancelada || cStat == 101 || cStat == 151;
}

QString TDANFeRave::TextoProtocolo() const
{
    if (!FProtocoloNFe.trimmed().isEmpty())
        return FProtocoloNFe;
    const TProcNFe& p = NFeAtual().procNFe;
    return (p.nProt.trimmed() + QLatin1Char(' ') + FormatarDataHora(p.dhRecbto)).trimmed();
}

QString TDANFeRave::TituloProtocolo() const
{
    if (Cancelada())
        return QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
    if (NFeAtual().procNFe.cStat == 110)
        return QStringLiteral("PROTOCOLO DE DENEGAÇÃO");
    return QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
}

QString TDANFeRave::MontaInfCpl() const
{
    const TNFe& nfe = NFeAtual();
    QString fisco;
    for (int i = 0; i < nfe.InfAdic.obsFisco.Count(); ++i)
        fisco += nfe.InfAdic.obsFisco[i].xCampo + QStringLiteral(": ") + nfe.InfAdic.obsFisco[i].xTexto
                 + QLatin1Char(';');
    fisco += nfe.InfAdic.infAdFisco;
    QString contribuinte;
    for (int i = 0; i < nfe.InfAdic.obsCont.Count(); ++i)
        contribuinte += nfe.InfAdic.obsCont[i].xCampo + QStringLiteral(": ") + nfe.InfAdic.obsCont[i].xTexto
                        + QLatin1Char(';');
    contribuinte += nfe.InfAdic.infCpl;
    QString texto = fisco.trimmed().isEmpty() ? contribuinte : fisco + QLatin1Char(';') + contribuinte;
    if (nfe.Ide.tpEmis != TpcnTipoEmissao::teNormal) {
        QString paragrafo;
        if (contingenciaComAvisoRetrato(nfe.Ide.tpEmis))
            paragrafo = QStringLiteral("DANFE em Contingência - impresso em decorrência de problemas técnicos");
        const QString inicio = nfe.Ide.dhCont == 0 ? QStringLiteral(" ") : FormatarDataHora(nfe.Ide.dhCont);
        const QString motivo = nfe.Ide.xJust.trimmed().isEmpty() ? QStringLiteral(" ") : nfe.Ide.xJust;
        paragrafo += QStringLiteral(";DATA/HORA INÍCIO: ") + inicio + QStringLiteral(";MOTIVO CONTINGÊNCIA: ") + motivo;
        texto += QStringLiteral(";;") + paragrafo;
    }
    texto.replace(QLatin1Char(';'), QLatin1Char('\n'));
    // Blank lines at the ends would only open a further page with an empty box.
    return texto.trimmed();
}

QString TDANFeRave::DescricaoItem(int i) const
{
    const TDetCollectionItem& det = NFeAtual().Det[i];
    const TProd& prod = det.Prod;
    QString d = prod.xProd.trimmed();
    if (FImprimirDetalhamentoEspecifico) {
        const TveicProd& v = prod.veicProd;
        if (!v.chassi.trimmed().isEmpty()) {
            d += QStringLiteral("\n  CHASSI: ") + v.chassi;
            d += QStringLiteral("\n  COMBUSTÍVEL: ") + v.GetCombDescricao();
            d += QStringLiteral("\n  COR: ") + v.xCor;
            d += QStringLiteral("\n  FAB./MOD.: ") + QString::number(v.anoFab) + QLatin1Char('/') + QString::number(v.anoMod);
            d += QStringLiteral("\n  Nº DO MOTOR: ") + v.nMotor;
        }
        for (int m = 0; m < prod.med.Count(); ++m) {
            const TmedCollectionItem& med = prod.med[m];
            // The landscape row prints no batch quantity.
            if (m_paisagem)
                d += QStringLiteral(" - LOTE: ") + med.nLote;
            else
                d += QStringLiteral(" -LOTE: ") + med.nLote + QStringLiteral(" QTDADE: ") + FormatarValor(d4Retrato(med.qLote));
            d += QStringLiteral(" FABR.: ") + FormatarData(med.dFab) + QStringLiteral(" VAL.: ") + FormatarData(med.dVal);
            if (med.vPMC > TDecimal4())
                d += QStringLiteral(" PMC: ") + FormatarValor(d4Retrato(med.vPMC));
        }
    }
    if (!det.infAdProd.trimmed().isEmpty())
        d += QLatin1Char('\n') + QString(det.infAdProd).replace(QLatin1Char(';'), QLatin1Char('\n'));
    d += LinhasIbsCbsItem(det.Imposto.IBSCBS);
    return d;
}

QString TDANFeRave::LinhasIbsCbsItem(const TIBSCBS& g)
{
    if (!g.Informado())
        return {};
    QString d = QStringLiteral("\nCLASSIF. TRIB. IBS/CBS: ") + g.cClassTrib + QStringLiteral(" CST: ") + g.CST;
    if (!g.bgIBSCBS)
        return d;
    // The rate in force: the effective one where a reduction applies.
    const auto aliquota = [&](const TDecimal4& p, const TgRedIBSCBS& red) {
        return FormatarValor((g.bRed ? red.pAliqEfet : p).ParaDouble(), QStringLiteral("#,##0.00##")) + QLatin1Char('%');
    };
    d += QStringLiteral(" BC IBS/CBS: ") + valorRetrato(g.vBC);
    d += QStringLiteral("\nIBS UF ") + aliquota(g.pIBSUF, g.gRedIBSUF) + QLatin1Char(' ') + valorRetrato(g.vIBSUF)
         + QStringLiteral(" IBS MUN ") + aliquota(g.pIBSMun, g.gRedIBSMun) + QLatin1Char(' ') + valorRetrato(g.vIBSMun)
         + QStringLiteral(" CBS ") + aliquota(g.pCBS, g.gRedCBS) + QLatin1Char(' ') + valorRetrato(g.vCBS);
    return d;
}

// ---- the document and its pages -------------------------------------------------------------------

void TDANFeRave::DesenharDANFERetrato()
{
    LarguraColunaItem = {15, 50, 12, 7, 7, 6, 11, 12, 13, 10, 11, 12, 0, 0, 9, 9, 7, 7};
    TamanhoFonteTexto = 10;
    TamanhoFonteTexto = FTamanhoFonte_DemaisCampos;
    if (FTamanhoCampoCodigo != 0) {
        LarguraColunaItem[1] += 15 - FTamanhoCampoCodigo;
        LarguraColunaItem[0] = FTamanhoCampoCodigo;
    }
    if (!FImprimirDesconto) {
        LarguraColunaItem[1] += LarguraColunaItem[9];
        LarguraColunaItem[9] = 0;
    }
    if (!FImprimirTributosItem) {
        LarguraColunaItem[1] += LarguraColunaItem[10];
        LarguraColunaItem[10] = 0;
    }
    // A wider right margin narrows the description, once per document (never page after page).
    if (std::abs(MargemDireita - 5.1) > 1e-9)
        LarguraColunaItem[1] -= MargemDireita - 5.1;
    FDetIndex = 0;
    FMemoInfCpl = MontaInfCpl();

    // Every page takes at least one item, one line of an item or one line of the additional
    // information: a page that took none forces the next item onto the one after, its description
    // going on from page to page, so the loop ends and nothing is left out.
    bool primeira = true;
    while (primeira || !IsPrintAllProd() || !IsPrintAllInfCpl()) {
        if (!primeira)
            NewPage();
        const int itensAntes = FDetIndex;
        const QString memoAntes = FMemoInfCpl;
        const QString restoAntes = FRestoDescricao;
        const double x = DesenharPagina();
        const bool forcar =
            FPageNum > 1 && FMemoInfCpl == memoAntes && FDetIndex == itensAntes && FRestoDescricao == restoAntes;
        DesenharItens(x, forcar);
        primeira = false;
    }
}

double TDANFeRave::DesenharPagina()
{
    SetPen(FColorBorders, FEspessuraBorda * 0.1);
    ++FPageNum;
    ++FCurrentPage;
    const TNFe& nfe = NFeAtual();
    if (FPageNum == 1) {
        FSerie = QString::number(nfe.Ide.serie);
        const QString n = QStringLiteral("%1").arg(nfe.Ide.nNF, 9, 10, QLatin1Char('0'));
        FNumeroNF = n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6);
        FChaveNFe = nfe.infNFe.ID.right(44);
    }
    double y = FFirstY;
    double x = FFirstX;
    y = DesenharCanhoto(x, y);
    DesenharMarcasDagua();
    x = DesenharEmitente(x, y);
    x = DesenharQuadroDANFE(x, y);
    const double larguraCabecalho = x - FFirstX;
    y = DesenharChaveAcesso(x, y);
    y = DesenharNaturezaOperacao(FFirstX, y, larguraCabecalho);
    SetPen(Qt::black, FEspessuraBorda * 0.1);

    double base = FLastY;
    if (FPageNum == 1) {
        y = DesenharDestinatario(FFirstX, y);
        y = DesenharLocalRetirada(FFirstX, y);
        y = DesenharLocalEntrega(FFirstX, y);
        y = DesenharFatura(FFirstX, y);
        y = DesenharCalculoImposto(FFirstX, y);
        y = DesenharTransporte(FFirstX, y);
        base = DesenharRodape(FFirstX, base);
        base = DesenharDadosAdicionais(FFirstX, base, kAlturaDadosAdicionaisRetrato);
        base = DesenharISSQN(FFirstX, base);
    } else {
        base = DesenharRodape(FFirstX, base);
        if (!IsPrintAllInfCpl()) {
            if (!IsPrintAllProd())
                base = DesenharDadosAdicionais(FFirstX, base, kAlturaDadosAdicionaisRetrato);
            else
                base = DesenharDadosAdicionais(FFirstX, base, base - y - 4);
        }
    }
    FLastItens = base;
    if (!IsPrintAllProd())
        DesenharCabecalhoItens(FFirstX, y, FLastItens);
    return FFirstX;
}

// ---- header blocks -----------------------------------------------------------------------------

double TDANFeRave::DesenharCanhoto(double X, double Y)
{
    const double X0 = X;
    const double W = FLastX - X0 - 35;
    const TNFe& nfe = NFeAtual();
    if (FPageNum == 1) {
        if (!FFormularioContinuo) {
            Box(0, FLastX - 35, Y, 35, 18);
            Box(kOcultaDireita, X0, Y, W, 10);
            Box(kOcultaTopo, X0, Y + 10, 40, 8, QStringLiteral("DATA DE RECEBIMENTO"));
            Box(kOcultaTopo | kOcultaDireita, X0 + 40, Y + 10, W - 40, 8,
                QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"));
            const bool courier = FontNameUsed.contains(QLatin1String("Courier"));
            SetFont(FontNameUsed, courier ? 6.9 : 8);
            SetBold(true);
            const QString nome = nfe.Emit.xNome;
            const QString declaracao = QStringLiteral("Recebemos de ") + nome
                                       + QStringLiteral(" os produtos/serviços constantes da NFe indicada ao lado");
            GotoXY(X0, Y);
            NewLine();
            if (declaracao.size() >= (courier ? 109 : 101)) {
                PrintCenter(QStringLiteral("Recebemos de ") + nome, X0 + W / 2);
                NewLine();
                PrintCenter(QStringLiteral("os produtos/serviços constantes da NFe indicada ao lado"), X0 + W / 2);
            } else {
                PrintCenter(declaracao, X0 + W / 2);
            }
            if (FExibirResumoCanhoto) {
                NewLine();
                PrintCenter(ResumoCanhoto(), X0 + W / 2);
            }
        }
        SetFontText();
        SetBold(true);
        GotoXY(FLastX - 35, Y);
        NewLine();
        PrintCenter(QStringLiteral("NF-e"), FLastX - 17.5);
        NewLine();
        PrintCenter(QStringLiteral("Nº: ") + FNumeroNF, FLastX - 17.5);
        NewLine();
        PrintCenter(QStringLiteral("SÉRIE: ") + FSerie, FLastX - 17.5);
        SetBold(false);
        if (!FFormularioContinuo) {
            const QColor cor = m_corCaneta;
            const double espessura = m_espessura;
            SetPen(FColorBorders, espessura, Qt::DotLine);
            Line(X0, Y + 21, FLastX, Y + 21);
            SetPen(cor, espessura);
        }
    }
    return Y + 24;
}

void TDANFeRave::DesenharMarcasDagua()
{
    const TNFe& nfe = NFeAtual();
    const int cStat = nfe.procNFe.cStat;
    auto marca = [this](const QString& s, double pontos, const QColor& cor, double x, double y) {
        SetFont(FontNameUsed, pontos);
        SetBold(true);
        SetUnderline(true);
        SetFontColor(cor);
        SetRotation(45);
        PrintXY(x, y, s);
        SetFont(FontNameUsed, pontos);
    };
    if (nfe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao) {
        marca(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 25, kPrataRetrato, FFirstX + 5, FLastY - 5);
    } else if (Cancelada()) {
        marca(QStringLiteral("NFe Cancelada"), 25, Qt::red, FFirstX + 80, FLastY - 85);
    } else if (cStat == 110) {
        marca(QStringLiteral("NFe Denegada"), 25, Qt::red, FFirstX + 80, FLastY - 85);
    } else if (!Autorizada(cStat) && nfe.Ide.tpEmis != TpcnTipoEmissao::teContingencia
               && nfe.Ide.tpEmis != TpcnTipoEmissao::teFSDA && FProtocoloNFe.trimmed().size() < 15) {
        const QString s = cStat > 0 ? QString::number(cStat) + QLatin1Char('-') + nfe.procNFe.xMotivo
                                    : QStringLiteral("NFe não autorizada pela SEFAZ(SEM VALIDADE FISCAL)");
        marca(s, 25, Qt::red, FFirstX + 5, FLastY - 5);
    }
    if (!FMarcaDaguaMSG.trimmed().isEmpty()) {
        SetFont(FontNameUsed, 25);
        SetBold(true);
        const double w = TextWidth(FMarcaDaguaMSG);
        // Centred along its slant between the left limit and the right margin.
        const double livre = std::max(0.0, (FLastX - (FFirstX + 15)) - w * std::cos(std::numbers::pi / 4));
        marca(FMarcaDaguaMSG, 25, kPrataRetrato, FFirstX + 15 + livre / 2, AlturaPagina() / 2 + w * std::sin(std::numbers::pi / 4) / 2);
    }
    if (contingenciaComAvisoRetrato(nfe.Ide.tpEmis)) {
        marca(QStringLiteral("DANFE em Contingência - impresso em"), 22, kPrataRetrato, FFirstX + 5, FLastY - 15);
        SetFont(FontNameUsed, 22);
        SetBold(true);
        const double linha = LineHeight() / std::sqrt(2.0);
        marca(QStringLiteral("decorrência de problemas técnicos"), 22, kPrataRetrato, FFirstX + 5 + linha,
              FLastY - 15 + linha);
    }
    SetFontText();
}

QString TDANFeRave::TextoCRT(TpcnCRT crt)
{
    switch (crt) {
    case TpcnCRT::crtSimplesNacional:
        return QStringLiteral("1 - SIMPLES NACIONAL");
    case TpcnCRT::crtSimplesExcessoReceita:
        return QStringLiteral("2 - SIMPLES NACIONAL, EXCESSO DE SUBLIMITE");
    case TpcnCRT::crtSimplesMEI:
        return QStringLiteral("4 - SIMPLES NACIONAL, MEI");
    default:
        return QStringLiteral("3 - REGIME NORMAL");
    }
}

double TDANFeRave::DesenharEmitente(double X, double Y)
{
    // Landscape: a wider box, so longer names and streets keep to one line.
    const double W = m_paisagem ? 106 : 85;
    if (FFormularioContinuo)
        return X + W;
    Box(0, X, Y, W, 30, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"));
    const QImage logo = LogoMarca();
    if (FExpandirLogoMarca && !logo.isNull()) {
        PrintImageRect(X + 1, Y + 3, X + W - 1, Y + 29, logo);
        return X + W;
    }
    const TNFe& nfe = NFeAtual();
    const TenderEmit& e = nfe.Emit.EnderEmit;
    SetFont(FontNameUsed, 12);
    SetBold(true);
    QString nome = nfe.Emit.xNome;
    QString segunda;
    const int limiteNome = m_paisagem ? 38 : 30;
    const bool duasLinhas = nome.size() > limiteNome;
    if (duasLinhas)
        segunda = QuebrarTextoFinal(nome, limiteNome);
    GotoXY(X, Y + 2);
    NewLine();
    PrintCenter(nome.trimmed(), X + W / 2);
    if (duasLinhas) {
        NewLine();
        PrintCenter(segunda.trimmed(), X + W / 2);
    }
    YPos += 2;
    double esquerda = X;
    if (!logo.isNull()) {
        esquerda = duasLinhas ? X + 21 : X + 26;
        PrintImageRect(X + 1, YPos, esquerda, YPos + (duasLinhas ? 15 : 20), logo);
    }
    SetFont(FontNameUsed, 8);
    SetBold(true);
    YPos += 1.5;
    const double centro = (esquerda + X + W) / 2;
    QString rua = ruaRetrato(e.xLgr, e.nro, e.xCpl);
    const QString resto = QuebrarTextoFinal(rua, (logo.isNull() ? 48 : 38) + (m_paisagem ? 16 : 0));
    QStringList linhas;
    linhas << rua.trimmed();
    linhas << resto.trimmed() + e.xBairro + QStringLiteral(" - ") + FormatarCEP(e.CEP);
    linhas << e.xMun + QStringLiteral(" - ") + e.UF;
    linhas << QStringLiteral("CRT: ") + TextoCRT(nfe.Emit.CRT);
    QString fone = QStringLiteral("FONE: ") + FormatarFone(e.fone);
    if (!FFax.trimmed().isEmpty())
        fone += QStringLiteral(" / FAX: ") + FormatarFone(FFax);
    linhas << fone;
    if (!duasLinhas) {
        linhas << FSite << FEmail;
    } else if (!FSite.trimmed().isEmpty() && !FEmail.trimmed().isEmpty()) {
        linhas << FSite + QStringLiteral(" - ") + FEmail;
    } else if (FSite.trimmed().isEmpty()) {
        linhas << FEmail;
    }
    for (const QString& l : linhas) {
        PrintCenter(l, centro);
        NewLine();
    }
    SetBold(false);
    return X + W;
}

double TDANFeRave::DesenharQuadroDANFE(double X, double Y)
{
    const TNFe& nfe = NFeAtual();
    // Landscape: 41 wide for every face, the texts centred on X + 20.
    const double w = m_paisagem ? 41 : FontNameUsed.contains(QLatin1String("Courier")) ? 37 : 36;
    const double centro = m_paisagem ? X + 20 : X + w / 2;
    Box(kOcultaEsquerda, X, Y, w, 30);
    if (!FFormularioContinuo) {
        SetFont(FontNameUsed, 12);
        SetBold(true);
        GotoXY(X, Y);
        NewLine();
        PrintXY(centro - TextWidth(QStringLiteral("DANFE")) / 2, YPos - 0.4, QStringLiteral("DANFE"));
        SetFont(FontNameUsed, 8);
        NewLine();
        PrintCenter(QStringLiteral("Documento Auxiliar da"), centro);
        NewLine();
        PrintCenter(QStringLiteral("Nota Fiscal Eletrônica"), centro);
        NewLine();
        YPos += 0.5;
        PrintXY(X + 10, YPos, QStringLiteral("0 - ENTRADA"));
        NewLine();
        PrintXY(X + 10, YPos, QStringLiteral("1 - SAÍDA"));
    }
    Box(0, X + 30, Y + 14.5, 4, 4);
    SetFont(FontNameUsed, FontSizeIdentDoc_Outros);
    SetBold(true);
    PrintXY(X + 31, Y + 17.8, nfe.Ide.tpNF == zvConversaoNFe::TpcnTipoNFe::tnSaida ? QStringLiteral("1") : QStringLiteral("0"));
    SetFont(FontNameUsed, 8);
    SetBold(true);
    GotoXY(X, Y + 20.4);
    NewLine();
    PrintCenter(QStringLiteral("N.º ") + FNumeroNF, centro);
    NewLine();
    // The sheet number is known only after the document's last page: it is left as a placeholder,
    // the line centred as if it read "9/9".
    const QString antes = QStringLiteral("SÉRIE ") + QString::number(nfe.Ide.serie)
                          + (m_paisagem ? QStringLiteral(" - FOLHA ") : QStringLiteral("-FOLHA "));
    const double inicio = centro - TextWidth(antes + QStringLiteral("9/9")) / 2;
    PrintXY(inicio, YPos, antes);
    PrintPageNumber(inicio + TextWidth(antes), kEsquerda);
    SetBold(false);
    return X + w;
}

double TDANFeRave::DesenharChaveAcesso(double X, double Y)
{
    const TNFe& nfe = NFeAtual();
    const double W = FLastX - X;
    const bool courier = FontNameUsed.contains(QLatin1String("Courier"));
    Box(kOcultaEsquerda, X, Y, W, 12.27);
    PrintBarCode128(zvAuxiliar::CaracteresDaChave(FChaveNFe), X + W / 2, Y + 1, m_paisagem ? 0.39 : 0.254, 10);

    const double tamanho = TamanhoFonteTexto;
    TamanhoFonteTexto = courier ? 6.3 : 8;
    Box(kOcultaTopo | kOcultaEsquerda, X, Y + 12.27, W, kAlturaCampo,
        FFormularioContinuo ? QStringLiteral(" ") : QStringLiteral("CHAVE DE ACESSO"), zvAuxiliar::FormatarChaveDeAcesso(FChaveNFe),
        kCentro);
    TamanhoFonteTexto = tamanho;

    const double yConsulta = Y + 12.27 + kAlturaCampo;
    Box(kOcultaTopo | kOcultaEsquerda, X, yConsulta, W, 12.27);
    const bool protocolo = mostraProtocoloRetrato(nfe.Ide.tpEmis);
    const QString textoProtocolo = protocolo ? TextoProtocolo() : FProtocoloNFe;
    // Landscape: two lines in a larger face, from 5 mm below the box's top.
    SetFont(FontNameUsed, courier ? 8 : m_paisagem ? 11 : 9);
    GotoXY(X, yConsulta);
    if (m_paisagem) {
        YPos += 5;
    } else {
        NewLine();
        YPos += 0.5;
    }
    QStringList linhas;
    if (!temDigitoRetrato(textoProtocolo)) {
        SetBold(true);
        SetFontColor(Qt::red);
        if (m_paisagem)
            linhas << QStringLiteral("N F E   A I N D A   N Ã O   F O I   A U T O R I Z A D A")
                   << QStringLiteral("P E L A   S E F A Z  (SEM VALIDADE FISCAL)");
        else
            linhas << QStringLiteral("N F E   A I N D A   N Ã O   F O I") << QStringLiteral("A U T O R I Z A D A   P E L A")
                   << QStringLiteral(" S E F A Z  (SEM VALIDADE FISCAL)");
    } else if (m_paisagem) {
        linhas << QStringLiteral("Consulta de autenticidade no portal nacional da NF-e")
               << kPortalNFeRetrato + QStringLiteral(" ou no site da Sefaz Autorizadora");
    } else {
        linhas << QStringLiteral("Consulta de autenticidade no portal nacional")
               << QStringLiteral("da NF-e ") + kPortalNFeRetrato + QStringLiteral(" ou")
               << QStringLiteral("no site da Sefaz Autorizadora");
    }
    for (const QString& l : linhas) {
        const double y = YPos;
        PrintXY(X + W / 2 - TextWidth(l) / 2, y, l);
        NewLine();
    }
    SetFontText();
    const double yFim = yConsulta + 12.27;
    if (protocolo)
        Box(kOcultaTopo | kOcultaEsquerda, X, yFim, W, kAlturaCampo, TituloProtocolo(), textoProtocolo, kCentro);
    return yFim;
}

double TDANFeRave::DesenharNaturezaOperacao(double X, double Y, double W)
{
    const TNFe& nfe = NFeAtual();
    Box(kOcultaTopo, X, Y, W, kAlturaCampo,
        FFormularioContinuo ? QStringLiteral(" ") : QStringLiteral("NATUREZA DA OPERAÇÃO"), nfe.Ide.natOp);
    const double y2 = Y + kAlturaCampo;
    if (FFormularioContinuo) {
        Box(kOcultaTopo, X + W, y2, FLastX - (X + W), kAlturaCampo, QStringLiteral(" "));
        return y2 + kAlturaCampo;
    }
    Box(kOcultaTopo, X, y2, 82, kAlturaCampo, QStringLiteral("INSCRIÇÃO ESTADUAL"), nfe.Emit.IE);
    Box(kOcultaTopo | kOcultaEsquerda, XPos, y2, m_paisagem ? 82 : 75, kAlturaCampo,
        QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO"), nfe.Emit.IEST);
    Box(kOcultaTopo | kOcultaEsquerda, XPos, y2, FLastX - XPos, kAlturaCampo, QStringLiteral("C.N.P.J."),
        NotaUtil::FormatarCNPJ(nfe.Emit.CNPJCPF));
    return y2 + kAlturaCampo;
}

void TDANFeRave::DesenharTituloBloco(const QString& titulo, double X, double Y)
{
    SetFont(FontNameUsed, 7);
    SetBold(true);
    PrintXY(X, Y + 3, titulo);
    SetBold(false);
    GotoXY(X, Y + 3.5);
}

// ---- first-page blocks ---------------------------------------------------------------------------

void TDANFeRave::LinhaCampos(double X, double Y, bool bPrimeiraLinha, const QList<TCampo>& campos)
{
    double x = X;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        int ocultos = bPrimeiraLinha ? 0 : kOcultaTopo;
        if (i > 0)
            ocultos |= kOcultaEsquerda;
        const double largura = campos[i].Largura > 0 ? campos[i].Largura : FLastX - x;
        Box(ocultos, x, Y, largura, kAlturaCampo, campos[i].Titulo, campos[i].Texto, campos[i].Alinhamento);
        x = XPos;
    }
}

double TDANFeRave::DesenharDestinatario(double X, double Y)
{
    const TNFe& nfe = NFeAtual();
    const TDest& d = nfe.Dest;
    const TenderDest& e = d.EnderDest;
    const QString se = nfe.Ide.tpNF == zvConversaoNFe::TpcnTipoNFe::tnSaida ? QStringLiteral("Saida") : QStringLiteral("Entrada");
    QString hora;
    if (nfe.infNFe.GetVersao() == 2.0)
        hora = FormatarHora(nfe.Ide.hSaiEnt);
    else
        hora = FormatarHora(nfe.Ide.dSaiEnt);
    DesenharTituloBloco(QStringLiteral("DESTINATÁRIO / REMETENTE"), X, Y);
    const double y1 = YPos;
    LinhaCampos(X, y1, true,
                       {{QStringLiteral("Nome / Razão Social"), d.xNome, 132, kEsquerda},
                        {QStringLiteral("CNPJ / CPF"), FormatarCNPJCPF(d.CNPJCPF), 41, kCentro},
                        {QStringLiteral("Data de Emissão"), FormatarData(nfe.Ide.dEmi), 0, kCentro}});
    LinhaCampos(X, y1 + kAlturaCampo, false,
                       {{QStringLiteral("Endereço"), ruaRetrato(e.xLgr, e.nro, e.xCpl), 93, kEsquerda},
                        {QStringLiteral("Bairro"), e.xBairro, 50, kEsquerda},
                        {QStringLiteral("CEP"), FormatarCEP(e.CEP), 30, kCentro},
                        {QStringLiteral("Data de ") + se, FormatarData(nfe.Ide.dSaiEnt), 0, kCentro}});
    LinhaCampos(X, y1 + 2 * kAlturaCampo, false,
                       {{QStringLiteral("Município"), e.xMun, 85, kEsquerda},
                        {QStringLiteral("Fone / Fax"), FormatarFone(e.fone), 40, kCentro},
                        {QStringLiteral("Estado"), e.UF, 10, kCentro},
                        {QStringLiteral("Inscrição Estadual"), d.IE, 38, kCentro},
                        {QStringLiteral("Hora de ") + se, hora, 0, kCentro}});
    return y1 + 3 * kAlturaCampo;
}

double TDANFeRave::DesenharLocalRetirada(double X, double Y)
{
    const TRetirada& l = NFeAtual().Retirada;
    return DesenharBlocoLocal(X, Y, QStringLiteral("LOCAL DE RETIRADA"), l.CNPJCPF,
                              enderecoLocalRetrato(l.xLgr, l.nro, l.xCpl, l.xBairro, l.xMun, l.UF));
}

double TDANFeRave::DesenharLocalEntrega(double X, double Y)
{
    const TEntrega& l = NFeAtual().Entrega;
    return DesenharBlocoLocal(X, Y, QStringLiteral("LOCAL DE ENTREGA"), l.CNPJCPF,
                              enderecoLocalRetrato(l.xLgr, l.nro, l.xCpl, l.xBairro, l.xMun, l.UF));
}

// The pick-up and the delivery place are drawn alike: the block is left out with no CNPJ/CPF.
double TDANFeRave::DesenharBlocoLocal(double X, double Y, const QString& titulo, const QString& CNPJCPF,
                                      const QString& endereco)
{
    if (CNPJCPF.trimmed().isEmpty())
        return Y;
    DesenharTituloBloco(titulo, X, Y);
    const double y1 = YPos;
    const double tamanho = TamanhoFonteTexto;
    if (FontNameUsed.contains(QLatin1String("Courier")))
        TamanhoFonteTexto = 8;
    Box(0, X, y1, 34, kAlturaCampo, QStringLiteral("CNPJ/CPF"), FormatarCNPJCPF(CNPJCPF), kCentro);
    TamanhoFonteTexto = tamanho;
    Box(kOcultaEsquerda, XPos, y1, FLastX - XPos, kAlturaCampo, QStringLiteral("Endereço"), endereco);
    return y1 + kAlturaCampo;
}

double TDANFeRave::DesenharFatura(double X, double Y)
{
    const TNFe& nfe = NFeAtual();
    const TCobr& c = nfe.Cobr;
    const bool fatura = !c.Fat.nFat.trimmed().isEmpty();
    const bool duplicatas = c.Dup.Count() > 0;
    if (fatura || duplicatas) {
        DesenharTituloBloco(QStringLiteral("FATURA/DUPLICATAS"), X, Y);
        double y1 = YPos;
        if (fatura) {
            Box(kOcultaDireita, X, y1, 30, kAlturaCampo, QStringLiteral("Número da Fatura"), c.Fat.nFat);
            Box(kOcultaEsquerda | kOcultaDireita, XPos, y1, 30, kAlturaCampo, QStringLiteral("Valor Original"),
                valorRetrato(c.Fat.vOrig));
            Box(kOcultaEsquerda | kOcultaDireita, XPos, y1, 30, kAlturaCampo, QStringLiteral("Valor do Desconto"),
                valorRetrato(c.Fat.vDesc));
            Box(kOcultaEsquerda, XPos, y1, FLastX - XPos, kAlturaCampo, QStringLiteral("Valor Líquido"),
                valorRetrato(c.Fat.vLiq));
            y1 += kAlturaCampo;
        }
        if (!duplicatas)
            return y1;
        const bool courier = FontNameUsed.contains(QLatin1String("Courier"));
        auto tabs = [this, X] {
            ClearTabs();
            for (int g = 0; g < 3; ++g) {
                const double gx = X + 67 * g;
                SetTab(gx + 1, kEsquerda, 25);
                SetTab(gx + 22, kCentro, 19);
                SetTab(gx + 42, kDireita, 20);
            }
        };
        SetFontTitle();
        SetUnderline(true);
        tabs();
        GotoXY(X, y1);
        NewLine();
        for (int g = 0; g < 3; ++g) {
            PrintTab(QStringLiteral("NÚMERO"));
            PrintTab(QStringLiteral("VENCIMENTO"));
            PrintTab(QStringLiteral("VALOR"));
        }
        const double tamanho = TamanhoFonteTexto;
        TamanhoFonteTexto = courier ? 8 : 7;
        SetFontText();
        tabs();
        for (int i = 0; i < c.Dup.Count(); ++i) {
            if (i % 3 == 0)
                NewLine();
            const TDupCollectionItem& d = c.Dup[i];
            PrintTab(d.nDup);
            PrintTab(FormatarData(d.dVenc));
            PrintTab(valorRetrato(d.vDup));
        }
        const double altura = YPos - Y - GetFontHeigh() - (fatura ? kAlturaCampo : 0) + 1;
        TamanhoFonteTexto = tamanho;
        const double yFim = YPos;
        Box(0, X, y1, 67, altura);
        Box(kOcultaEsquerda, X + 67, y1, 67, altura);
        Box(kOcultaEsquerda, X + 134, y1, FLastX - (X + 134), altura);
        SetFontText();
        // The next block starts below the frames, whichever ends lower.
        return std::max(yFim, y1 + altura);
    }
    const zvConversao::TpcnIndicadorPagamento indPag = IndicadorPagamento();
    if (indPag == zvConversao::TpcnIndicadorPagamento::ipVista || indPag == zvConversao::TpcnIndicadorPagamento::ipPrazo) {
        DesenharTituloBloco(QStringLiteral("FATURA/DUPLICATAS"), X, Y);
        const double y1 = YPos;
        Box(0, X, y1, FLastX - X, kAlturaCampo, QStringLiteral(" "),
            indPag == zvConversao::TpcnIndicadorPagamento::ipVista ? QStringLiteral("PAGAMENTO À VISTA")
                                                                          : QStringLiteral("PAGAMENTO A PRAZO"));
        return y1 + kAlturaCampo;
    }
    return Y;
}

double TDANFeRave::DesenharCalculoImposto(double X, double Y)
{
    const TNFe& nfe = NFeAtual();
    const TICMSTot& t = nfe.Total.ICMSTot;
    DesenharTituloBloco(QStringLiteral("CÁLCULO DO IMPOSTO"), X, Y);
    const double y1 = YPos;
    const bool tributos = t.vTotTrib != TDecimal4();
    const double w = tributos ? 28.5 : 38.5;
    QList<TCampo> linha1 = {{QStringLiteral("Base de Cálc. ICMS"), valorRetrato(t.vBC), w, kDireita},
                                   {QStringLiteral("Valor do ICMS"), valorRetrato(t.vICMS), w, kDireita},
                                   {QStringLiteral("Base Cálc. ICMS Subst."), valorRetrato(t.vBCST), w, kDireita},
                                   {QStringLiteral("Valor ICMS Subst."), valorRetrato(t.vST), w, kDireita}};
    if (tributos) {
        QString titulo = QStringLiteral("V.Aprox.Tributos");
        if (!FTributosFonte.trimmed().isEmpty())
            titulo += QStringLiteral(" (Fonte:") + FTributosFonte + QLatin1Char(')');
        QString texto = valorRetrato(t.vTotTrib);
        double base = 0;
        if (FTributosPercentual == zvConversao::TpcnPercentualTributos::ptValorProdutos && t.vProd > TDecimal4())
            base = d4Retrato(t.vProd) - d4Retrato(t.vDesc);
        else if (FTributosPercentual == zvConversao::TpcnPercentualTributos::ptValorNF && t.vNF > TDecimal4())
            base = d4Retrato(t.vNF);
        if (base > 0)
            texto += QStringLiteral(" (") + FormatarValor(d4Retrato(t.vTotTrib) * 100 / base) + QStringLiteral("%)");
        linha1.append({titulo, texto, 40, kDireita});
    }
    linha1.append({QStringLiteral("Valor Total dos Produtos"), valorRetrato(t.vProd), 0, kDireita});
    LinhaCampos(X, y1, true, linha1);
    LinhaCampos(X, y1 + kAlturaCampo, false,
                       {{QStringLiteral("Valor do Frete"), valorRetrato(t.vFrete), 30.8, kDireita},
                        {QStringLiteral("Valor do Seguro"), valorRetrato(t.vSeg), 30.8, kDireita},
                        {QStringLiteral("Desconto"), valorRetrato(t.vDesc), 30.8, kDireita},
                        {QStringLiteral("Outras Desp. Acessórias"), valorRetrato(t.vOutro), 30.8, kDireita},
                        {QStringLiteral("Valor do IPI"), valorRetrato(t.vIPI), 30.8, kDireita},
                        {QStringLiteral("VALOR TOTAL DA NOTA FISCAL"), valorRetrato(t.vNF), 0, kDireita}});
    // The reform's taxes, "por fora": the note's total with them beside.
    const TIBSCBSTot& r = nfe.Total.IBSCBSTot;
    if (!r.bInformado)
        return y1 + 2 * kAlturaCampo;
    LinhaCampos(X, y1 + 2 * kAlturaCampo, false,
                {{QStringLiteral("Base de Cálc. IBS/CBS"), valorRetrato(r.vBCIBSCBS), 30.8, kDireita},
                 {QStringLiteral("Valor do IBS UF"), valorRetrato(r.vIBSUF), 30.8, kDireita},
                 {QStringLiteral("Valor do IBS Mun."), valorRetrato(r.vIBSMun), 30.8, kDireita},
                 {QStringLiteral("Valor do IBS"), valorRetrato(r.vIBS), 30.8, kDireita},
                 {QStringLiteral("Valor da CBS"), valorRetrato(r.vCBS), 30.8, kDireita},
                 {QStringLiteral("V. TOTAL NF c/ IBS/CBS"), valorRetrato(r.vNFTot), 0, kDireita}});
    return y1 + 3 * kAlturaCampo;
}

double TDANFeRave::DesenharTransporte(double X, double Y)
{
    const TTransp& tr = NFeAtual().Transp;
    const bool courier = FontNameUsed.contains(QLatin1String("Courier"));
    DesenharTituloBloco(QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"), X, Y);
    double y = YPos;
    QString frete;
    switch (tr.modFrete) {
    case TpcnModalidadeFrete::mfContaEmitente:
        frete = QStringLiteral("0-EMITENTE");
        break;
    case TpcnModalidadeFrete::mfContaDestinatario:
        frete = QStringLiteral("1-DEST/REM");
        break;
    case TpcnModalidadeFrete::mfContaTerceiros:
        frete = QStringLiteral("2-TERCEIROS");
        break;
    case TpcnModalidadeFrete::mfSemFrete:
        frete = QStringLiteral("9-SEM FRETE");
        break;
    default:
        break;
    }
    const double tamanho = TamanhoFonteTexto;
    Box(0, X, y, 90, kAlturaCampo, QStringLiteral("Nome / Razão Social"), tr.Transporta.xNome);
    TamanhoFonteTexto = 8;
    Box(kOcultaEsquerda, XPos, y, 27, kAlturaCampo, QStringLiteral("Frete Por Conta"), frete, kCentro);
    TamanhoFonteTexto = FTamanhoFonte_ANTT;
    Box(kOcultaEsquerda, XPos, y, 19, kAlturaCampo, QStringLiteral("Código ANTT"), tr.veicTransp.RNTC, kCentro);
    TamanhoFonteTexto = tamanho;
    Box(kOcultaEsquerda, XPos, y, 22, kAlturaCampo, QStringLiteral("Placa do Veículo"), tr.veicTransp.placa, kCentro);
    Box(kOcultaEsquerda, XPos, y, 8, kAlturaCampo, QStringLiteral("UF"), tr.veicTransp.UF, kCentro);
    if (courier)
        TamanhoFonteTexto = 8;
    Box(kOcultaEsquerda, XPos, y, FLastX - XPos, kAlturaCampo, QStringLiteral("CNPJ / CPF"),
        FormatarCNPJCPF(tr.Transporta.CNPJCPF), kCentro);
    TamanhoFonteTexto = tamanho;
    y += kAlturaCampo;
    LinhaCampos(X, y, false,
                       {{QStringLiteral("Endereço"), tr.Transporta.xEnder, 90, kEsquerda},
                        {QStringLiteral("Município"), tr.Transporta.xMun, 68, kCentro},
                        {QStringLiteral("UF"), tr.Transporta.UF, 8, kCentro},
                        {QStringLiteral("Inscrição Estadual"), tr.Transporta.IE, 0, kCentro}});
    y += kAlturaCampo;
    for (int i = 0; i < tr.Vol.Count(); ++i) {
        const TVolCollectionItem& v = tr.Vol[i];
        LinhaCampos(X, y, false,
                           {{QStringLiteral("Quantidade"), QString::number(v.qVol), 20, kDireita},
                            {QStringLiteral("Espécie"), v.esp, 34, kCentro},
                            {QStringLiteral("Marca"), v.marca, 50, kCentro},
                            {QStringLiteral("Numero"), v.nVol, 30, kCentro},
                            {QStringLiteral("Peso Bruto"), FormatarValor(d4Retrato(v.pesoB), QStringLiteral("0.000")), 30, kDireita},
                            {QStringLiteral("Peso Líquido"), FormatarValor(d4Retrato(v.pesoL), QStringLiteral("0.000")), 0,
                             kDireita}});
        y += kAlturaCampo;
    }
    return y;
}

// ---- bottom blocks, drawn upwards ------------------------------------------------------------------

double TDANFeRave::DesenharISSQN(double X, double Ybottom)
{
    const TNFe& nfe = NFeAtual();
    const TISSQNtot& t = nfe.Total.ISSQNtot;
    if (!(t.vServ > TDecimal4()))
        return Ybottom;
    const double topo = Ybottom - kAlturaCampo - 4;
    DesenharTituloBloco(QStringLiteral("CÁLCULO DO ISSQN"), X, topo);
    LinhaCampos(X, topo + 4, true,
                       {{QStringLiteral("Inscrição Municipal"), nfe.Emit.IM, 50, kEsquerda},
                        {QStringLiteral("Valor Total dos Serviços"), valorRetrato(t.vServ), 48, kDireita},
                        {QStringLiteral("Base de Cálculo do ISSQN"), valorRetrato(t.vBC), 48, kDireita},
                        {QStringLiteral("Valor do ISSQN"), valorRetrato(t.vISS), 0, kDireita}});
    return topo;
}

double TDANFeRave::DesenharDadosAdicionais(double X, double Ybottom, double H)
{
    const bool primeiraPagina = FPageNum == 1;
    const double largura = primeiraPagina ? 124 : FLastX - X;
    const double x1 = X + 1;
    const double x2 = X + largura - 2;
    SetFont(FontNameUsed, FTamanhoFonte_infComplementares);
    const double alturaLinha = GetFontHeigh();
    // The lines a box of height h holds: from two lines below its top, less a share kept free.
    auto cabem = [&](double h) {
        const double livre = h - 2 * alturaLinha;
        return static_cast<int>(std::lround(livre / alturaLinha)) - static_cast<int>(std::lround(h * 2 / 32));
    };
    if (FExpandirDadosAdicionaisAuto && !FMemoInfCpl.isEmpty()) {
        const int total = static_cast<int>(QuebraLinhas(FMemoInfCpl, x2 - x1).size());
        double h = H;
        double usada = H;
        while (h <= kDadosAdicionaisMaximoRetrato) {
            usada = h;
            const int l = std::max(1, cabem(h));
            if (l >= total)
                break;
            h = std::round(h * (l + 4) / l);
        }
        H = usada;
    }
    const double T = Ybottom - H - 4;
    DesenharTituloBloco(QStringLiteral("DADOS ADICIONAIS"), X, T);
    Box(0, X, T + 4, largura, H, QStringLiteral("Informações Complementares"));
    if (primeiraPagina)
        Box(kOcultaEsquerda, X + largura, T + 4, FLastX - (X + largura), H, QStringLiteral("Reservado ao Fisco"));
    SetFont(FontNameUsed, FTamanhoFonte_infComplementares);
    GotoXY(x1, T + 4);
    NewLines(2);
    // At least one line, so a box too low for its share still moves the text on.
    int linhas = cabem(H);
    if (!FMemoInfCpl.isEmpty())
        linhas = std::max(1, linhas);
    if (linhas > 0)
        FMemoInfCpl = PrintMemo(FMemoInfCpl, x1, x2, linhas);
    SetFontText();
    return T;
}

double TDANFeRave::DesenharRodape(double X, double Ybottom)
{
    SetFontTitle();
    const double y = Ybottom - 0.5;
    QString esquerda = QStringLiteral("DATA E HORA DA IMPRESSÃO: ")
                       + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!FUsuario.trimmed().isEmpty())
        esquerda += QStringLiteral(" - ") + FUsuario;
    PrintXY(X, y, esquerda);
    if (!FSistema.trimmed().isEmpty()) {
        const QString direita = QStringLiteral("Desenvolvido por ") + FSistema;
        PrintXY(FLastX - TextWidth(direita), y, direita);
    }
    return Ybottom - GetFontHeigh();
}

// ---- the item grid -------------------------------------------------------------------------------

const TDANFeRave::TColunaItem TDANFeRave::kColunasItens[18] = {
    {"CÓDIGO", "", kCentro},
    {"DESCRIÇÃO DO PRODUTO / SERVIÇO", "", kEsquerda},
    {"NCM/SH", "", kCentro},
    {"CST", "", kCentro},
    {"CFOP", "", kCentro},
    {"UND", "", kCentro},
    {"QUANT.", "", kDireita},
    {"VALOR", "UNITÁRIO", kDireita},
    {"VALOR", "TOTAL", kDireita},
    {"VALOR", "DESC.", kDireita},
    {"V.APROX", "TRIBUT.", kDireita},
    {"B.CÁLC.", "DO ICMS", kDireita},
    {"B.CÁLC.ICMS", "SUBST.TRIB.", kDireita},
    {"VAL.ICMS", "SUBST.TRIB.", kDireita},
    {"VALOR", "ICMS", kDireita},
    {"VALOR", "IPI", kCentro},
    {"ALÍQ.", "ICMS", kCentro},
    {"ALÍQ.", "IPI", kDireita},
};

void TDANFeRave::DesenharCabecalhoItens(double X, double Ytop, double Ybottom)
{
    const TNFe& nfe = NFeAtual();
    DesenharTituloBloco(QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"), X, Ytop);
    const double topo = YPos;
    Box(0, X, topo, FLastX - X, Ybottom - topo);
    double x = X;
    for (int c = 0; c < 17; ++c) {
        x += LarguraColunaItem[c];
        Line(x, topo, x, Ybottom);
    }
    SetFontTitle();
    SetBold(true);
    QStringList l1, l2;
    for (const TColunaItem& c : kColunasItens) {
        l1 << QString::fromUtf8(c.Linha1);
        l2 << QString::fromUtf8(c.Linha2);
    }
    if (nfe.Emit.CRT == TpcnCRT::crtSimplesNacional || nfe.Emit.CRT == TpcnCRT::crtSimplesMEI) {
        l1[3] = QStringLiteral("CSO");
        l2[3] = QStringLiteral("SN");
    } else if (nfe.Emit.CRT == TpcnCRT::crtSimplesExcessoReceita) {
        l2[3] = QStringLiteral("SN");
    }
    if (FImprimirDesconto && FImprimirDescPorc) {
        l1[9] = QStringLiteral("DESC. %");
        l2[9].clear();
    }
    if (FImprimirValorLiquido) {
        l1[8] = QStringLiteral("VALOR");
        l2[8] = QStringLiteral("LÍQUIDO");
    }
    ClearTabs();
    x = X;
    for (int c = 0; c < 18; ++c) {
        const double w = c == 17 ? FLastX - x : LarguraColunaItem[c];
        SetTab(x + 0.5, kCentro, w - 1);
        x += LarguraColunaItem[c];
    }
    GotoXY(X, topo);
    NewLine();
    for (int c = 0; c < 18; ++c)
        PrintTab(LarguraColunaItem[c] > 0 || c == 17 ? l1[c] : QString());
    NewLine();
    for (int c = 0; c < 18; ++c)
        PrintTab(LarguraColunaItem[c] > 0 || c == 17 ? l2[c] : QString());
    NewLine();
    Line(X, YPos - LineHeight() / 1.2, FLastX, YPos - LineHeight() / 1.2);
    SetFontTitle();
    ClearTabs();
    x = X;
    for (int c = 0; c < 18; ++c) {
        const double w = c == 17 ? FLastX - x : LarguraColunaItem[c];
        SetTab(x + 0.5, kColunasItens[c].Justificacao, std::max(0.0, w - 1));
        x += LarguraColunaItem[c];
    }
}

void TDANFeRave::DesenharItens(double X, bool bForcar)
{
    const TNFe& nfe = NFeAtual();
    if (IsPrintAllProd())
        return;
    SetFontTitle();
    const double alturaLinha = GetFontHeigh();
    const double x1 = X + LarguraColunaItem[0] + 0.5;
    const double x2 = X + LarguraColunaItem[0] + LarguraColunaItem[1];
    const QString mascaraQ = FMask_qCom.trimmed().isEmpty() ? MascaraZerosDecimais(FCasasDecimais_qCom) : FMask_qCom;
    const QString mascaraV = FMask_UnCom.trimmed().isEmpty() ? MascaraZerosDecimais(FCasasDecimais_vUnCom) : FMask_UnCom;
    // The lines of the area from the pen down, at least one.
    auto cabem = [&] {
        return std::max(1, static_cast<int>(std::floor((FLastItens - YPos) / alturaLinha - 0.25)) + 1);
    };
    if (!FRestoDescricao.isEmpty()) {
        QStringList resto = FRestoDescricao.split(QLatin1Char('\n'));
        const int n = std::min<int>(cabem(), static_cast<int>(resto.size()));
        for (int i = 0; i < n; ++i) {
            const double yl = YPos;
            PrintXY(x1, yl, resto.at(i));
            YPos = yl + alturaLinha;
        }
        FRestoDescricao = resto.mid(n).join(QLatin1Char('\n'));
        if (!FRestoDescricao.isEmpty())
            return;
    }
    int naPagina = 0;
    while (FDetIndex < nfe.Det.Count()) {
        if (FLinhasPorPagina != 0 && naPagina >= FLinhasPorPagina)
            break;
        const TDetCollectionItem& det = nfe.Det[FDetIndex];
        const TProd& p = det.Prod;
        const TICMS& icms = det.Imposto.ICMS;
        const TIPI& ipi = det.Imposto.IPI;
        QStringList descricao = QuebraLinhas(DescricaoItem(FDetIndex), x2 - x1);
        if (descricao.isEmpty())
            descricao << QString();
        const bool unidadeTributavel = !p.uTrib.trimmed().isEmpty() && p.uTrib.trimmed() != p.uCom.trimmed();
        int linhas = std::max<int>(static_cast<int>(descricao.size()), unidadeTributavel ? 2 : 1);
        // Landscape also ends the page when the item's extra lines would pass the area's bottom.
        const bool extrasNaoCabem = m_paisagem && YPos + LinhasExtrasItem(FDetIndex) * alturaLinha > FLastItens;
        if (YPos + (linhas - 1 + 0.25) * alturaLinha > FLastItens || extrasNaoCabem) {
            // An item taller than a whole empty area still starts on this page; the lines that
            // do not fit go on on the next.
            if (!(bForcar && naPagina == 0))
                break;
            linhas = std::min(cabem(), linhas);
            FRestoDescricao = descricao.mid(linhas).join(QLatin1Char('\n'));
            descricao = descricao.mid(0, linhas);
        }
        if (FDetIndex > 0)
            Line(X, YPos + 0.1 - alturaLinha, FLastX, YPos + 0.1 - alturaLinha);
        QString cst = zvConversao::OrigemMercadoriaToStr(icms.orig);
        cst += nfe.Emit.CRT == TpcnCRT::crtSimplesNacional || nfe.Emit.CRT == TpcnCRT::crtSimplesMEI ? zvConversao::CSOSNIcmsToStr(icms.CSOSN)
                                                            : zvConversao::CSTIcmsToStr(icms.CST);
        const double vProd = d4Retrato(p.vProd);
        const double vDesc = d4Retrato(p.vDesc);
        QString desconto;
        if (FImprimirDesconto) {
            if (FImprimirDescPorc) {
                const double base = d4Retrato(p.qCom) * p.vUnCom;
                // Landscape prints the share unrounded (to the default two decimals).
                const QString mascara = m_paisagem ? QString() : QStringLiteral("0.0");
                desconto = vDesc > 0 && base > 0 ? FormatarValor(vDesc * 100 / base, mascara) + QLatin1Char('%')
                                                 : FormatarValor(0);
            } else {
                desconto = FormatarValor(vDesc);
            }
        }
        const QStringList valores = {
            p.cProd,
            QString(),
            p.NCM + (p.EXTIPI.trimmed().isEmpty() ? QString() : QLatin1Char('/') + p.EXTIPI),
            cst,
            p.CFOP,
            p.uCom,
            FormatarValor(d4Retrato(p.qCom), mascaraQ),
            FormatarValor(p.vUnCom, mascaraV),
            FormatarValor(FImprimirValorLiquido ? vProd - vDesc : vProd),
            desconto,
            FImprimirTributosItem ? valorRetrato(det.Imposto.vTotTrib) : QString(),
            valorRetrato(icms.vBC),
            valorRetrato(icms.vBCST),
            valorRetrato(icms.vICMSST),
            valorRetrato(icms.vICMS),
            valorRetrato(ipi.vIPI),
            valorRetrato(icms.pICMS),
            valorRetrato(ipi.pIPI),
        };
        const double y = YPos;
        m_tab = 0;
        for (int c = 0; c < 18; ++c)
            // A column of no width prints nothing, rather than over its neighbour.
            PrintTab(LarguraColunaItem[c] > 0 || c == 17 ? valores[c] : QString());
        if (unidadeTributavel) {
            YPos = y + alturaLinha;
            m_tab = 5;
            PrintTab(p.uTrib);
            PrintTab(FormatarValor(d4Retrato(p.qTrib), QStringLiteral("0.0000")));
            PrintTab(FormatarValor(p.vUnTrib, QStringLiteral("0.0000")));
        }
        YPos = y;
        for (const QString& l : descricao) {
            const double yl = YPos;
            PrintXY(x1, yl, l);
            YPos = yl + alturaLinha;
        }
        YPos = y + linhas * alturaLinha;
        ++FDetIndex;
        ++naPagina;
        if (!FRestoDescricao.isEmpty())
            break; // the page is full, and the rest of this item comes first on the next
    }
}
