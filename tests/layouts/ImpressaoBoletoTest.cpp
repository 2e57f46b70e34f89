// The slip component's print and mail interface without a database: the two-way link with its
// print component and the one-way mail link, both cleared when a partner goes; the outputs with
// their filters and settings given back; the component's checks and texts; the e-mail as the mail
// component is handed it; the standard instruction lines of a title.
#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"
#include "layouts/boleto/ImpressaoBoleto.h"
#include "support/BoletoDeTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace impressao_boleto_teste {

// A print component that records what it is asked to print; it writes the file of a PDF or HTML
// output so a mail has something to attach.
class TImpressoraTeste : public TDUDuRozideFCClass {
public:
    struct Chamada {
        TDUDuRozideFCFiltro filtro;
        bool preview, setup;
        QString impressora, arquivo;
        int titulos;
    };
    QList<Chamada> chamadas;
    bool bFalha = false;

    void Imprimir() override
    {
        TDUDuRozideFCClass::Imprimir();
        chamadas << Chamada{Filtro, MostrarPreview, MostrarSetup, PrinterName, NomeArquivo(), DUDuRozide()->ListadeBoletos.Count()};
        if (bFalha)
            throw TErroBoleto(s("impressora sem papel"));
        if (Filtro != TDUDuRozideFCFiltro::fiNenhum) {
            QFile f(NomeArquivo());
            if (f.open(QIODevice::WriteOnly))
                f.write(Filtro == TDUDuRozideFCFiltro::fiPDF ? "%PDF-1.4" : "<html></html>");
        }
    }
};

class TMailTeste : public TZvMail {
public:
    QStringList para, cc, corpo, texto, anexos, nomes, passos;
    QString assunto;
    void Clear() override { passos << s("Clear"); }
    void AddAddress(const QString& e, const QString&) override { para << e; }
    void setSubject(const QString& a) override { assunto = a; }
    void setBody(const QStringList& l) override { corpo = l; }
    void setAltBody(const QStringList& l) override { texto = l; }
    void ClearAttachments() override { passos << s("ClearAttachments"); }
    void AddAttachment(const QString& a, const QString& n) override
    {
        anexos << a;
        nomes << n;
    }
    void AddCC(const QString& e, const QString&) override { cc << e; }
    void Send() override { passos << s("Send"); }
};

void Prepara(TDUDuRozide& b) { BoletoParaImprimir(b); }

TEST(ImpressaoBoleto, LigacoesNosDoisSentidos)
{
    TDUDuRozide a, b;
    TImpressoraTeste p, q;
    a.setDUDuRozideFC(&p);
    EXPECT_EQ(p.DUDuRozide(), &a);
    q.setDUDuRozide(&a); // the print side takes a: p lets go
    EXPECT_EQ(a.DUDuRozideFC(), &q);
    EXPECT_EQ(p.DUDuRozide(), nullptr);
    b.setDUDuRozideFC(&q); // b takes q: a lets go
    EXPECT_EQ(a.DUDuRozideFC(), nullptr);
    EXPECT_EQ(q.DUDuRozide(), &b);
    q.setDUDuRozide(nullptr);
    EXPECT_EQ(b.DUDuRozideFC(), nullptr);
    {
        TImpressoraTeste curta;
        a.setDUDuRozideFC(&curta);
    }
    EXPECT_EQ(a.DUDuRozideFC(), nullptr);
    {
        auto c = std::make_unique<TDUDuRozide>();
        c->setDUDuRozideFC(&p);
        c.reset();
        EXPECT_EQ(p.DUDuRozide(), nullptr);
    }
    {
        TMailTeste mail;
        a.setMAIL(&mail);
        b.setMAIL(&mail);
        EXPECT_EQ(a.MAIL(), &mail);
    }
    EXPECT_EQ(a.MAIL(), nullptr);
    EXPECT_EQ(b.MAIL(), nullptr);
    TMailTeste fica;
    {
        TDUDuRozide c;
        c.setMAIL(&fica);
    } // the mail outlives the component without a link to it
    EXPECT_EQ(p.About(), s("DUDuRozideFCClass"));
}

