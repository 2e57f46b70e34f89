// The event and voiding printouts of the drawn DANFE: written to PDF and read back with pdftotext
// (captions, the event's fields, the correction text line by line, the justification) and pdfinfo
// (each page's paper), the bar codes decoded by zbarimg, the homologation mark and the parties'
// blocks as laid out, and the names of the PDF files.
#include "printouts/DANFeRave.h"
#include "printouts/DANFeRaveEvento.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/InutNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "reports/Relatorio.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTpEvento;

namespace {

// Several expected texts are cut from these 44 digits: 2411 prints as 11/24, the issuer's
// 11222333000181 follows, then model 55, series 001 and number 000123456.
const QString kChaveEvento = QStringLiteral("43241111222333000181550010001234561102030402");
// Equal to the issuer's digits inside the key and used for both the document and the event; the
// issuer's block depends on the two agreeing.
const QString kEmitenteEvento = QStringLiteral("11222333000181");

// The issuer's document the events are about.
TNFe nfeEvento()
{
    TNFe n;
    // Carries the NFe prefix that the event's chNFe lacks, so the comparison of the two has to
    // cope with it.
    n.infNFe.ID = QStringLiteral("NFe") + kChaveEvento;
    n.Emit.CNPJCPF = kEmitenteEvento;
    n.Emit.xNome = s("AUTO PEÇAS QUELLOX LTDA");
    n.Emit.IE = QStringLiteral("0960012345");
    n.Emit.EnderEmit.xLgr = s("AV. DAS INDÚSTRIAS");
    n.Emit.EnderEmit.xBairro = QStringLiteral("NAVEGANTES");
    n.Emit.EnderEmit.xMun = QStringLiteral("PORTO ALEGRE");
    n.Emit.EnderEmit.UF = QStringLiteral("RS");
    n.Emit.EnderEmit.CEP = 90010000;
    // Ten digits here and eleven for the recipient cover both telephone forms, (51)3221-4567 and
    // (51)98765-4321.
    n.Emit.EnderEmit.fone = QStringLiteral("5132214567");
    // Eleven digits, so it prints in the CPF form 123.456.789-09, while the issuer's fourteen
    // print as 11.222.333/0001-81.
    n.Dest.CNPJCPF = QStringLiteral("12345678909");
    n.Dest.xNome = s("JOÃO DA SILVA");
    n.Dest.IE = QString();
    n.Dest.EnderDest.xLgr = QStringLiteral("RUA DOS ANDRADAS");
    n.Dest.EnderDest.xBairro = QStringLiteral("CENTRO HISTORICO");
    n.Dest.EnderDest.xMun = QStringLiteral("CANOAS");
    n.Dest.EnderDest.UF = QStringLiteral("RS");
    // As a number the postal code loses its leading zero; the printout must restore it as
    // 09020-000.
    n.Dest.EnderDest.CEP = 9020000;
    n.Dest.EnderDest.fone = QStringLiteral("51987654321");
    return n;
}

// One event as the authority registered it.
TInfEventoCollectionItem eventoRegistrado(TpcnTpEvento tipo, TpcnTipoAmbiente ambiente = TpcnTipoAmbiente::taProducao)
{
    // Fills both halves of an event, the request in InfEvento and the authority's answer in
    // RetInfEvento. The id stays empty, as eventosDe supplies it.
    TInfEventoCollectionItem item;
    TInfEvento& ev = item.InfEvento;
    ev.tpAmb = ambiente;
    ev.CNPJ = kEmitenteEvento;
    ev.chNFe = kChaveEvento;
    ev.dhEvento = QDateTime(QDate(2024, 11, 7), QTime(14, 5, 9));
    ev.tpEvento = tipo;
    // The sequence ends the event's id in two digits, so a correction letter's id closes with 02
    // and the others' with 01.
    ev.nSeqEvento = tipo == TpcnTpEvento::teCCe ? 2 : 1;
    // The semicolons part the correction into printed lines, here four. Types other than the
    // correction letter receive the justification, so a test that wants an event without one has
    // to clear it.
    if (tipo == TpcnTpEvento::teCCe)
        ev.detEvento.xCorrecao = s("Placa do veículo IXA1234;Peso bruto 12,500 kg;Volumes 3;Marca QLX");
    else
        ev.detEvento.xJust = s("Pedido cancelado pelo cliente antes da entrega");
    // Differs from the protocol of the answer below; the printout is expected to show the one
    // ending in 777888.
    ev.detEvento.nProt = QStringLiteral("143240000123456");
    item.RetInfEvento.cStat = 135;
    item.RetInfEvento.xMotivo = s("Evento registrado e vinculado a NF-e");
    item.RetInfEvento.nProt = QStringLiteral("143240000777888");
    // Twenty-one seconds after the event itself, so the two printed times cannot be mistaken for
    // each other.
    item.RetInfEvento.dhRegEvento = QDateTime(QDate(2024, 11, 7), QTime(14, 5, 30));
    return item;
}

TEventoNFe eventosDe(std::initializer_list<TInfEventoCollectionItem> itens)
{
    TEventoNFe e;
    e.idLote = 7;
    for (const TInfEventoCollectionItem& i : itens)
        e.Evento.append(i);
    // The ids are derived on the list's own items, after the append, because the items of an
    // initializer list are const. A correction letter gets ID, 110110, the key and 02.
    for (TInfEventoCollectionItem& i : e.Evento)
        i.InfEvento.id = TEventoNFe::IdDoEvento(i.InfEvento);
    return e;
}

// A voiding of numbers 10 to 20 as read back from the authority's reply.
TinutNFe inutilizacaoEvento(TpcnTipoAmbiente ambiente = TpcnTipoAmbiente::taProducao)
{
    TinutNFe i;
    // Holds the year 24, the issuer, model 55, series 001 and the range as 000000010 and
    // 000000020; these must agree with the reply's fields below.
    i.ID = QStringLiteral("ID43241122233300018155001000000010000000020");
    // Only the request gets a justification here; the reply's own xJust is left empty, as the test
    // on the justification's source relies on.
    i.xJust = s("Falha no sistema pulou a numeração");
    TRetInutNFe& r = i.RetInutNFe;
    r.tpAmb = ambiente;
    r.Modelo = 55;
    r.Serie = 1;
    r.nNFIni = 10;
    r.nNFFin = 20;
    r.ano = 24;
    r.cStat = 102;
    r.xMotivo = s("Inutilização de número homologado");
    r.nProt = QStringLiteral("143240000999111");
    // The reply keeps its time as a number of days and not as a QDateTime, hence the conversion;
    // it must come out again as 08/11/2024 09:01:02.
    r.dhRecbto = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 8), QTime(9, 1, 2)));
    return i;
}

