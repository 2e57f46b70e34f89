// The DANFE in landscape on A4 (297 x 210 mm), on the report object's primitives. It follows the
// portrait layout block by block; what differs comes from two things: the receipt stub is a
// vertical strip at the left edge (its 22 mm kept free on every page), and each block below the
// header carries a 6-mm column on its left with the block's name printed upwards, instead of a
// heading above it.
#include "printouts/DANFeRave.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/nfe/NFe.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kCampoPaisagem = 5.7;             // a field box
constexpr double kRotuloPaisagem = 6;              // the label column of a block
constexpr double kCanhotoPaisagem = 22;            // the stub strip (16 + 6)
constexpr double kDadosAdicionaisPaisagem = 29;
constexpr double kDadosAdicionaisMaxPaisagem = 78; // the most the automatic height grows to

constexpr double kLarguraColunaPaisagem[18] = {15, 67, 13, 7, 7, 9, 15, 13, 13, 11, 11, 15, 15, 11, 11, 11, 7, 7};

QString valorPaisagem(const TDecimal4& v, const QString& mascara = QString())
{
    return TDANFeRave::FormatarValor(v.ParaDouble(), mascara);
}

// Sets the content size for the boxes of one block and puts the document's size back after.
class TTamanhoTextoPaisagem {
public:
    explicit TTamanhoTextoPaisagem(double pontos) : m_anterior(TDANFeRave::TamanhoFonteTexto)
    {
        TDANFeRave::TamanhoFonteTexto = pontos;
    }
    ~TTamanhoTextoPaisagem() { TDANFeRave::TamanhoFonteTexto = m_anterior; }
    TTamanhoTextoPaisagem(const TTamanhoTextoPaisagem&) = delete;
    TTamanhoTextoPaisagem& operator=(const TTamanhoTextoPaisagem&) = delete;

private:
    double m_anterior;
};

class TDANFeRavePaisagem {
public:
    explicit TDANFeRavePaisagem(TDANFeRave& rave) : r(rave), nfe(rave.NFeAtual()) {}

    void DesenharDANFEPaisagem();

private:
    double DesenharPagina();
    void DesenharCanhoto(double X, double Y);
    void DesenharMarcasDagua(double X);
    double DesenharDestinatario(double X, double Y);
    double DesenharLocal(double X, double Y, const QString& rotulo1, const QString& rotulo2, const QString& CNPJCPF,
                         const QString& endereco);
    double DesenharFatura(double X, double Y);
    double DesenharCalculoImposto(double X, double Y);
    double DesenharTransporte(double X, double Y);
    double DesenharISSQN(double X, double Ybottom);
    double DesenharDadosAdicionais(double X, double Ybottom, double H);
    void DesenharCabecalhoItens(double X, double Ytop, double Ybottom);
    void DesenharRotuloBloco(int flags, const QString& linha1, const QString& linha2, double top, double X,
                             double bottom);

    // The lines of additional information a box of height H holds (at least one, so a page
    // always takes some of the text).
    int linhasDadosAdicionais(double H) const;
    double alturaAutomaticaDadosAdicionais(double H, double largura);
    void caneta(const QColor& cor, Qt::PenStyle estilo = Qt::SolidLine);

    TDANFeRave& r;
    const TNFe& nfe;
    double m_xr = 0;
};

void TDANFeRavePaisagem::caneta(const QColor& cor, Qt::PenStyle estilo)
{
    // The border width is in tenths of a millimetre.
    r.SetPen(cor, std::max(1, r.FEspessuraBorda) * 0.1, estilo);
}

// ---- the document -----------------------------------------------------------------------------------

void TDANFeRavePaisagem::DesenharDANFEPaisagem()
{
    QList<double> w(std::begin(kLarguraColunaPaisagem), std::end(kLarguraColunaPaisagem));
    TDANFeRave::TamanhoFonteTexto = 10;
    TDANFeRave::TamanhoFonteTexto = r.FTamanhoFonte_DemaisCampos;
    if (r.FTamanhoCampoCodigo != 0) {
        w[1] += w[0] - r.FTamanhoCampoCodigo;
        w[0] = r.FTamanhoCampoCodigo;
    }
    if (!r.FImprimirDesconto) {
        // 10 of the discount's 11 mm; the last column's stretch to the edge takes the rest.
        w[0] += 2;
        w[1] += 8;
        w[9] = 0;
    }
    if (!r.FImprimirTributosItem) {
        w[1] += w[10];
        w[10] = 0;
    }
    // A wider right margin than the default comes off the description, once per document.
    if (std::abs(r.MargemDireita - 5.1) > 1e-9)
        w[1] -= r.MargemDireita - 5.1;
    r.LarguraColunaItem = w;
    r.FDetIndex = 0;
    r.FMemoInfCpl = r.MontaInfCpl();

    bool primeira = true;
    while (primeira || !r.IsPrintAllProd() || !r.IsPrintAllInfCpl()) {
        if (!primeira)
            r.NewPage();
        const int item = r.FDetIndex;
        const QString info = r.FMemoInfCpl;
        const QString resto = r.FRestoDescricao;
        const double x = DesenharPagina();
        // A continuation page whose frame took no line of the text takes its first item even
        // when taller than the area, the rest of it going on on the next: every page moves the
        // document on.
        const bool forcar =
            r.FPageNum > 1 && r.FMemoInfCpl == info && r.FDetIndex == item && r.FRestoDescricao == resto;
        r.DesenharItens(x, forcar);
        if (!primeira && item == r.FDetIndex && info == r.FMemoInfCpl && resto == r.FRestoDescricao)
            break; // never pages for ever
        primeira = false;
    }
}

