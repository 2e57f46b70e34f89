// The event printout (correction letter, cancellation and the other NF-e events), the parts it
// shares with the voiding printout, and the printer's event operations.
#include "printouts/DANFeRaveEvento.h"

#include "core/Texto.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/ZvNFe.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTpEvento;

namespace {

const QColor kPrataEvento(192, 192, 192);

// The shared content size, set for one page and given back after it: a DANFE printed before or
// after keeps its own.
class TTamanhoTextoEvento {
public:
    explicit TTamanhoTextoEvento(double pontos) : m_anterior(TDANFeRave::TamanhoFonteTexto)
    {
        TDANFeRave::TamanhoFonteTexto = pontos;
    }
    ~TTamanhoTextoEvento() { TDANFeRave::TamanhoFonteTexto = m_anterior; }
    TTamanhoTextoEvento(const TTamanhoTextoEvento&) = delete;
    TTamanhoTextoEvento& operator=(const TTamanhoTextoEvento&) = delete;

private:
    double m_anterior;
};

// A getter of the event that raises for a type it does not know prints as an empty box: the
// paper shows what was registered, and a missing description is no reason to print nothing.
template <typename F>
QString semFalhaEvento(F&& f)
{
    try {
        return f();
    } catch (const EventoException&) {
        return {};
    }
}

} // namespace

// ---- the parts both printouts share ------------------------------------------------------------------