// Each page's size in points, as pdfinfo reads it.
QList<QSizeF> folhasEvento(const QString& pdf)
{
    QList<QSizeF> r;
    // Given a page range, pdfinfo writes one numbered size line per page instead of a single one
    // for the document. The upper bound of 99 is far above what the tests print.
    const QString info = Pdf::Roda(s("pdfinfo"), {s("-f"), s("1"), s("-l"), s("99"), pdf});
    const QRegularExpression re(s("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    // Matches come in the order of the pages, so the index in the result is the page's index.
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        r << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return r;
}

// Points at 72 to the inch: 210 mm is 595.28, 297 mm is 841.89 and 148 mm is 419.53. An A5 sheet
// lying down is as wide as an upright A4, so kA4Largo serves both.
constexpr double kA4Largo = 595.28, kA4Alto = 841.89, kA5Alto = 419.53;

// One point of tolerance, about a third of a millimetre, absorbs the rounding of the paper size in
// the PDF.
void esperaFolhaEvento(const QSizeF& f, double largura, double altura, const char* qual)
{
    EXPECT_NEAR(f.width(), largura, 1) << qual;
    EXPECT_NEAR(f.height(), altura, 1) << qual;
}

// The laid-out texts of a page.
QList<TOperacaoDANFe> textosEvento(const TDANFeRave& r, int pagina)
{
    // Reads the layout before it is painted, where position, font, rotation and colour can still
    // be checked. The page must exist, since at() does not accept an index out of range.
    QList<TOperacaoDANFe> t;
    for (const TOperacaoDANFe& op : r.Paginas().at(pagina).Operacoes)
        if (op.Tipo == TOperacaoDANFe::TTipo::Texto)
            t << op;
    return t;
}

QString decodificaEvento(const QString& pdf, const QString& base)
{
    // Renders only the first page, and -singlefile keeps the page number out of the name, so the
    // picture is exactly base.pgm, the file handed to zbarimg next.
    Pdf::Roda(s("pdftoppm"), {s("-r"), s("300"), s("-gray"), s("-singlefile"), pdf, base});
    // With --raw only the decoded content is written, without the name of the symbology; trimming
    // takes off the line end, so the result compares directly with the digits.
    return Pdf::Roda(s("zbarimg"), {s("--quiet"), s("--raw"), s("-Scode128.enable"), base + s(".pgm")}).trimmed();
}

// GoogleTest builds a new fixture for each test, so the component starts empty and the printer
// unlinked; tests that want the parties' blocks call carregaNFe first.
class DANFeEvento : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The upright job is the default; tests of the landscape job change it themselves.
        m_danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
        m_danfe.Usuario = s("MARIA");
        m_danfe.Sistema = s("Quellox");
    }

    // The component holding the document, linked to the printer.
    void carregaNFe(const TNFe& nfe)
    {
        // Copies the document into the component's own list, so the caller's object may be a
        // temporary.
        m_componente.NotasFiscais().Add().NFe() = nfe;
        m_danfe.SetZvNFe(&m_componente);
    }

    // Uses EXPECT because GoogleTest's ASSERT cannot stand in a function that returns a value.
    // After a failure the path is returned all the same, and the reading of the file that follows
    // may fail too.
    QString pdfDe(const TDANFeRave& r, const QString& nome)
    {
        const QString caminho = m_dir.filePath(nome);
        QString erro;
        EXPECT_TRUE(TRelatorio::GravaPDF(caminho, s("DANFE"), [&r](QPagedPaintDevice& d) { return r.Pinta(d); }, erro))
            << erro.toStdString();
        return caminho;
    }
    // The prepared layout is a temporary that lives until the full expression ends, hence long
    // enough for pdfDe to paint it through the reference. Calls that keep the default name share
    // one path, so a test gives its own name to a second file.
    QString pdfEventos(const TEventoNFe& eventos, const QString& nome = s("evento.pdf"))
    {
        return pdfDe(*m_danfe.PreparaEvento(eventos), nome);
    }
    QString pdfInutilizacao(const TinutNFe& inut, const QString& nome = s("inut.pdf"))
    {
        return pdfDe(*m_danfe.PreparaInutilizacao(inut), nome);
    }

    // Members are destroyed in reverse order: the printer goes before the component it is linked
    // to, and the folder with its files goes last.
    QTemporaryDir m_dir;
    TZvNFe m_componente;
    VEZEzUZaVOVOROvazOR m_danfe;
};