// ---- the page frame -----------------------------------------------------------------------------------

double TDANFeRavePaisagem::DesenharPagina()
{
    caneta(r.FColorBorders);
    ++r.FPageNum;
    ++r.FCurrentPage;
    const bool primeira = r.FPageNum == 1;
    if (primeira) {
        r.FNumeroNF = zvAuxiliar::FormatarNumeroDocumento(QString::number(nfe.Ide.nNF));
        r.FChaveNFe = nfe.infNFe.ID.right(44);
        m_xr = r.FLastX;
    } else {
        r.FLastX = m_xr;
    }

    double X = r.FFirstX;
    double Y = r.FFirstY;
    DesenharCanhoto(X, Y);
    X += kCanhotoPaisagem;
    DesenharMarcasDagua(X);
    // The header blocks are the portrait's, in their landscape widths.
    const double xQuadro = r.DesenharEmitente(X, Y);
    const double xChave = r.DesenharQuadroDANFE(xQuadro, Y);
    Y = r.DesenharChaveAcesso(xChave, Y);
    Y = r.DesenharNaturezaOperacao(X, Y, xChave - X);
    caneta(Qt::black);

    double Yb = r.DesenharRodape(X, r.FLastY); // always on the last line above the bottom margin
    if (primeira) {
        Y = DesenharDestinatario(X, Y);
        Y = DesenharLocal(X, Y, QStringLiteral("RETI"), QStringLiteral("RADA"), nfe.Retirada.CNPJCPF,
                          TDANFeRave::Logradouro(nfe.Retirada.xLgr, nfe.Retirada.nro, nfe.Retirada.xCpl)
                              + QStringLiteral(" - ") + nfe.Retirada.xBairro + QStringLiteral(" - ")
                              + nfe.Retirada.xMun + QStringLiteral(" - ") + nfe.Retirada.UF);
        Y = DesenharLocal(X, Y, QStringLiteral("ENTRE"), QStringLiteral("GA"), nfe.Entrega.CNPJCPF,
                          TDANFeRave::Logradouro(nfe.Entrega.xLgr, nfe.Entrega.nro, nfe.Entrega.xCpl)
                              + QStringLiteral(" - ") + nfe.Entrega.xBairro + QStringLiteral(" - ")
                              + nfe.Entrega.xMun + QStringLiteral(" - ") + nfe.Entrega.UF);
        Y = DesenharFatura(X, Y);
        Y = DesenharCalculoImposto(X, Y);
        Y = DesenharTransporte(X, Y);
        Yb = DesenharDadosAdicionais(X, Yb, kDadosAdicionaisPaisagem);
        Yb = DesenharISSQN(X, Yb);
    } else if (!r.IsPrintAllInfCpl()) {
        Yb = DesenharDadosAdicionais(X, Yb, !r.IsPrintAllProd() ? kDadosAdicionaisPaisagem : Yb - Y);
    }
    r.FLastItens = Yb;

    // The grid needs room for its headings and one row; a first page too full for that leaves
    // the items to the next page.
    r.SetFontTitle();
    const double minimo = 3 * r.GetFontHeigh();
    if (!r.IsPrintAllProd() && r.FLastItens - Y >= minimo) {
        DesenharCabecalhoItens(X, Y, r.FLastItens);
    } else {
        // Nothing of the items goes on this page: no row fits above its bottom.
        r.FLastItens = Y;
        r.YPos = Y + minimo;
    }
    return X + kRotuloPaisagem;
}

// ---- the receipt stub ------------------------------------------------------------------------------------

