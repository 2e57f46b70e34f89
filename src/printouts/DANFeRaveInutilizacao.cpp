// The number-voiding printout and the printer's voiding operations.
#include "printouts/DANFeRaveEvento.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfe/InutNFe.h"
#include "dfe/nfe/ZvNFe.h"

using zvConversao::TpcnTipoAmbiente;

namespace {

// Zero is a field the reply did not bring: an empty box.
QString numeroInutilizacao(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

TInutilizacaoRave::TInutilizacaoRave(const TinutNFe& inutilizacao) :
    TRepresentacaoRave({}), Inutilizacao(inutilizacao)
{
}

void TInutilizacaoRave::RavePrint()
{
    LimpaPaginas();
    FNFIndex = 0;
    FCurrentPage = 0;
    FPageNum = 0;
    const double anterior = TamanhoFonteTexto;
    TamanhoFonteTexto = FTamanhoFonte_DemaisCampos;
    NovaFolha(QPageSize::A4, FPaisagemTrabalho);
    DesenharInutilizacao();
    TamanhoFonteTexto = anterior;
    FPageNum = 1;
    FCurrentPage = 1;
}

void TInutilizacaoRave::DesenharInutilizacao()
{
    const TRetInutNFe& ret = Inutilizacao.RetInutNFe;
    const bool homologacao = ret.tpAmb == TpcnTipoAmbiente::taHomologacao;
    DesenharCabecalho(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e"),
                      QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
                      homologacao, FFirstX + 5, 30);

    SetFont(FontNameUsed, 10);
    NewLines(2);
    double y = YPos + 2;
    Campo(10, y, 12, QStringLiteral("MODELO"), numeroInutilizacao(ret.Modelo), kCentro);
    Campo(XPos, y, 12, QStringLiteral("SÉRIE"), numeroInutilizacao(ret.Serie), kCentro);
    const QString faixa = ret.nNFIni == 0 && ret.nNFFin == 0
                              ? QString()
                              : QString::number(ret.nNFIni) + QStringLiteral(" a ") + QString::number(ret.nNFFin);
    Campo(XPos, y, 43, QStringLiteral("NÚMERAÇÃO"), faixa, kCentro);
    Campo(XPos, y, 43, QStringLiteral("ANO"), numeroInutilizacao(ret.ano), kCentro);
    const double xBarras = XPos;
    Quadro(xBarras, y, 80, 2 * kAlturaCampoEvento);
    DesenharCodigoBarras(ZvUtil::OnlyDigits(ret.nProt), xBarras + 41, y + 1);
    y += kAlturaCampoEvento;
    Campo(10, y, 109.8, QStringLiteral("AMBIENTE"),
          homologacao ? QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL") : QStringLiteral("PRODUÇÃO"), kEsquerda);
    y += kAlturaCampoEvento;
    const QString status = ret.cStat > 0 ? QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo : ret.xMotivo;
    Campo(10, y, 110, QStringLiteral("STATUS"), status, kEsquerda);
    Campo(XPos, y, 38, QStringLiteral("PROTOCOLO"), ret.nProt, kEsquerda);
    Campo(XPos, y, 42, QStringLiteral("DATA E HORÁRIO DO REGISTRO"), FormatarDataHora(ret.dhRecbto), kDireita);
    y += kAlturaCampoEvento;
    // The authority's reply does not repeat the justification; a voiding just made has it only in
    // its request.
    const QString justificativa = ret.xJust.trimmed().isEmpty() ? Inutilizacao.xJust : ret.xJust;
    Campo(10, y, 190, QStringLiteral("JUSTIFICATIVA"), justificativa, kEsquerda);

    DesenharRodape();
}

// ---- the printer's voiding operations -----------------------------------------------------------------

std::unique_ptr<TInutilizacaoRave> VEZEzUZaVOVOROvazOR::PreparaInutilizacao(const TinutNFe& inutilizacao) const
{
    const QByteArray logo = CarregarLogo();
    auto r = std::make_unique<TInutilizacaoRave>(inutilizacao);
    configura(*r, logo);
    r->FFormularioContinuo = FormularioContinuo;
    r->FPaisagemTrabalho = TipoDANFE != TpcnTipoImpressao::tiRetrato;
    r->FNumNFe = 1;
    r->Executa();
    return r;
}

QString VEZEzUZaVOVOROvazOR::ArquivoInutilizacaoPDF(const TinutNFe& inutilizacao) const
{
    // A voiding read back from its reply alone knows its id from there.
    QString id = inutilizacao.ID.isEmpty() ? inutilizacao.RetInutNFe.Id : inutilizacao.ID;
    const qsizetype i = id.indexOf(QLatin1String("ID"), 0, Qt::CaseInsensitive);
    if (i >= 0)
        id.remove(i, 2);
    return GetPathPDF().trimmed() + id + QStringLiteral("-procInutNFe.pdf");
}

void VEZEzUZaVOVOROvazOR::ImprimirINUTILIZACAO(const TNFe*)
{
    const std::unique_ptr<TInutilizacaoRave> r = PreparaInutilizacao(componente().InutNFe());
    imprime(*r, QStringLiteral("Visualizar EVENTO"), QStringLiteral("a inutilização"));
}

void VEZEzUZaVOVOROvazOR::ImprimirINUTILIZACAOPDF(const TNFe*)
{
    const TinutNFe& inutilizacao = componente().InutNFe();
    const std::unique_ptr<TInutilizacaoRave> r = PreparaInutilizacao(inutilizacao);
    gravaPDF(*r, ArquivoInutilizacaoPDF(inutilizacao), QStringLiteral("a inutilização"));
}