// ---- the event printout -----------------------------------------------------------------------

TEST_F(DANFeEvento, ACorrectionLetterIsAnA4PortraitWithItsConditionsAndItsCorrectionLineByLine)
{
    carregaNFe(nfeEvento());
    const QString pdf = pdfEventos(eventosDe({eventoRegistrado(TpcnTpEvento::teCCe)}));
    const QList<QSizeF> folhas = folhasEvento(pdf);
    // Stops the test when the page is missing, since the next line indexes the list.
    ASSERT_EQ(folhas.size(), 1);
    esperaFolhaEvento(folhas[0], kA4Largo, kA4Alto, "carta de correção");

    const QStringList paginas = Pdf::Paginas(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString t = paginas[0];
    // Many of these are stored values after formatting: the key in groups of four, the CNPJ, CPF,
    // postal codes and telephones with their punctuation, the code joined to its reason as 135 and
    // the text.
    for (const char* esperado :
         {"CARTA DE CORREÇÃO ELETRÔNICA", "Não possui valor fiscal, simples representação do evento indicado abaixo.",
          "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.", "NOTA FISCAL ELETRÔNICA - NF-e", "MODELO", "SÉRIE",
          "NÚMERO", "MÊS/ANO DA EMISSÃO", "000123456", "11/24",
          "4324 1111 2223 3300 0181 5500 1000 1234 5611 0203 0402", "ORGÃO", "PRODUÇÃO", "07/11/2024 14:05:09",
          "110110", "Carta de Correcao", "SEQUÊNCIA DO EVENTO", "VERSÃO DO EVENTO", "1.00",
          "135 - Evento registrado e vinculado a NF-e", "143240000777888", "07/11/2024 14:05:30", "EMITENTE",
          "AUTO PEÇAS QUELLOX LTDA", "11.222.333/0001-81", "90010-000", "(51)3221-4567", "0960012345",
          "DESTINATÁRIO / REMETENTE", "JOÃO DA SILVA", "123.456.789-09", "09020-000", "(51)98765-4321", "CANOAS",
          "CONDIÇÕES DE USO", "CORREÇÃO", "Desenvolvido por Quellox", "MARIA"})
        EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
    // The four parts of the correction, each on its own line, in order.
    const QStringList linhas = t.split(QLatin1Char('\n'));
    // Compares whole lines, so it finds the caption of the correction's frame and not the title,
    // which contains the same word.
    qsizetype depois = linhas.indexOf(s("CORREÇÃO"));
    ASSERT_GE(depois, 0) << t.toStdString();
    for (const char* parte : {"Placa do veículo IXA1234", "Peso bruto 12,500 kg", "Volumes 3", "Marca QLX"}) {
        // Each search starts at the last line found, and a part must lie strictly beyond it, so
        // parts printed out of order or joined on one line fail.
        const qsizetype i = linhas.indexOf(s(parte), depois);
        EXPECT_GT(i, depois) << parte << "\n" << t.toStdString();
        // A part not found gives -1; the larger value keeps the search position for the remaining
        // parts.
        depois = std::max(depois, i);
    }
    // The condition of use breaks before each of its items.
    EXPECT_TRUE(t.contains(s("relacionado com:\nI - as variaveis"))) << t.toStdString();
    EXPECT_TRUE(t.contains(s("prestacao;\nII - a correcao"))) << t.toStdString();
    EXPECT_TRUE(t.contains(s("DATA E HORA DA IMPRESSÃO: ")));
    // An upright sheet with a correction must not carry the frame of the other events, nor, in
    // production, a word about homologation.
    EXPECT_FALSE(t.contains(s("JUSTIFICATIVA")));
    EXPECT_FALSE(t.contains(s("HOMOLOGAÇÃO")));
}

TEST_F(DANFeEvento, ACancellationIsAnA5LandscapeWithItsJustification)
{
    carregaNFe(nfeEvento());
    const QString pdf = pdfEventos(eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento)}));
    const QList<QSizeF> folhas = folhasEvento(pdf);
    ASSERT_EQ(folhas.size(), 1);
    // The width is that of an A4 because the A5 lies on its side.
    esperaFolhaEvento(folhas[0], kA4Largo, kA5Alto, "cancelamento");
    const QString t = Pdf::Texto(pdf);
    for (const char* esperado :
         {"CANCELAMENTO DE NF-e", "110111", "Cancelamento", "JUSTIFICATIVA",
          "Pedido cancelado pelo cliente antes da entrega", "135 - Evento registrado e vinculado a NF-e", "EMITENTE",
          "DESTINATÁRIO / REMETENTE", "PRODUÇÃO"})
        EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("CONDIÇÕES DE USO")));
    // A substring search over the page, so it also excludes the title of a correction letter.
    EXPECT_FALSE(t.contains(s("CORREÇÃO")));

    // Both parties fill the A5 sheet: everything stays within the 190 mm from X = 10 and on the
    // sheet, and the print-date line runs below the last box, not through it.
    const std::unique_ptr<TEventoRave> r = m_danfe.PreparaEvento(eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento)}));
    EXPECT_DOUBLE_EQ(r->AlturaPagina(), 148);
    // The lowest frame line found and the top of the print-date text. If that text were missing,
    // rodape would stay 0 and the comparisons after the loop would fail.
    double fundo = 0, rodape = 0;
    for (const TOperacaoDANFe& op : r->Paginas().at(0).Operacoes) {
        if (op.Tipo == TOperacaoDANFe::TTipo::Texto && op.Texto.startsWith(s("DATA E HORA DA IMPRESSÃO")))
            rodape = op.Y1;
        if (op.Tipo == TOperacaoDANFe::TTipo::Linha)
            fundo = std::max({fundo, op.Y1, op.Y2});
        // The printable strip runs from 10 to 10 + 190 = 200 mm; a tenth of a millimetre on each
        // side allows for rounding.
        EXPECT_GE(op.X1, 9.9);
        EXPECT_LE(std::max(op.X1, op.X2), 200.1);
        // Keeps 3 mm free at the foot, so on this sheet of 148 mm nothing may be placed beyond
        // 145.
        EXPECT_LE(std::max(op.Y1, op.Y2), r->AlturaPagina() - 3) << op.Texto.toStdString();
    }
    EXPECT_GE(rodape, r->FLastY);
    // Being below the frames is not enough: the text must be more than 1.5 mm beyond the lowest
    // line.
    EXPECT_GT(rodape - 1.5, fundo);
}