// Each output under its filter, with no preview, set-up or printer, and the settings given back
// after it (after a failure too); a folder for a name gets "boleto.pdf"; the defaults read.
TEST(ImpressaoBoleto, SaidasComSeuFiltro)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    Prepara(b);
    TImpressoraTeste p;
    b.setDUDuRozideFC(&p);
    p.PrinterName = s("HP");
    p.setNomeArquivo(pasta.path() + s("/"));
    b.GerarPDF();
    b.GerarHTML();
    b.Imprimir();
    p.bFalha = true;
    EXPECT_THROW(b.GerarPDF(), TErroBoleto);
    ASSERT_EQ(p.chamadas.size(), 4);
    const QString pdf = pasta.path() + s("/boleto.pdf");
    EXPECT_EQ(p.chamadas[0].filtro, TDUDuRozideFCFiltro::fiPDF);
    EXPECT_EQ(p.chamadas[0].arquivo, pdf);
    EXPECT_FALSE(p.chamadas[0].preview);
    EXPECT_FALSE(p.chamadas[0].setup);
    EXPECT_EQ(p.chamadas[0].impressora, QString());
    EXPECT_EQ(p.chamadas[1].filtro, TDUDuRozideFCFiltro::fiHTML);
    EXPECT_EQ(p.chamadas[2].filtro, TDUDuRozideFCFiltro::fiNenhum);
    EXPECT_TRUE(p.chamadas[2].preview);
    EXPECT_EQ(p.chamadas[2].impressora, s("HP"));
    EXPECT_EQ(p.chamadas[2].titulos, 1);
    EXPECT_EQ(p.Filtro, TDUDuRozideFCFiltro::fiNenhum); // given back after the failure
    EXPECT_TRUE(p.MostrarPreview);
    EXPECT_TRUE(p.MostrarSetup);
    EXPECT_EQ(p.PrinterName, s("HP"));
    EXPECT_TRUE(QFile::exists(pdf));

    TImpressoraTeste d;
    const QString programa = TDUDuRozideFCClass::PastaDoPrograma();
    EXPECT_EQ(d.NomeArquivo(), programa + s("/"));
    d.setNomeArquivo(s("  saida.pdf "));
    EXPECT_EQ(d.NomeArquivo(), programa + s("/saida.pdf"));
    for (const int n : {0, -3}) {
        d.setNumCopias(n);
        EXPECT_EQ(d.NumCopias(), 1);
    }
    d.setNumCopias(3);
    EXPECT_EQ(d.NumCopias(), 3);
    EXPECT_EQ(d.DirLogo(), programa + s("/Logos"));
    d.setDirLogo(s(" /opt/logos/ "));
    EXPECT_EQ(d.DirLogo(), s("/opt/logos"));
    d.setDirLogo(s("C:\\logos\\"));
    EXPECT_EQ(d.DirLogo(), s("C:\\logos"));
    d.setDirLogo(pasta.path());
    b.setDUDuRozideFC(&d);
    EXPECT_EQ(d.ArquivoLogo(), pasta.path() + s("/756.bmp"));
    QFile logo(d.ArquivoLogo());
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("BM-logo");
    logo.close();
    QByteArray img;
    d.CarregaLogo(img, 1);
    EXPECT_EQ(img, QByteArray("BM-logo"));
    d.OnObterLogo = [](QByteArray& i, int banco) { i = QByteArray::number(banco); };
    d.CarregaLogo(img, 341);
    EXPECT_EQ(img, QByteArray("341"));
}

TEST(ImpressaoBoleto, TextosDasRecusas)
{
    const auto texto = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const TErroBoleto& e) {
            return e.Mensagem();
        }
        return QString();
    };
    TDUDuRozide b;
    Prepara(b);
    TImpressoraTeste p;
    EXPECT_EQ(texto([&] { b.Imprimir(); }), s("Nenhum componente \"DUDuRozideFC\" associado"));
    EXPECT_EQ(texto([&] { b.GerarPDF(); }), s("Nenhum componente \"DUDuRozideFC\" associado"));
    EXPECT_EQ(texto([&] { b.EnviarEmail(s("a@b.c"), s("x"), nullptr, true); }), s("Componente VAZuDevo não associado"));
    TMailTeste mail;
    b.setMAIL(&mail);
    EXPECT_EQ(texto([&] { b.EnviarEmail(s("a@b.c"), s("x"), nullptr, true); }), s("Nenhum componente \"DUDuRozideFC\" associado"));
    EXPECT_EQ(texto([&] { p.Imprimir(); }), s("Componente não está associado a DUDuRozide"));
    TDUDuRozide vazio;
    Prepara(vazio);
    vazio.ListadeBoletos.Clear();
    vazio.setDUDuRozideFC(&p);
    EXPECT_EQ(texto([&] { vazio.GerarHTML(); }), s("Lista de Boletos está vazia"));
    TDUDuRozide semBanco;
    semBanco.setDUDuRozideFC(&p);
    EXPECT_EQ(texto([&] { semBanco.Imprimir(); }), s("Banco não definido, impossivel listar boleto"));
}