void TDANFeRavePaisagem::DesenharCanhoto(double X, double Y)
{
    if (r.FPageNum != 1)
        return;
    const double YB = r.FLastY;
    const bool continuo = r.FFormularioContinuo;
    if (!continuo) {
        r.Box(0, X, Y, 16, 35);
        r.Box(TDANFeRave::kOcultaTopo, X, Y + 35, 8, YB - (Y + 35));
        r.Box(TDANFeRave::kOcultaTopo | TDANFeRave::kOcultaBase, X + 8, Y + 35, 8, 122);
        r.Box(TDANFeRave::kOcultaEsquerda, X + 8, Y + 157, 8, YB - (Y + 157));
    }

    r.SetFont(r.FontNameUsed, 8);
    r.SetBold(true);
    r.GotoXY(X, Y);
    r.NewLine();
    r.PrintCenter(QStringLiteral("NOTA"), X + 8);
    r.NewLine();
    r.PrintCenter(QStringLiteral("FISCAL"), X + 8);
    r.NewLine();
    r.PrintCenter(QStringLiteral("Nº"), X + 8);
    const double lh = r.LineHeight();
    r.SetRotation(90);
    const double xNumero = X + 1.5 + (16 - lh) / 2;
    r.PrintXY(xNumero, Y + 33, r.FNumeroNF);
    r.PrintXY(xNumero + lh, Y + 33, QStringLiteral("Série: ") + QString::number(nfe.Ide.serie));
    if (continuo)
        return;

    r.SetFontTitle();
    r.SetBold(true);
    r.SetRotation(90);
    const double fh = r.GetFontHeigh();
    double x = X + fh + 0.5;
    const QString recebemos = QStringLiteral("Recebemos de ") + nfe.Emit.xNome;
    const QString constantes = QStringLiteral("os produtos / serviços constantes da Nota Fiscal indicada ao lado");
    const QString declaracao = recebemos + QLatin1Char(' ') + constantes;
    if (declaracao.size() >= 123) {
        r.PrintXY(x, YB - 2, recebemos);
        x += fh;
        r.PrintXY(x, YB - 2, constantes);
    } else {
        r.PrintXY(x, YB - 2, declaracao);
    }
    if (r.FExibirResumoCanhoto) {
        r.PrintXY(x + 2.5, YB - 2, r.ResumoCanhoto());
    }

    r.SetFontTitle();
    r.SetRotation(90);
    const double xAssinatura = X + 8 + r.LineHeight();
    r.PrintXY(xAssinatura, Y + 156, QStringLiteral("Identificação e Assinatura do Recebedor"));
    r.PrintXY(xAssinatura, YB - 2, QStringLiteral("Data de Recebimento"));

    caneta(r.FColorBorders, Qt::DotLine);
    r.Line(X + 19, r.FFirstY, X + 19, YB);
    caneta(r.FColorBorders);
}

// ---- watermarks --------------------------------------------------------------------------------------------