TEST_F(DANFeEvento, SeveralEventsPrintOnePageEachOnThePaperOfItsKind)
{
    carregaNFe(nfeEvento());
    // The landscape job too: a correction letter stays a portrait sheet, where its frames fit.
    m_danfe.TipoDANFE = TpcnTipoImpressao::tiPaisagem;
    TInfEventoCollectionItem ciencia = eventoRegistrado(TpcnTpEvento::teManifDestCiencia);
    // eventoRegistrado gave it the cancellation's justification; emptied, so that the third page
    // has no such text of its own.
    ciencia.InfEvento.detEvento.xJust.clear();
    const QString pdf = pdfEventos(eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento),
                                              eventoRegistrado(TpcnTpEvento::teCCe), ciencia}));
    const QList<QSizeF> folhas = folhasEvento(pdf);
    ASSERT_EQ(folhas.size(), 3);
    // The sizes change within one file, from A5 to A4 and back, so the paper must be chosen page
    // by page.
    esperaFolhaEvento(folhas[0], kA4Largo, kA5Alto, "cancelamento");
    esperaFolhaEvento(folhas[1], kA4Largo, kA4Alto, "carta de correção");
    esperaFolhaEvento(folhas[2], kA4Largo, kA5Alto, "ciência");
    const QStringList p = Pdf::Paginas(pdf);
    ASSERT_EQ(p.size(), 3);
    EXPECT_TRUE(p[0].contains(s("CANCELAMENTO DE NF-e")));
    EXPECT_TRUE(p[1].contains(s("CARTA DE CORREÇÃO ELETRÔNICA")));
    EXPECT_TRUE(p[1].contains(s("Marca QLX")));
    EXPECT_TRUE(p[2].contains(s("CIÊNCIA DA OPERAÇÃO")));
    EXPECT_TRUE(p[2].contains(s("210210")));
    // The first page printed this justification; finding it here would mean that text had passed
    // from one event to another.
    EXPECT_FALSE(p[2].contains(s("Pedido cancelado")));
}