// The mail as it is handed: the addresses split, subject, body and its plain form, the slips'
// PDF (or HTML) generated and attached under its file name, copies and further files, then sent.
TEST(ImpressaoBoleto, EmailComOsBoletosAnexados)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    Prepara(b);
    TImpressoraTeste p;
    TMailTeste mail;
    b.setDUDuRozideFC(&p);
    b.setMAIL(&mail);
    p.setNomeArquivo(pasta.filePath(s("boletos.pdf")));
    const QStringList corpo{s("<p>Segue o <b>boleto</b>"), s("da oficina</p>")};
    const QStringList cc{s("contador@x.com")}, anexos{s("/tmp/nota.xml")};
    b.EnviarEmail(s("ana@x.com; \"rui;dono@x.com\""), s("Boletos"), &corpo, true, &cc, &anexos);
    EXPECT_EQ(mail.para, (QStringList{s("ana@x.com"), s("rui;dono@x.com")}));
    EXPECT_EQ(mail.assunto, s("Boletos"));
    EXPECT_EQ(mail.corpo, corpo);
    EXPECT_EQ(mail.texto, (QStringList{s("Segue o boleto"), s("da oficina")}));
    EXPECT_EQ(mail.anexos, (QStringList{pasta.filePath(s("boletos.pdf")), s("/tmp/nota.xml")}));
    EXPECT_EQ(mail.nomes.first(), s("boletos.pdf"));
    EXPECT_EQ(mail.cc, cc);
    EXPECT_EQ(mail.passos, (QStringList{s("Clear"), s("ClearAttachments"), s("Send")}));
    ASSERT_EQ(p.chamadas.size(), 1);
    EXPECT_EQ(p.chamadas[0].filtro, TDUDuRozideFCFiltro::fiPDF);

    mail.para.clear();
    p.setNomeArquivo(pasta.filePath(s("boletos.html")));
    b.EnviarEmail(s("ana@x.com, rui@x.com"), s("Boletos"), nullptr, false);
    EXPECT_EQ(mail.para, (QStringList{s("ana@x.com"), s("rui@x.com")}));
    EXPECT_EQ(p.chamadas.last().filtro, TDUDuRozideFCFiltro::fiHTML);
    EXPECT_EQ(ImpressaoBoleto::Enderecos(s("a@x.com;b,c@x.com")), (QStringList{s("a@x.com"), s("b,c@x.com")}));
}

TEST(ImpressaoBoleto, MensagensPadroesDoTitulo)
{
    const QDate venc(2025, 3, 10);
    const struct {
        const char* caso;
        std::function<void(TZvTitulo&)> prepara;
        QStringList linhas;
    } casos[] = {
        {"nada", [](TZvTitulo&) {}, {}},
        {"protesto úteis",
         [&](TZvTitulo& t) {
             t.DataProtesto = venc.addDays(5);
             t.TipoDiasProtesto = TZvTipoDiasIntrucao::diUteis;
         },
         {s("Protestar no 5 dia útil após o vencimento")}},
        {"protesto corridos", [&](TZvTitulo& t) { t.DataProtesto = venc.addDays(10); },
         {s("Protestar em 10 dias corridos após o vencimento")}},
        {"abatimento sem data", [](TZvTitulo& t) { t.ValorAbatimento = TMoeda::DeCentavos(123456); },
         {s("Conceder abatimento de R$ 1.234,56 para pagamento ate 10/03/2025")}},
        {"desconto com data",
         [&](TZvTitulo& t) {
             t.ValorDesconto = TMoeda::DeCentavos(500);
             t.DataDesconto = venc.addDays(-3);
         },
         {s("Conceder desconto de R$ 5,00 para pagamento até 07/03/2025")}},
        {"desconto por dia", [](TZvTitulo& t) { t.ValorDesconto = TMoeda::DeCentavos(50); },
         {s("Conceder desconto de R$ 0,50 por dia de antecipaçao")}},
        {"juros e multa no vencimento",
         [&](TZvTitulo& t) {
             t.ValorMoraJuros = TMoeda::DeCentavos(15);
             t.DataMoraJuros = venc;
             t.PercentualMulta = 2;
         },
         {s("Cobrar juros de R$ 0,15 por dia de atraso para pagamento a partir de 11/03/2025"),
          s("Cobrar Multa de R$ 3,00 a partir 11/03/2025")}},
        {"juros em percentual sem data",
         [](TZvTitulo& t) {
             t.setCodigoMora(s("2"));
             t.ValorMoraJuros = TMoeda::DeReais(2.5);
         },
         {s("Cobrar juros de 2,5% por dia de atraso")}},
        {"multa sem data", [](TZvTitulo& t) { t.PercentualMulta = 2; }, {s("Cobrar Multa de R$ 3,00 após o vencimento.")}},
        {"multa fixa",
         [](TZvTitulo& t) {
             t.PercentualMulta = 7.5;
             t.MultaValorFixo = true;
         },
         {s("Cobrar Multa de R$ 7,50 após o vencimento.")}},
        {"limite", [&](TZvTitulo& t) { t.DataLimitePagto = venc.addDays(30); }, {s("Não Receber após 30 dias")}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TDUDuRozide b;
        Prepara(b);
        TZvTitulo& t = b.ListadeBoletos[0];
        t.Vencimento = venc;
        t.ValorDocumento = TMoeda::DeCentavos(15000);
        k.prepara(t);
        QStringList l{s("primeira")};
        b.AdicionarMensagensPadroes(t, l);
        EXPECT_EQ(l, QStringList{s("primeira")} + k.linhas);
        b.ImprimirMensagemPadrao = false;
        QStringList nenhuma;
        b.AdicionarMensagensPadroes(t, nenhuma);
        EXPECT_TRUE(nenhuma.isEmpty());
        b.ImprimirMensagemPadrao = true;
    }
}

} // namespace impressao_boleto_teste