void TDANFeRavePaisagem::DesenharMarcasDagua(double X)
{
    const QColor prata(0xC0, 0xC0, 0xC0);
    const double YB = r.FLastY;
    const auto marca = [this](double pontos, const QColor& cor) {
        r.SetFont(r.FontNameUsed, pontos);
        r.SetBold(true);
        r.SetUnderline(true);
        r.SetRotation(33);
        r.SetFontColor(cor);
    };
    const int cStat = nfe.procNFe.cStat;
    const TpcnTipoEmissao tpEmis = nfe.Ide.tpEmis;
    if (nfe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao) {
        marca(28, prata);
        r.PrintXY(X + 5, YB - 5, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    } else if (r.Cancelada()) {
        marca(28, Qt::red);
        r.PrintXY(X + 5, YB - 5, QStringLiteral("NFe Cancelada"));
    } else if (cStat == 110) {
        marca(28, Qt::red);
        r.PrintXY(X + 5, YB - 5, QStringLiteral("NFe Denegada"));
    } else if (!TDANFeRave::Autorizada(cStat) && tpEmis != TpcnTipoEmissao::teContingencia && tpEmis != TpcnTipoEmissao::teFSDA
               && r.FProtocoloNFe.trimmed().size() < 15) {
        marca(28, Qt::red);
        r.PrintXY(X + 5, YB - 5,
                  cStat > 0 ? QString::number(cStat) + QLatin1Char('-') + nfe.procNFe.xMotivo
                            : QStringLiteral("NFe não autorizada pela SEFAZ(SEM VALIDADE FISCAL)"));
    }
    if (!r.FMarcaDaguaMSG.isEmpty()) {
        marca(25, prata);
        r.PrintXY(r.FFirstX + 15, r.AlturaPagina() / 2, r.FMarcaDaguaMSG);
    }
    if (tpEmis == TpcnTipoEmissao::teContingencia || tpEmis == TpcnTipoEmissao::teSCAN
        || tpEmis == TpcnTipoEmissao::teFSDA || tpEmis == TpcnTipoEmissao::teSVCAN
        || tpEmis == TpcnTipoEmissao::teSVCRS) {
        marca(22, prata);
        r.PrintXY(X + 5, YB - 15, QStringLiteral("DANFE em Contingência - impresso em"));
        // A line lower across the slant: one line height at right angles to the 33-degree baseline.
        const double linha = r.LineHeight();
        const double inclinacao = 33 * std::numbers::pi / 180;
        r.PrintXY(X + 5 + linha * std::sin(inclinacao), YB - 15 + linha * std::cos(inclinacao),
                  QStringLiteral("decorrência de problemas técnicos"));
    }
}

// ---- the block label ------------------------------------------------------------------------------------------

void TDANFeRavePaisagem::DesenharRotuloBloco(int flags, const QString& linha1, const QString& linha2, double top,
                                             double X, double bottom)
{
    r.Box(flags | TDANFeRave::kOcultaDireita, X, top, kRotuloPaisagem, bottom - top);
    r.SetFont(r.FontNameUsed, 5);
    r.SetBold(true);
    r.SetRotation(90);
    const double fh = r.GetFontHeigh();
    const double meio = top + (bottom - top) / 2;
    double x = X + kRotuloPaisagem - fh - (linha2.isEmpty() ? 0 : fh);
    for (const QString& linha : {linha1, linha2}) {
        if (linha.isEmpty())
            continue;
        // Reading upwards, centred on the middle of the box's height.
        r.PrintXY(x, meio + r.TextWidth(linha) / 2, linha);
        x += fh;
    }
    r.SetRotation(0);
}

// ---- first-page blocks -------------------------------------------------------------------------------------------

double TDANFeRavePaisagem::DesenharDestinatario(double X, double Y)
{
    const double xc = X + kRotuloPaisagem;
    const int topo = r.FFormularioContinuo ? 0 : TDANFeRave::kOcultaTopo;
    const int seguinte = TDANFeRave::kOcultaTopo | TDANFeRave::kOcultaEsquerda;
    const QString saiEnt = nfe.Ide.tpNF == TpcnTipoNFe::tnSaida ? QStringLiteral("Saida") : QStringLiteral("Entrada");
    const TenderDest& e = nfe.Dest.EnderDest;
    const double h = 6;

    r.Box(topo, xc, Y, 192, h, QStringLiteral("Nome / Razão Social"), nfe.Dest.xNome);
    r.Box(topo | TDANFeRave::kOcultaEsquerda, r.XPos, Y, 41, h, QStringLiteral("CNPJ / CPF"),
          TDANFeRave::FormatarCNPJCPF(nfe.Dest.CNPJCPF), TDANFeRave::kCentro);
    r.Box(topo | TDANFeRave::kOcultaEsquerda, r.XPos, Y, 0, h, QStringLiteral("Data de Emissão"),
          TDANFeRave::FormatarData(nfe.Ide.dEmi), TDANFeRave::kCentro, true, false, true);

    const double Y2 = r.YPos;
    r.Box(TDANFeRave::kOcultaTopo, xc, Y2, 136, h, QStringLiteral("Endereço"),
          TDANFeRave::Logradouro(e.xLgr, e.nro, e.xCpl));
    r.Box(seguinte, r.XPos, Y2, 56, h, QStringLiteral("Bairro"), e.xBairro);
    r.Box(seguinte, r.XPos, Y2, 38, h, QStringLiteral("CEP"), TDANFeRave::FormatarCEP(e.CEP), TDANFeRave::kCentro);
    r.Box(seguinte, r.XPos, Y2, 0, h, QStringLiteral("Data de ") + saiEnt, TDANFeRave::FormatarData(nfe.Ide.dSaiEnt),
          TDANFeRave::kCentro, true, false, true);

    const double Y3 = r.YPos;
    const QString hora = nfe.infNFe.GetVersao() == 2.0 ? TDANFeRave::FormatarHora(nfe.Ide.hSaiEnt)
                                                       : TDANFeRave::FormatarHora(nfe.Ide.dSaiEnt);
    r.Box(TDANFeRave::kOcultaTopo, xc, Y3, 136, h, QStringLiteral("Município"), e.xMun);
    r.Box(seguinte, r.XPos, Y3, 43, h, QStringLiteral("Fone / Fax"), TDANFeRave::FormatarFone(e.fone),
          TDANFeRave::kCentro);
    r.Box(seguinte, r.XPos, Y3, 13, h, QStringLiteral("Estado"), e.UF, TDANFeRave::kCentro);
    r.Box(seguinte, r.XPos, Y3, 38, h, QStringLiteral("Inscrição Estadual"), nfe.Dest.IE, TDANFeRave::kCentro);
    r.Box(seguinte, r.XPos, Y3, 0, kCampoPaisagem, QStringLiteral("Hora de ") + saiEnt, hora, TDANFeRave::kCentro, true,
          false, true);
    const double fim = r.YPos;
    DesenharRotuloBloco(topo, QStringLiteral("DESTINATÁRIO /"), QStringLiteral("REMETENTE"), Y, X, fim);
    return fim;
}

double TDANFeRavePaisagem::DesenharLocal(double X, double Y, const QString& rotulo1, const QString& rotulo2,
                                         const QString& CNPJCPF, const QString& endereco)
{
    if (CNPJCPF.trimmed().isEmpty())
        return Y;
    const double h = 6.7;
    r.Box(TDANFeRave::kOcultaTopo, X + kRotuloPaisagem, Y, 50, h, QStringLiteral("CNPJ/CPF"),
          TDANFeRave::FormatarCNPJCPF(CNPJCPF), TDANFeRave::kCentro);
    r.Box(TDANFeRave::kOcultaTopo | TDANFeRave::kOcultaEsquerda, r.XPos, Y, 0, h, QStringLiteral("Endereço"), endereco,
          TDANFeRave::kEsquerda, true, false, true);
    const double fim = r.YPos;
    DesenharRotuloBloco(TDANFeRave::kOcultaTopo, rotulo1, rotulo2, Y, X, fim);
    return fim;
}

double TDANFeRavePaisagem::DesenharFatura(double X, double Y)
{
    const double xc = X + kRotuloPaisagem;
    const TCobr& cobr = nfe.Cobr;
    const bool temFatura = !cobr.Fat.nFat.trimmed().isEmpty();
    const int duplicatas = cobr.Dup.Count();
    const int topo = TDANFeRave::kOcultaTopo;

    if (!temFatura && duplicatas == 0) {
        const TpcnIndicadorPagamento indPag = r.IndicadorPagamento();
        if (indPag != TpcnIndicadorPagamento::ipVista && indPag != TpcnIndicadorPagamento::ipPrazo)
            return Y;
        r.Box(topo, xc, Y, 0, kCampoPaisagem, QStringLiteral(" "),
              indPag == TpcnIndicadorPagamento::ipVista ? QStringLiteral("PAGAMENTO À VISTA")
                                                                : QStringLiteral("PAGAMENTO A PRAZO"),
              TDANFeRave::kEsquerda, true, false, true);
        const double fim = r.YPos;
        DesenharRotuloBloco(topo, QStringLiteral("FATU"), QStringLiteral("RAS"), Y, X, fim);
        return fim;
    }

    double yBloco = Y;
    if (temFatura) {
        r.Box(topo | TDANFeRave::kOcultaDireita, xc, Y, 30, kCampoPaisagem, QStringLiteral("Número da Fatura"),
              cobr.Fat.nFat);
        r.Box(TDANFeRave::kOcultaEsquerda | TDANFeRave::kOcultaDireita, r.XPos, Y, 30, kCampoPaisagem,
              QStringLiteral("Valor Original"), valorPaisagem(cobr.Fat.vOrig));
        r.Box(TDANFeRave::kOcultaEsquerda | TDANFeRave::kOcultaDireita, r.XPos, Y, 30, kCampoPaisagem,
              QStringLiteral("Valor do Desconto"), valorPaisagem(cobr.Fat.vDesc));
        r.Box(TDANFeRave::kOcultaEsquerda, r.XPos, Y, 30, kCampoPaisagem, QStringLiteral("Valor Líquido"),
              valorPaisagem(cobr.Fat.vLiq), TDANFeRave::kEsquerda, true, false, true);
        yBloco = Y + kCampoPaisagem;
    }

    double fim = yBloco;
    if (duplicatas > 0) {
        const bool courier = r.FontNameUsed.contains(QLatin1String("Courier"));
        const auto tabs = [this, xc] {
            r.ClearTabs();
            for (int g = 0; g < 4; ++g) {
                const double x0 = xc + g * 63;
                r.SetTab(x0 + 1, TDANFeRave::kEsquerda, 24);
                r.SetTab(x0 + 25, TDANFeRave::kCentro, 18);
                r.SetTab(x0 + 43, TDANFeRave::kDireita, g == 3 ? 18 : 19);
            }
        };
        r.SetFontTitle();
        r.SetUnderline(true);
        tabs();
        r.GotoXY(xc, yBloco);
        r.NewLine();
        for (int g = 0; g < 4; ++g) {
            r.PrintTab(QStringLiteral("NÚMERO"));
            r.PrintTab(QStringLiteral("VENCIMENTO"));
            r.PrintTab(QStringLiteral("VALOR"));
        }
        r.SetFont(r.FontNameUsed, courier ? 8 : 7);
        for (int i = 0; i < duplicatas; ++i) {
            if (i % 4 == 0)
                r.NewLine();
            const TDupCollectionItem& d = cobr.Dup[i];
            r.PrintTab(d.nDup);
            r.PrintTab(TDANFeRave::FormatarData(d.dVenc));
            r.PrintTab(valorPaisagem(d.vDup));
        }
        // Four frames from the heading line down to just below the last line of bills.
        const double altura = r.YPos - Y - (temFatura ? kCampoPaisagem : 0) + 1;
        for (int g = 0; g < 4; ++g) {
            const double x0 = xc + g * 63;
            r.Box(0, x0, yBloco, g == 3 ? r.FLastX - x0 : 63, altura);
        }
        fim = yBloco + altura;
    }

    const double h = fim - Y;
    QString rotulo1 = QStringLiteral("FATURAS"), rotulo2;
    if (h < 9) {
        rotulo1 = QStringLiteral("FATU");
        rotulo2 = QStringLiteral("RAS");
    } else if (h >= 11) {
        rotulo1 = QStringLiteral("FATURA /");
        rotulo2 = QStringLiteral("DUPLICATAS");
    }
    DesenharRotuloBloco(topo, rotulo1, rotulo2, Y, X, fim);
    return fim;
}

double TDANFeRavePaisagem::DesenharCalculoImposto(double X, double Y)
{
    const double xc = X + kRotuloPaisagem;
    const TICMSTot& t = nfe.Total.ICMSTot;
    const bool tributos = t.vTotTrib != TDecimal4{};
    const double w = tributos ? 39 : 50;
    const int direita = TDANFeRave::kDireita;

    r.Box(0, xc, Y, w, kCampoPaisagem, QStringLiteral("Base de Cálculo do ICMS"), valorPaisagem(t.vBC), direita);
    r.Box(0, r.XPos, Y, w, kCampoPaisagem, QStringLiteral("Valor do ICMS"), valorPaisagem(t.vICMS), direita);
    r.Box(0, r.XPos, Y, w, kCampoPaisagem, QStringLiteral("Base de Cálculo do ICMS Subst."), valorPaisagem(t.vBCST),
          direita);
    r.Box(0, r.XPos, Y, w, kCampoPaisagem, QStringLiteral("Valor do ICMS Substituição"), valorPaisagem(t.vST), direita);
    if (tributos) {
        QString titulo = QStringLiteral("V.Aprox.Tributos");
        if (!r.FTributosFonte.isEmpty())
            titulo += QStringLiteral(" (Fonte:") + r.FTributosFonte + QLatin1Char(')');
        // The share is taken over the exact figures, so a cent more or less never moves it.
        qint64 base = 0;
        if (r.FTributosPercentual == zvConversao::TpcnPercentualTributos::ptValorProdutos && t.vProd > TDecimal4{})
            base = t.vProd.Bruto() - t.vDesc.Bruto();
        else if (r.FTributosPercentual == zvConversao::TpcnPercentualTributos::ptValorNF && t.vNF > TDecimal4{})
            base = t.vNF.Bruto();
        QString texto = valorPaisagem(t.vTotTrib);
        if (base != 0)
            texto += QStringLiteral(" (") + TDANFeRave::FormatarValor(100.0 * t.vTotTrib.Bruto() / base)
                     + QStringLiteral("%)");
        r.Box(0, r.XPos, Y, 44, kCampoPaisagem, titulo, texto, direita);
    }
    r.Box(0, r.XPos, Y, 0, kCampoPaisagem, QStringLiteral("Valor Total dos Produtos"), valorPaisagem(t.vProd), direita,
          true, false, true);

    const double Y2 = r.YPos;
    r.Box(0, xc, Y2, 40, kCampoPaisagem, QStringLiteral("Valor do Frete"), valorPaisagem(t.vFrete), direita);
    r.Box(0, r.XPos, Y2, 40, kCampoPaisagem, QStringLiteral("Valor do Seguro"), valorPaisagem(t.vSeg), direita);
    r.Box(0, r.XPos, Y2, 39, kCampoPaisagem, QStringLiteral("Desconto"), valorPaisagem(t.vDesc), direita);
    r.Box(0, r.XPos, Y2, 40, kCampoPaisagem, QStringLiteral("Outras Despesas Acessórias"), valorPaisagem(t.vOutro),
          direita);
    r.Box(0, r.XPos, Y2, 41, kCampoPaisagem, QStringLiteral("Valor do IPI"), valorPaisagem(t.vIPI), direita);
    r.Box(0, r.XPos, Y2, 0, kCampoPaisagem, QStringLiteral("VALOR TOTAL DA NOTA FISCAL"), valorPaisagem(t.vNF),
          direita, true, false, true);
    // The reform's taxes, "por fora": the note's total with them beside.
    const TIBSCBSTot& ib = nfe.Total.IBSCBSTot;
    if (ib.bInformado) {
        const double Y3 = r.YPos;
        r.Box(0, xc, Y3, 40, kCampoPaisagem, QStringLiteral("Base de Cálculo do IBS/CBS"), valorPaisagem(ib.vBCIBSCBS),
              direita);
        r.Box(0, r.XPos, Y3, 40, kCampoPaisagem, QStringLiteral("Valor do IBS UF"), valorPaisagem(ib.vIBSUF), direita);
        r.Box(0, r.XPos, Y3, 39, kCampoPaisagem, QStringLiteral("Valor do IBS Municipal"), valorPaisagem(ib.vIBSMun),
              direita);
        r.Box(0, r.XPos, Y3, 40, kCampoPaisagem, QStringLiteral("Valor do IBS"), valorPaisagem(ib.vIBS), direita);
        r.Box(0, r.XPos, Y3, 41, kCampoPaisagem, QStringLiteral("Valor da CBS"), valorPaisagem(ib.vCBS), direita);
        r.Box(0, r.XPos, Y3, 0, kCampoPaisagem, QStringLiteral("V. TOTAL NF c/ IBS/CBS"), valorPaisagem(ib.vNFTot),
              direita, true, false, true);
    }
    const double fim = r.YPos;
    DesenharRotuloBloco(0, QStringLiteral("CALCULO"), QStringLiteral("IMPOSTO"), Y, X, fim);
    return fim;
}

double TDANFeRavePaisagem::DesenharTransporte(double X, double Y)
{
    const double xc = X + kRotuloPaisagem;
    const double h = kCampoPaisagem + 0.5;
    const TTransp& tr = nfe.Transp;
    const int centro = TDANFeRave::kCentro;

    QString frete;
    switch (tr.modFrete) {
    case TpcnModalidadeFrete::mfContaEmitente: frete = QStringLiteral("0-EMITENTE"); break;
    case TpcnModalidadeFrete::mfContaDestinatario: frete = QStringLiteral("1-DEST/REM"); break;
    case TpcnModalidadeFrete::mfContaTerceiros: frete = QStringLiteral("2-TERCEIROS"); break;
    case TpcnModalidadeFrete::mfSemFrete: frete = QStringLiteral("9-SEM FRETE"); break;
    default: break;
    }

    r.Box(0, xc, Y, 120, h, QStringLiteral("Nome / Razão Social"), tr.Transporta.xNome);
    {
        const TTamanhoTextoPaisagem tamanho(8);
        r.Box(0, r.XPos, Y, 29, h, QStringLiteral("Frete Por Conta"), frete, centro);
    }
    {
        const TTamanhoTextoPaisagem tamanho(r.FTamanhoFonte_ANTT);
        r.Box(0, r.XPos, Y, 23, h, QStringLiteral("Código ANTT"), tr.veicTransp.RNTC, centro);
    }
    r.Box(0, r.XPos, Y, 27, h, QStringLiteral("Placa do Veículo"), tr.veicTransp.placa, centro);
    r.Box(0, r.XPos, Y, 14, h, QStringLiteral("Estado"), tr.veicTransp.UF, centro);
    r.Box(0, r.XPos, Y, 0, h, QStringLiteral("CNPJ / CPF"), TDANFeRave::FormatarCNPJCPF(tr.Transporta.CNPJCPF), centro,
          true, false, true);

    const double Y2 = r.YPos;
    r.Box(0, xc, Y2, 132, h, QStringLiteral("Endereço"), tr.Transporta.xEnder);
    r.Box(0, r.XPos, Y2, 65, h, QStringLiteral("Município"), tr.Transporta.xMun, centro);
    r.Box(0, r.XPos, Y2, 14, h, QStringLiteral("Estado"), tr.Transporta.UF, centro);
    r.Box(0, r.XPos, Y2, 0, h, QStringLiteral("Inscrição Estadual"), tr.Transporta.IE, centro, true, false, true);

    const QString peso = QStringLiteral("###,###,###,##0.000");
    // A document without volumes still shows the row with its titles.
    const int volumes = std::max(1, tr.Vol.Count());
    for (int i = 0; i < volumes; ++i) {
        const double Yv = r.YPos;
        const bool vazio = tr.Vol.Count() == 0;
        const TVolCollectionItem vol = vazio ? TVolCollectionItem{} : tr.Vol[i];
        r.Box(0, xc, Yv, 41, h, QStringLiteral("Quantidade"), vazio ? QString() : QString::number(vol.qVol),
              TDANFeRave::kDireita);
        r.Box(0, r.XPos, Yv, 43, h, QStringLiteral("Espécie"), vol.esp, centro);
        r.Box(0, r.XPos, Yv, 44, h, QStringLiteral("Marca"), vol.marca, centro);
        r.Box(0, r.XPos, Yv, 41, h, QStringLiteral("Numero"), vol.nVol, centro);
        r.Box(0, r.XPos, Yv, 41, h, QStringLiteral("Peso Bruto"), vazio ? QString() : valorPaisagem(vol.pesoB, peso),
              TDANFeRave::kDireita);
        r.Box(0, r.XPos, Yv, 0, h, QStringLiteral("Peso Líquido"), vazio ? QString() : valorPaisagem(vol.pesoL, peso),
              TDANFeRave::kDireita, true, false, true);
    }
    const double fim = r.YPos;
    DesenharRotuloBloco(0, QStringLiteral("TRANSPORTADOR"), QStringLiteral("VOLUMES TRANSP."), Y, X, fim);
    return fim;
}

// ---- bottom blocks, drawn upwards ------------------------------------------------------------------------

double TDANFeRavePaisagem::DesenharISSQN(double X, double Ybottom)
{
    const TISSQNtot& t = nfe.Total.ISSQNtot;
    if (!(t.vServ > TDecimal4{}))
        return Ybottom;
    const double h = 6.7;
    const double top = Ybottom - h;
    const int direita = TDANFeRave::kDireita;
    DesenharRotuloBloco(TDANFeRave::kOcultaTopo, QStringLiteral("CALC."), QStringLiteral("ISSQN"), top, X, Ybottom);
    r.Box(TDANFeRave::kOcultaTopo | TDANFeRave::kOcultaBase, X + kRotuloPaisagem, top, 62, h,
          QStringLiteral("Inscrição Municipal"), nfe.Emit.IM);
    r.Box(0, r.XPos, top, 63, h, QStringLiteral("Valor Total dos Serviços"), valorPaisagem(t.vServ), direita);
    r.Box(0, r.XPos, top, 63, h, QStringLiteral("Base de Cálculo do ISSQN"), valorPaisagem(t.vBC), direita);
    r.Box(TDANFeRave::kOcultaTopo | TDANFeRave::kOcultaBase | TDANFeRave::kOcultaEsquerda, r.XPos, top, 0, h,
          QStringLiteral("Valor do ISSQN"), valorPaisagem(t.vISS), direita, true, false, true);
    return top;
}

int TDANFeRavePaisagem::linhasDadosAdicionais(double H) const
{
    // The text starts two lines below the box's top; a margin of H * 2 / 29 lines stays free.
    const double fh = r.GetFontHeigh();
    const int linhas = static_cast<int>(std::lround((H - 2 * fh) / fh)) - static_cast<int>(std::lround(H * 2 / 29));
    return std::max(1, linhas);
}

double TDANFeRavePaisagem::alturaAutomaticaDadosAdicionais(double H, double largura)
{
    const int total = static_cast<int>(r.QuebraLinhas(r.FMemoInfCpl, largura).size());
    while (H <= kDadosAdicionaisMaxPaisagem) {
        const int linhas = linhasDadosAdicionais(H);
        if (total <= linhas)
            return H;
        const double maior = std::round(H * (linhas + 4) / linhas);
        if (maior > kDadosAdicionaisMaxPaisagem)
            return H; // the rest of the text flows to the next page
        H = maior;
    }
    return H;
}

double TDANFeRavePaisagem::DesenharDadosAdicionais(double X, double Ybottom, double H)
{
    const bool primeira = r.FPageNum == 1;
    const double xc = X + kRotuloPaisagem;
    const double largura = primeira ? 176 : r.FLastX - xc;
    r.SetFont(r.FontNameUsed, r.FTamanhoFonte_infComplementares);
    if (r.FExpandirDadosAdicionaisAuto)
        H = alturaAutomaticaDadosAdicionais(H, largura - 3);
    const double T = Ybottom - H;

    DesenharRotuloBloco(TDANFeRave::kOcultaTopo, QStringLiteral("DADOS ADICIONAIS"), QString(), T, X, Ybottom);
    r.Box(0, xc, T, largura, H, QStringLiteral("Informações Complementares"));
    if (primeira)
        r.Box(TDANFeRave::kOcultaEsquerda, xc + largura, T, r.FLastX - (xc + largura), H,
              QStringLiteral("Reservado ao Fisco"));

    r.SetFont(r.FontNameUsed, r.FTamanhoFonte_infComplementares);
    r.GotoXY(xc, T);
    r.NewLine();
    r.NewLine();
    // Letters too tall for the box still print their one line on this page, inside it as far
    // as they go, rather than below the paper's edge.
    r.YPos = std::min(r.YPos, Ybottom - 0.2 * r.GetFontHeigh());
    r.FMemoInfCpl = r.PrintMemo(r.FMemoInfCpl, xc + 1, xc + largura - 2, linhasDadosAdicionais(H));
    return T;
}

// ---- the product grid ---------------------------------------------------------------------------------------

void TDANFeRavePaisagem::DesenharCabecalhoItens(double X, double Ytop, double Ybottom)
{
    DesenharRotuloBloco(0, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"), QString(), Ytop, X, Ybottom);
    const double xg = X + kRotuloPaisagem;
    const QList<double>& w = r.LarguraColunaItem;
    r.Box(0, xg, Ytop, r.FLastX - xg, Ybottom - Ytop);
    double x = xg;
    for (int i = 0; i < 17; ++i) {
        x += w[i];
        r.Line(x, Ytop, x, Ybottom);
    }

    QString cab1[18], cab2[18];
    for (int i = 0; i < 18; ++i) {
        cab1[i] = QString::fromUtf8(TDANFeRave::kColunasItens[i].Linha1);
        cab2[i] = QString::fromUtf8(TDANFeRave::kColunasItens[i].Linha2);
    }
    if (nfe.Emit.CRT == TpcnCRT::crtSimplesNacional || nfe.Emit.CRT == TpcnCRT::crtSimplesMEI) {
        cab1[3] = QStringLiteral("CSO");
        cab2[3] = QStringLiteral("SN");
    }
    if (r.FImprimirDesconto && r.FImprimirDescPorc) {
        cab1[9] = QStringLiteral("DESC. %");
        cab2[9].clear();
    }
    if (r.FImprimirValorLiquido) {
        cab1[8] = QStringLiteral("VALOR");
        cab2[8] = QStringLiteral("LÍQUIDO");
    }

    const auto tabs = [this, xg, &w](bool cabecalho) {
        r.ClearTabs();
        double xt = xg;
        for (int i = 0; i < 18; ++i) {
            const double largura = i == 17 ? r.FLastX - xt : w[i];
            const int justificacao = cabecalho ? TDANFeRave::kCentro : TDANFeRave::kColunasItens[i].Justificacao;
            r.SetTab(xt + 0.5, justificacao, std::max(0.0, largura - 1));
            xt += w[i];
        }
    };
    r.SetFont(r.FontNameUsed, 5);
    r.SetBold(true);
    tabs(true);
    r.GotoXY(xg, Ytop);
    // A column left out (width 0) prints no heading over its neighbours.
    for (const QString* linha : {cab1, cab2}) {
        r.NewLine();
        for (int i = 0; i < 18; ++i)
            r.PrintTab(w[i] > 0 || i == 17 ? linha[i] : QString());
    }
    r.NewLine();
    const double linha = r.YPos - r.LineHeight() / 1.2;
    r.Line(xg, linha, r.FLastX, linha);

    // The first row's letters stand below that line in the item font.
    r.SetFontTitle();
    tabs(false);
    r.GotoXY(xg, linha + 0.85 * r.GetFontHeigh());
}

} // namespace

int TDANFeRave::LinhasExtrasItem(int i) const
{
    const TDetCollectionItem& det = NFeAtual().Det[i];
    int extras = 0;
    if (FImprimirDetalhamentoEspecifico) {
        if (!det.Prod.veicProd.chassi.trimmed().isEmpty())
            extras += 6;
        extras += det.Prod.med.Count();
    }
    if (!det.infAdProd.trimmed().isEmpty())
        extras += 1 + static_cast<int>(det.infAdProd.count(QLatin1Char(';')));
    extras += static_cast<int>(LinhasIbsCbsItem(det.Imposto.IBSCBS).count(QLatin1Char('\n')));
    return extras;
}

// The report object draws a landscape job with this layout.
[[maybe_unused]] static const bool registraDANFeRavePaisagem = [] {
    TDANFeRave::LayoutPaisagem() = [](TDANFeRave& rave) { TDANFeRavePaisagem(rave).DesenharDANFEPaisagem(); };
    return true;
}();