TEST_F(DANFeEvento, TheWholeCorrectionPrintsAsLongAsItsFrameHoldsIt)
{
    // Twelve parts: more than the ten lines the frame was once cut at, far less than it holds.
    TInfEventoCollectionItem cce = eventoRegistrado(TpcnTpEvento::teCCe);
    QStringList partes;
    for (int i = 1; i <= 12; ++i)
        partes << s("Item %1 corrigido").arg(i);
    // Joined by the same separator the printout breaks at, so twelve parts must give twelve lines.
    cce.InfEvento.detEvento.xCorrecao = partes.join(QLatin1Char(';'));
    carregaNFe(nfeEvento());
    const QStringList linhas = Pdf::Texto(pdfEventos(eventosDe({cce}))).split(QLatin1Char('\n'));
    // A whole-line comparison: Item 1 corrigido is not satisfied by the line of Item 11.
    for (const QString& parte : partes)
        EXPECT_TRUE(linhas.contains(parte)) << parte.toStdString();

    // A correction beyond what the sheet can hold stops at the frame's bottom, never below it.
    cce.InfEvento.detEvento.xCorrecao = QStringList(60, s("Linha")).join(QLatin1Char(';'));
    // The frame's limits are known only to the layout, so this half reads the operations instead
    // of the PDF.
    const std::unique_ptr<TEventoRave> r = m_danfe.PreparaEvento(eventosDe({cce}));
    int impressas = 0;
    for (const TOperacaoDANFe& op : textosEvento(*r, 0))
        if (op.Texto == s("Linha")) {
            ++impressas;
            // The lines must end more than 6 mm above FLastY.
            EXPECT_LT(op.Y1, r->FLastY - 6);
        }
    // The two bounds together show a frame that takes more than the first half's twelve lines and
    // yet cuts the sixty; the exact number is left open, as it depends on the font and the frame's
    // height.
    EXPECT_GT(impressas, 12);
    EXPECT_LT(impressas, 60);
}

TEST_F(DANFeEvento, TheMarkAndTheEnvironmentFollowTheRequestsEnvironment)
{
    struct Caso {
        TpcnTpEvento tipo;
        TpcnTipoAmbiente ambiente;
        // The mark's angle in degrees and its distance from the left edge of the layout. The
        // production rows hold zeros that are not compared, since the loop moves on before
        // reaching them.
        double angulo, x;
    };
    const Caso casos[] = {
        {TpcnTpEvento::teCancelamento, TpcnTipoAmbiente::taHomologacao, 30, 5},
        {TpcnTpEvento::teCCe, TpcnTipoAmbiente::taHomologacao, 45, 10},
        {TpcnTpEvento::teCancelamento, TpcnTipoAmbiente::taProducao, 0, 0},
        {TpcnTpEvento::teCCe, TpcnTipoAmbiente::taProducao, 0, 0},
    };
    for (const Caso& c : casos) {
        // No document is linked here: the environment comes from the event's own request.
        const std::unique_ptr<TEventoRave> r = m_danfe.PreparaEvento(eventosDe({eventoRegistrado(c.tipo, c.ambiente)}));
        QList<TOperacaoDANFe> marcas;
        QStringList textos;
        for (const TOperacaoDANFe& op : textosEvento(*r, 0)) {
            textos << op.Texto;
            if (op.Texto == s("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"))
                marcas << op;
        }
        const bool homologacao = c.ambiente == TpcnTipoAmbiente::taHomologacao;
        // The list is searched for a whole text, so this finds the environment field and not the
        // mark, whose longer text ends in the same words.
        EXPECT_EQ(textos.contains(s("HOMOLOGAÇÃO - SEM VALOR FISCAL")), homologacao);
        EXPECT_EQ(textos.contains(s("PRODUÇÃO")), !homologacao);
        // Exactly one mark in homologation and none in production; stopping here also protects the
        // access to the first element below.
        ASSERT_EQ(marcas.size(), homologacao ? 1 : 0);
        if (!homologacao)
            continue;
        const TOperacaoDANFe& m = marcas[0];
        EXPECT_DOUBLE_EQ(m.Rotacao, c.angulo);
        // Five millimetres in for the slanted mark of the A5 sheet and ten for the steeper one of
        // the A4.
        EXPECT_DOUBLE_EQ(m.X1, r->FFirstX + c.x);
        EXPECT_DOUBLE_EQ(m.Y1, r->FLastY - 15);
        EXPECT_DOUBLE_EQ(m.Pontos, 25);
        EXPECT_TRUE(m.Negrito && m.Sublinhado);
        EXPECT_EQ(m.Cor, QColor(192, 192, 192));
    }
}