QString TRepresentacaoRave::FormatarDataHoraEvento(const QDateTime& dh)
{
    if (!dh.isValid())
        return {};
    return dh.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

void TRepresentacaoRave::FonteTituloSecao()
{
    SetFont(FontNameUsed, 12);
    SetBold(true);
}

void TRepresentacaoRave::Campo(double x, double y, double largura, const QString& titulo, const QString& texto,
                               int alinhamento)
{
    Box(0, x, y, largura, kAlturaCampoEvento, titulo, texto, alinhamento, false, false, true);
    m_fundo = std::max(m_fundo, y + kAlturaCampoEvento);
}

void TRepresentacaoRave::Quadro(double x, double y, double largura, double altura)
{
    Box(0, x, y, largura, altura, QString(), QString(), kEsquerda, false, false, true);
    m_fundo = std::max(m_fundo, y + altura);
}

void TRepresentacaoRave::DesenharCodigoBarras(const QString& digitos, double xCentro, double y)
{
    if (!digitos.isEmpty())
        PrintBarCode128(digitos, xCentro, y, 0.254, 10);
}

void TRepresentacaoRave::DesenharCabecalho(const QString& sTitulo, const QString& sAviso, bool bHomologacao,
                                           double xMarca, double anguloMarca)
{
    if (bHomologacao) {
        SetFont(FontNameUsed, 25);
        SetBold(true);
        SetUnderline(true);
        SetFontColor(kPrataEvento);
        SetRotation(anguloMarca);
        PrintXY(xMarca, FLastY - 15, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    }
    SetPen(FColorBorders, FEspessuraBorda * 0.1);
    m_fundo = 0;
    Quadro(10, 10, 190, 18);
    FonteTituloSecao();
    NewLine();
    PrintCenter(sTitulo, 105);
    SetFont(FontNameUsed, 10);
    NewLine();
    PrintCenter(sAviso, 105);
    NewLine();
    PrintCenter(QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), 105);
}

void TRepresentacaoRave::DesenharRodape()
{
    SetFontTitle();
    // A cancellation with both parties fills an A5 sheet down to its margin: the line then goes
    // just below the last box rather than through it.
    const double y = std::max(FLastY, m_fundo + LineHeight());
    PrintXY(10, y,
            QStringLiteral("DATA E HORA DA IMPRESSÃO: ")
                + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QLatin1Char(' ')
                + FUsuario);
    if (!FSistema.trimmed().isEmpty()) {
        YPos = y;
        PrintRight(QStringLiteral("Desenvolvido por ") + FSistema, FLastX - 5);
    }
}

// ---- the event printout ----------------------------------------------------------------------------------

TEventoRave::TEventoRave(const TEventoNFe& eventos, QList<const TNFe*> documentos) :
    TRepresentacaoRave(std::move(documentos)), Eventos(eventos)
{
}

bool TEventoRave::EhCartaCorrecao(const TInfEvento& ev)
{
    return ev.tpEvento == TpcnTpEvento::teCCe;
}

QString TEventoRave::QuebrasCondicaoDeUso(const QString& texto)
{
    QString r = texto;
    r.replace(QLatin1String(";"), QLatin1String(";\n"));
    r.replace(QRegularExpression(QStringLiteral("com:(?= I)")), QStringLiteral("com:\n"));
    return r;
}

void TEventoRave::RavePrint()
{
    LimpaPaginas();
    FNFIndex = 0;
    FCurrentPage = 0;
    const TTamanhoTextoEvento tamanho(FTamanhoFonte_DemaisCampos);
    for (qsizetype i = 0; i < Eventos.Evento.size(); ++i) {
        FNFIndex = static_cast<int>(i);
        FPageNum = 0;
        // A correction letter needs the height of an A4 sheet for its two text frames; on an A5
        // or a landscape sheet the correction would run off the paper.
        if (EhCartaCorrecao(Eventos.Evento.at(i).InfEvento))
            NovaFolha(QPageSize::A4, false);
        else
            NovaFolha(QPageSize::A5, true);
        DesenharEvento();
        FPageNum = 1;
        ++FCurrentPage;
    }
}

void TEventoRave::DesenharEvento()
{
    const TInfEventoCollectionItem& item = Eventos.Evento.at(FNFIndex);
    const TInfEvento& ev = item.InfEvento;
    const TRetInfEvento& ret = item.RetInfEvento;
    const bool cce = EhCartaCorrecao(ev);
    const QString titulo = TInfEvento::DescricaoTipoEvento(ev.tpEvento);
    const bool homologacao = ev.tpAmb == TpcnTipoAmbiente::taHomologacao;

    DesenharCabecalho(titulo, QStringLiteral("Não possui valor fiscal, simples representação do evento indicado abaixo."),
                      homologacao, cce ? FFirstX + 10 : FFirstX + 5, cce ? 45 : 30);

    // The document the event is about.
    FonteTituloSecao();
    NewLines(3);
    PrintXY(10, YPos, QStringLiteral("NOTA FISCAL ELETRÔNICA - NF-e"));
    double y = YPos + 2;
    const QString chave = zvAuxiliar::CaracteresDaChave(ev.chNFe);
    SetFont(FontNameUsed, 10);
    Campo(10, y, 12, QStringLiteral("MODELO"), chave.mid(20, 2), kDireita);
    Campo(XPos, y, 12, QStringLiteral("SÉRIE"), chave.mid(22, 3), kDireita);
    Campo(XPos, y, 43, QStringLiteral("NÚMERO"), chave.mid(25, 9), kDireita);
    const QString mesAno = chave.size() >= 6 ? chave.mid(4, 2) + QLatin1Char('/') + chave.mid(2, 2) : QString();
    Campo(XPos, y, 43, QStringLiteral("MÊS/ANO DA EMISSÃO"), mesAno, kDireita);
    const double xBarras = XPos;
    Quadro(xBarras, y, 80, 2 * kAlturaCampoEvento);
    DesenharCodigoBarras(chave, xBarras + 41, y + 1);
    y += kAlturaCampoEvento;
    // Courier is as wide as the key's groups would need; there the key goes unbroken.
    const bool courier = FontNameUsed == QLatin1String("Courier New");
    Campo(10, y, 109.8, QStringLiteral("CHAVE DE ACESSO"), courier ? chave : zvAuxiliar::FormatarChaveDeAcesso(chave),
          kDireita);

    // The event as registered.
    FonteTituloSecao();
    NewLines(3);
    PrintXY(10, YPos, titulo);
    y = YPos + 2;
    SetFont(FontNameUsed, 10);
    const QString orgao = semFalhaEvento([&ev] { return QString::number(ev.cOrgao()); });
    Campo(10, y, 12, QStringLiteral("ORGÃO"), orgao, kEsquerda);
    Campo(XPos, y, 132, QStringLiteral("AMBIENTE"),
          homologacao ? QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL") : QStringLiteral("PRODUÇÃO"), kEsquerda);
    Campo(XPos, y, 46, QStringLiteral("DATA E HORÁRIO DO EVENTO"), FormatarDataHoraEvento(ev.dhEvento), kDireita);
    y += kAlturaCampoEvento;
    Campo(10, y, 18, QStringLiteral("EVENTO"), semFalhaEvento([&ev] { return ev.TipoEvento(); }), kDireita);
    Campo(XPos, y, 110, QStringLiteral("DESCRIÇÃO DO EVENTO"), semFalhaEvento([&ev] { return ev.DescEvento(); }),
          kEsquerda);
    Campo(XPos, y, 32, QStringLiteral("SEQUÊNCIA DO EVENTO"), QString::number(ev.nSeqEvento), kDireita);
    Campo(XPos, y, 30, QStringLiteral("VERSÃO DO EVENTO"), ev.versaoEvento(), kDireita);
    y += kAlturaCampoEvento;
    const QString status = ret.cStat > 0 ? QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo : ret.xMotivo;
    Campo(10, y, 110, QStringLiteral("STATUS"), status, kEsquerda);
    Campo(XPos, y, 38, QStringLiteral("PROTOCOLO"), ret.nProt, kEsquerda);
    Campo(XPos, y, 42, QStringLiteral("DATA E HORÁRIO DO REGISTRO"), FormatarDataHoraEvento(ret.dhRegEvento), kDireita);
    if (!cce) {
        y += kAlturaCampoEvento;
        Campo(10, y, 190, QStringLiteral("JUSTIFICATIVA"), ev.detEvento.xJust, kEsquerda);
    }

    // The parties, from the document loaded with the event.
    if (!Documentos.isEmpty()) {
        const TNFe& nfe = *Documentos.first();
        const QString autor = Texto::NumeroCnpjCpf(ev.CNPJ);
        if (!autor.isEmpty() && Texto::NumeroCnpjCpf(nfe.Emit.CNPJCPF) == autor) {
            const auto& e = nfe.Emit.EnderEmit;
            desenharParte(QStringLiteral("EMITENTE"), FormatarCNPJCPF(nfe.Emit.CNPJCPF),
                          nfe.Emit.xNome, e.xLgr, e.xBairro, e.CEP, e.xMun, e.fone, e.UF, nfe.Emit.IE);
        }
        const QString id = nfe.infNFe.ID;
        if (!ev.chNFe.isEmpty() && (id == ev.chNFe || id.toUpper().remove(QStringLiteral("NFE")) == ev.chNFe)) {
            const auto& d = nfe.Dest.EnderDest;
            desenharParte(QStringLiteral("DESTINATÁRIO / REMETENTE"), FormatarCNPJCPF(nfe.Dest.CNPJCPF), nfe.Dest.xNome, d.xLgr, d.xBairro, d.CEP, d.xMun, d.fone,
                          d.UF, nfe.Dest.IE);
        }
    }

    if (cce) {
        FonteTituloSecao();
        NewLines(3);
        PrintXY(10, YPos, QStringLiteral("CONDIÇÕES DE USO"));
        const double topoCondicoes = YPos + 2;
        SetFont(FontNameUsed, 10);
        NewLines(2);
        Quadro(10, topoCondicoes, 190, 40);
        NewLine();
        PrintMemo(QuebrasCondicaoDeUso(ev.detEvento.xCondUso()), 12, 188, 8);
        const double fimCondicoes = topoCondicoes + 40;

        FonteTituloSecao();
        NewLines(3);
        // A short condition text must not pull the heading up into the frame above it.
        YPos = std::max(YPos, fimCondicoes + LineHeight());
        PrintXY(10, YPos, QStringLiteral("CORREÇÃO"));
        const double topoCorrecao = YPos + 2;
        SetFont(FontNameUsed, 10);
        NewLines(2);
        const double fimCorrecao = topoCorrecao + (FLastY - YPos);
        Quadro(10, topoCorrecao, 190, FLastY - YPos);
        NewLine();
        // Every line the frame holds: the paper must show the whole correction registered (the
        // frame of an A4 sheet holds twice the ten lines a correction of 1000 characters takes).
        const double descida = LineHeight() * 0.25;
        const int cabem = std::max(1, 1 + static_cast<int>(std::floor((fimCorrecao - descida - YPos) / LineHeight())));
        PrintMemo(QString(ev.detEvento.xCorrecao).replace(QLatin1Char(';'), QLatin1Char('\n')), 12, 188, cabem);
    }

    DesenharRodape();
}

void TEventoRave::desenharParte(const QString& titulo, const QString& documentoFormatado,
                                const QString& xNome, const QString& xLgr, const QString& xBairro, int CEP,
                                const QString& xMun, const QString& fone, const QString& UF, const QString& IE)
{
    FonteTituloSecao();
    NewLines(3);
    PrintXY(10, YPos, titulo);
    double y = YPos + 2;
    SetFont(FontNameUsed, 10);
    Campo(10, y, 148, QStringLiteral("NOME / RAZÃO SOCIAL"), xNome, kEsquerda);
    Campo(XPos, y, 42, QStringLiteral("CNPJ / CPF"), documentoFormatado, kDireita);
    y += kAlturaCampoEvento;
    Campo(10, y, 98, QStringLiteral("ENDEREÇO"), xLgr, kEsquerda);
    Campo(XPos, y, 70, QStringLiteral("BAIRRO"), xBairro, kEsquerda);
    Campo(XPos, y, 22, QStringLiteral("CEP"), FormatarCEP(CEP), kDireita);
    y += kAlturaCampoEvento;
    Campo(10, y, 88, QStringLiteral("MUNICÍPIO"), xMun, kEsquerda);
    Campo(XPos, y, 49, QStringLiteral("FONE/FAX"), FormatarFone(fone), kEsquerda);
    Campo(XPos, y, 11, QStringLiteral("ESTADO"), UF, kEsquerda);
    Campo(XPos, y, 42, QStringLiteral("INSCRIÇÃO ESTADUAL"), IE, kEsquerda);
}

// ---- the printer's event operations -----------------------------------------------------------------

std::unique_ptr<TEventoRave> VEZEzUZaVOVOROvazOR::PreparaEvento(const TEventoNFe& eventos) const
{
    const QByteArray logo = CarregarLogo();
    auto r = std::make_unique<TEventoRave>(eventos, DocumentosDoComponente());
    configura(*r, logo);
    r->FFormularioContinuo = FormularioContinuo;
    r->FNumNFe = 1;
    r->Executa();
    return r;
}

QString VEZEzUZaVOVOROvazOR::ArquivoEventoPDF(const TEventoNFe& eventos) const
{
    QString id;
    if (!eventos.Evento.isEmpty()) {
        const TInfEvento& ev = eventos.Evento.first().InfEvento;
        // An event not yet written out has no id of its own; it is the one it will get.
        id = ev.id.isEmpty() ? semFalhaEvento([&ev] { return TEventoNFe::IdDoEvento(ev); }) : ev.id;
    }
    const qsizetype i = id.indexOf(QLatin1String("ID"), 0, Qt::CaseInsensitive);
    if (i >= 0)
        id.remove(i, 2);
    return GetPathPDF().trimmed() + id + QStringLiteral("-procEventoNFe.pdf");
}

TZvNFe& VEZEzUZaVOVOROvazOR::componente() const
{
    TZvNFe* c = GetZvNFe();
    if (!c)
        throw EZvNFeException(QStringLiteral("Nenhum componente NF-e associado ao DANFE."));
    return *c;
}

namespace {

// A job without a page would print nothing and still look done: the caller is told instead.
void exigePaginasEvento(const TDANFeRave& r, const QString& mensagem)
{
    if (r.Paginas().isEmpty())
        throw EZvNFeException(mensagem);
}

} // namespace

void VEZEzUZaVOVOROvazOR::ImprimirEVENTO(const TNFe*)
{
    const std::unique_ptr<TEventoRave> r = PreparaEvento(componente().EventoNFe());
    exigePaginasEvento(*r, QStringLiteral("Nenhum evento para imprimir."));
    imprime(*r, QStringLiteral("Visualizar EVENTO"), QStringLiteral("o evento"));
}

void VEZEzUZaVOVOROvazOR::ImprimirEVENTOPDF(const TNFe*)
{
    const TEventoNFe& eventos = componente().EventoNFe();
    const std::unique_ptr<TEventoRave> r = PreparaEvento(eventos);
    exigePaginasEvento(*r, QStringLiteral("Nenhum evento para imprimir."));
    gravaPDF(*r, ArquivoEventoPDF(eventos), QStringLiteral("o evento"));
}