TEST_F(DANFeEvento, ThePartiesPrintOnlyWhenTheLoadedDocumentIsTheEventsOne)
{
    struct Caso {
        const char* nome;
        bool carrega;
        QString emitente, id;
        // The two blocks are decided apart: the issuer's by the CNPJ, the recipient's by the key
        // in the document's id.
        bool mostraEmitente, mostraDestinatario;
    };
    // Another CNPJ with the same key drops only the issuer, another key with the same CNPJ drops
    // only the recipient, and an id without the NFe prefix still counts as the same document.
    const Caso casos[] = {
        {"sem NF-e", false, kEmitenteEvento, QStringLiteral("NFe") + kChaveEvento, false, false},
        {"a própria", true, kEmitenteEvento, QStringLiteral("NFe") + kChaveEvento, true, true},
        {"id só a chave", true, kEmitenteEvento, kChaveEvento, true, true},
        {"outro emitente", true, QStringLiteral("11444777000161"), QStringLiteral("NFe") + kChaveEvento, false, true},
        {"outra nota", true, kEmitenteEvento, QStringLiteral("NFe43241111222333000181550010009999991102030409"), true,
         false},
    };
    for (const Caso& c : casos) {
        // Each row has its own component and printer in place of the fixture's, so a document
        // loaded by one row cannot show up in the next. The component comes first and therefore
        // outlives the printer.
        TZvNFe componente;
        VEZEzUZaVOVOROvazOR danfe;
        if (c.carrega) {
            TNFe& nfe = componente.NotasFiscais().Add().NFe();
            // Takes the full document first and then changes just the two fields the row is about;
            // the other order would overwrite them.
            nfe = nfeEvento();
            nfe.Emit.CNPJCPF = c.emitente;
            nfe.infNFe.ID = c.id;
            danfe.SetZvNFe(&componente);
        }
        QStringList textos;
        // textosEvento returns a list of its own, so the loop may go on after the prepared layout,
        // a temporary, has been destroyed.
        for (const TOperacaoDANFe& op : textosEvento(*danfe.PreparaEvento(eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento)})), 0))
            textos << op.Texto;
        // The caption and a value of the block are checked separately, so neither an empty frame
        // nor loose values without their frame would pass.
        EXPECT_EQ(textos.contains(s("EMITENTE")), c.mostraEmitente) << c.nome;
        EXPECT_EQ(textos.contains(s("AUTO PEÇAS QUELLOX LTDA")), c.mostraEmitente) << c.nome;
        EXPECT_EQ(textos.contains(s("DESTINATÁRIO / REMETENTE")), c.mostraDestinatario) << c.nome;
        EXPECT_EQ(textos.contains(s("123.456.789-09")), c.mostraDestinatario) << c.nome;
    }
}

TEST_F(DANFeEvento, InCourierTheKeyPrintsUnbrokenAndWithoutSystemOnlyThePrintDate)
{
    // Both settings must be made before the layout is prepared, as the operations already carry
    // the font's family.
    m_danfe.Fonte = TFont::ftCourier;
    m_danfe.Sistema.clear();
    const std::unique_ptr<TEventoRave> r = m_danfe.PreparaEvento(eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento)}));
    QStringList textos;
    for (const TOperacaoDANFe& op : textosEvento(*r, 0)) {
        textos << op.Texto;
        EXPECT_EQ(op.Familia, s("Courier New"));
    }
    // One text equal to the 44 digits as they stand, whereas the correction letter's test, in the
    // default font, expects groups of four.
    EXPECT_TRUE(textos.contains(kChaveEvento));
    // Joined so that one substring search covers the texts; the footer keeps its print date even
    // without a system name.
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(s("Desenvolvido por")));
    EXPECT_TRUE(textos.join(QLatin1Char('|')).contains(s("DATA E HORA DA IMPRESSÃO: ")));
}

TEST_F(DANFeEvento, TheBarCodeOfAnEventIsTheKeyAndOfAVoidingItsProtocol)
{
    // The picture is read back by an independent decoder, so width, quiet zone and check digit of
    // the bars are tested along with the content.
    EXPECT_EQ(decodificaEvento(pdfEventos(eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento)})),
                               m_dir.filePath(s("evento"))),
              kChaveEvento);
    EXPECT_EQ(decodificaEvento(pdfInutilizacao(inutilizacaoEvento()), m_dir.filePath(s("inut"))), s("143240000999111"));
}

TEST_F(DANFeEvento, AnEmptyEventListLaysOutNoPageAndLeavesTheContentSizeAsItWas)
{
    // Shared by all layouts because it is static: a value left behind by one printout would change
    // the text size of the next. The test starts it at a known value and compares after three
    // layouts.
    TDANFeRave::TamanhoFonteTexto = 0;
    const std::unique_ptr<TEventoRave> r = m_danfe.PreparaEvento(TEventoNFe{});
    EXPECT_TRUE(r->Paginas().isEmpty());
    // The results are dropped at once; only the effect on the shared size matters here.
    m_danfe.PreparaEvento(eventosDe({eventoRegistrado(TpcnTpEvento::teCCe)}));
    m_danfe.PreparaInutilizacao(inutilizacaoEvento());
    EXPECT_EQ(TDANFeRave::TamanhoFonteTexto, 0);
}

// ---- the voiding printout ---------------------------------------------------------------------

TEST_F(DANFeEvento, AVoidingIsAnA4InTheJobsOrientationWithTheRangeAndTheJustification)
{
    // The fixture's job is upright, which gives the first of the two orientations.
    const QString pdf = pdfInutilizacao(inutilizacaoEvento());
    const QList<QSizeF> folhas = folhasEvento(pdf);
    ASSERT_EQ(folhas.size(), 1);
    esperaFolhaEvento(folhas[0], kA4Largo, kA4Alto, "inutilização");
    const QString t = Pdf::Texto(pdf);
    for (const char* esperado :
         {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e", "Não possui valor fiscal, simples representação do fato indicado abaixo.",
          "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.", "NÚMERAÇÃO", "10 a 20", "ANO", "24", "55",
          "PRODUÇÃO", "102 - Inutilização de número homologado", "143240000999111", "08/11/2024 09:01:02",
          "JUSTIFICATIVA", "Falha no sistema pulou a numeração", "Desenvolvido por Quellox"})
        EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("HOMOLOGAÇÃO")));

    // Unlike the events, whose paper follows their kind, a voiding turns with the job: the same A4
    // with width and height exchanged.
    m_danfe.TipoDANFE = TpcnTipoImpressao::tiPaisagem;
    const QList<QSizeF> deitada = folhasEvento(pdfInutilizacao(inutilizacaoEvento(), s("deitada.pdf")));
    ASSERT_EQ(deitada.size(), 1);
    esperaFolhaEvento(deitada[0], kA4Alto, kA4Largo, "inutilização deitada");
}

TEST_F(DANFeEvento, AVoidingInHomologationIsMarkedAndSaysSo)
{
    const std::unique_ptr<TInutilizacaoRave> r =
        m_danfe.PreparaInutilizacao(inutilizacaoEvento(TpcnTipoAmbiente::taHomologacao));
    // textosEvento asks for page 0, so the test must stop if none was laid out.
    ASSERT_EQ(r->Paginas().size(), 1);
    QStringList textos;
    int marcas = 0;
    for (const TOperacaoDANFe& op : textosEvento(*r, 0)) {
        textos << op.Texto;
        if (op.Texto == s("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")) {
            ++marcas;
            // The same slant as on the cancellation, although this sheet is an upright A4 like the
            // correction letter, whose mark stands at 45.
            EXPECT_DOUBLE_EQ(op.Rotacao, 30);
        }
    }
    EXPECT_EQ(marcas, 1);
    EXPECT_TRUE(textos.contains(s("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
}

TEST_F(DANFeEvento, TheJustificationOfAVoidingJustMadeComesFromItsRequest)
{
    // The authority's reply carries no justification; a stored voiding (request and reply) does.
    TinutNFe feita = inutilizacaoEvento();
    // States the condition outright: whatever is printed can only come from the request.
    feita.RetInutNFe.xJust.clear();
    EXPECT_TRUE(Pdf::Texto(pdfInutilizacao(feita)).contains(s("Falha no sistema pulou a numeração")));
    TinutNFe guardada = inutilizacaoEvento();
    // The reverse case, with the text in the reply alone.
    guardada.xJust.clear();
    guardada.RetInutNFe.xJust = s("Justificativa guardada com o protocolo");
    // Written under its own name, apart from the first PDF of this test.
    EXPECT_TRUE(Pdf::Texto(pdfInutilizacao(guardada, s("guardada.pdf"))).contains(s("Justificativa guardada com o protocolo")));
}

// ---- the files ----------------------------------------------------------------------------------

TEST_F(DANFeEvento, ThePdfsAreNamedByTheIdWithoutItsIdPrefix)
{
    const TEventoNFe eventos = eventosDe({eventoRegistrado(TpcnTpEvento::teCCe)});
    // Type, key and two-digit sequence, that is the event's id after its first two letters. The
    // suffix 02 comes from the sequence that eventoRegistrado gives a correction letter.
    const QString idEvento = s("110110") + kChaveEvento + s("02");
    // No folder: the current one.
    EXPECT_EQ(m_danfe.ArquivoEventoPDF(eventos), idEvento + s("-procEventoNFe.pdf"));
    // For a voiding the name is taken from the request's ID, again without its first two letters.
    EXPECT_EQ(m_danfe.ArquivoInutilizacaoPDF(inutilizacaoEvento()),
              s("43241122233300018155001000000010000000020-procInutNFe.pdf"));
    m_danfe.SetPathPDF(m_dir.path());
    EXPECT_EQ(m_danfe.ArquivoEventoPDF(eventos), m_dir.path() + s("/") + idEvento + s("-procEventoNFe.pdf"));
    // An event not yet written out is named by the id it will get.
    TEventoNFe semId = eventos;
    // The name must be the same as with the id filled in, so it is derived from the event's fields
    // when the id is empty.
    semId.Evento[0].InfEvento.id.clear();
    EXPECT_EQ(m_danfe.ArquivoEventoPDF(semId), m_dir.path() + s("/") + idEvento + s("-procEventoNFe.pdf"));
}

// ---- the printer's operations on the linked component -----------------------------------------------

TEST_F(DANFeEvento, TheComponentsEventsAndVoidingGoToTheirPdfsInThePdfFolder)
{
    carregaNFe(nfeEvento());
    // The printing operations take no events as arguments; they read them from the linked
    // component, which therefore has to be filled before the call.
    m_componente.EventoNFe() = eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento),
                                          eventoRegistrado(TpcnTpEvento::teCCe)});
    m_componente.InutNFe() = inutilizacaoEvento();
    m_danfe.SetPathPDF(m_dir.path());

    const TNFe outra = nfeEvento(); // plays no part
    m_danfe.ImprimirEVENTOPDF(&outra);
    // Asks the printer for the path instead of composing it, since the file holds two events; the
    // naming itself has its own test.
    const QString evento = m_danfe.ArquivoEventoPDF(m_componente.EventoNFe());
    ASSERT_TRUE(QFile::exists(evento)) << evento.toStdString();
    EXPECT_EQ(QFileInfo(evento).absolutePath(), QDir(m_dir.path()).absolutePath());
    const QStringList p = Pdf::Paginas(evento);
    // Both events share one file, in the order of the list: the cancellation with its
    // justification, then the correction letter with its conditions.
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(s("JUSTIFICATIVA")));
    EXPECT_TRUE(p[1].contains(s("CONDIÇÕES DE USO")));

    m_danfe.ImprimirINUTILIZACAOPDF();
    // Spelled out in full, so the operation is checked against a name that does not come from the
    // printer itself.
    const QString inut = m_dir.filePath(s("43241122233300018155001000000010000000020-procInutNFe.pdf"));
    ASSERT_TRUE(QFile::exists(inut));
    EXPECT_TRUE(Pdf::Texto(inut).contains(s("10 a 20")));
}

TEST_F(DANFeEvento, WithoutAPdfFolderTheEventGoesToTheCurrentFolder)
{
    carregaNFe(nfeEvento());
    m_componente.EventoNFe() = eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento)});
    // The current folder belongs to the whole process; left changed, it would affect later tests
    // and point into a folder that the fixture removes.
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    try {
        m_danfe.ImprimirEVENTOPDF();
    } catch (...) {
        // The old folder is restored on the way out of an exception as well, which then goes on to
        // GoogleTest as a failure.
        QDir::setCurrent(antes);
        throw;
    }
    QDir::setCurrent(antes);
    // Looked up by its full path, as the current folder is already the old one again. 110111 and
    // 01 are the cancellation's type and sequence.
    EXPECT_TRUE(QFile::exists(m_dir.filePath(s("110111") + kChaveEvento + s("01-procEventoNFe.pdf"))));
}

TEST_F(DANFeEvento, NoComponentOrNoEventIsRefusedAndNoFileWritten)
{
    // Set before the calls, so that a file written in spite of the refusal would land where the
    // last check looks.
    m_danfe.SetPathPDF(m_dir.path());
    // Returns the exception's message, or an empty text when the call went through, so a missing
    // refusal shows up as a difference in the comparison. Exceptions of other types are not
    // caught.
    const auto mensagem = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EZvNFeException& e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([this] { m_danfe.ImprimirEVENTOPDF(); }), s("Nenhum componente NF-e associado ao DANFE."));
    EXPECT_EQ(mensagem([this] { m_danfe.ImprimirINUTILIZACAO(); }), s("Nenhum componente NF-e associado ao DANFE."));
    // The component is linked but its event list is still empty, which moves the refusal from the
    // first message to the second.
    m_danfe.SetZvNFe(&m_componente);
    EXPECT_EQ(mensagem([this] { m_danfe.ImprimirEVENTOPDF(); }), s("Nenhum evento para imprimir."));
    // The preview is refused with the same message as the PDF, so no window is left waiting to be
    // closed.
    EXPECT_EQ(mensagem([this] { m_danfe.ImprimirEVENTO(); }), s("Nenhum evento para imprimir."));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DANFeEvento, ThePreviewShowsOneSheetPerEvent)
{
    carregaNFe(nfeEvento());
    m_componente.EventoNFe() = eventosDe({eventoRegistrado(TpcnTpEvento::teCancelamento),
                                          eventoRegistrado(TpcnTpEvento::teCCe)});
    // The preview is opened by the action passed in, and the helper hands back the title and page
    // count it saw while closing it.
    const TPreviaVista vista = FechaPreviaAoAbrir([this] { m_danfe.ImprimirEVENTO(); });
    EXPECT_EQ(vista.titulo, s("Visualizar EVENTO"));
    EXPECT_EQ(vista.paginas, 2);
    const TPreviaVista inut = FechaPreviaAoAbrir([this] { m_danfe.ImprimirINUTILIZACAO(); });
    // A voiding's preview bears the same title as the events'; only the page count tells the two
    // apart here.
    EXPECT_EQ(inut.titulo, s("Visualizar EVENTO"));
    EXPECT_EQ(inut.paginas, 1);
}

} // namespace
