// The staff windows' smaller prints against a real database, read back from their PDF: the time
// bank of a period, the three advance prints, and the payments control printed and mailed to a
// loopback SMTP server.
#include "core/Texto.h"
#include "core/Utf8.h"
#include "online/FrmEnviodeEmail.h"
#include "principal/FrmBotoes.h"
#include "reports/Relatorio.h"
#include "staff/BancoHoras.h"
#include "staff/CtrPgtFun.h"
#include "staff/FrmBancoHoras.h"
#include "staff/FrmDMLancVale.h"
#include "staff/FrmLancVale.h"
#include "staff/LancFolha.h"
#include "staff/PagtoProf.h"
#include "staff/Vales.h"
#include "support/Ambiente.h"
#include "support/ContaSmtp.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"
#include "support/ServidorSmtp.h"
#include "support/TextoPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class ImpressoesStaff : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_GAN_HOR) VALUES (1, 'JOAO SILVA', 'JOAO', 20)"));
    }
    void vale(int cod, const char* data, double valor, int bco = 1)
    {
        b.Sql(s("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_ESP_CIE, CM_PAG_POR, CM_COD_BCO) "
                "VALUES (?, 1, ?, ?, 'DINHEIRO', 'CAIXA', ?)"),
              {cod, QDate::fromString(s(data), Qt::ISODate), valor, bco});
    }
};

} // namespace

// The time bank's print lists the window's entries of the period, with the period and the total
// as shown; an entry of another month stays out.
TEST_F(ImpressoesStaff, TheTimeBankPrintHasThePeriodsEntriesAndTotal)
{
    TBancoHoras bh(*b.dm);
    ASSERT_GT(bh.Lanca(1, QDate(2026, 3, 2), s("08:30"), s("SABADO")), 0);
    ASSERT_GT(bh.Lanca(1, QDate(2026, 3, 20), s("-0:30"), s("SAIDA CEDO")), 0);
    ASSERT_GT(bh.Lanca(1, QDate(2026, 4, 1), s("01:00"), s("ABRIL")), 0);
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(s("horas.pdf"));
    bool abriu = false;
    QuandoAbrir<TFrmLancBcoHora>([&](TFrmLancBcoHora* w) {
        abriu = true;
        w->TimerSelFun->stop();
        w->EscolheProfissional = [] { return 1; };
        w->TimerSelFunTimer();
        w->DtpInicio->setDate(QDate(2026, 3, 1));
        w->DtpTermino->setDate(QDate(2026, 3, 31));
        w->Filtra();
        ASSERT_EQ(w->Grade->rowCount(), 2);
        EXPECT_EQ(w->LblTotal->text(), s("160,00"));
        EXPECT_TRUE(ImprimePreviaEmPDF([&] { w->Btnprint->click(); }, pdf));
        w->reject();
    });
    botoes.Botao(s("btnbcohoras"))->click();
    ASSERT_TRUE(abriu);
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"BANCO DE HORAS", "JOAO SILVA", "01/03/2026", "31/03/2026", "08:30", "-00:30", "170,00", "-10,00", "160,00", "SABADO",
                          "SAIDA CEDO", "08:00"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(s("ABRIL")));
}

// The advance's receipt declares the amount with its words; "Vales do mês" is the window's list
// with the month's total, its period printed only under the month filter; the blank one prints
// without a professional; the two others refuse an empty list.
TEST_F(ImpressoesStaff, TheThreeAdvancePrints)
{
    vale(1, "2026-03-05", 1234.50);
    vale(2, "2026-03-20", 50);
    vale(3, "2025-03-10", 70);
    QTemporaryDir dir;
    TFrmDMLancVale sel(*b.dm);
    sel.bSelecionado = true;
    sel.iCodFun = 1;
    sel.iCodVal = 1;
    ASSERT_TRUE(sel.GerarPDF(dir.filePath(s("sel")))) << sel.Erro().toStdString();
    const QString t1 = TextoPdf(TRelatorio::CaminhoPDF(dir.filePath(s("sel")))).simplified();
    EXPECT_TRUE(t1.contains(s("Eu, JOAO SILVA, declaro ter recebido o adiantamento salarial (vale) no valor de R$ 1.234,50 (")))
        << t1.toStdString();
    // The words are extenso's own, as the program writes them anywhere.
    const QString palavras = Texto::extenso(1234.50, b.msg);
    ASSERT_FALSE(palavras.isEmpty());
    EXPECT_TRUE(t1.contains(s("(") + palavras.simplified() + s(") na data de 05/03/2026."))) << t1.toStdString();

    TFrmDMLancVale branco(*b.dm);
    branco.bEmBranco = true;
    ASSERT_TRUE(branco.GerarPDF(dir.filePath(s("branco"))));
    EXPECT_TRUE(TextoPdf(TRelatorio::CaminhoPDF(dir.filePath(s("branco")))).contains(s("declaro ter recebido o adiantamento salarial")));

    struct Caso {
        const char* nome;
        bool bSoMes;
        bool bPeriodo;
        QStringList valores;
        QStringList fora;
    };
    const Caso casos[] = {
        {"month filter: March 2026 and its period", true, true, {s("1.234,50"), s("50,00")}, {s("70,00")}},
        {"every advance, the period covered", false, false, {s("1.234,50"), s("50,00"), s("70,00")}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        bool abriu = false;
        const QString pdf = dir.filePath(s(k.bSoMes ? "mes.pdf" : "todos.pdf"));
        QuandoAbrir<TFrmLancVale>([&](TFrmLancVale* w) {
            abriu = true;
            w->TimerSelFun->stop();
            w->EscolheProfissional = [] { return 1; };
            w->TimerSelFunTimer();
            w->Comboxmes->setCurrentIndex(2);
            w->CmbAno->setCurrentText(s("2026"));
            w->ChkSoMes->setChecked(k.bSoMes);
            EXPECT_EQ(w->LblTotal->text(), s("1.284,50"));
            EXPECT_TRUE(ImprimePreviaEmPDF([&] { w->cxButton2->click(); }, pdf));
            w->reject();
        });
        TFrmBotoes botoes(*b.dm, nullptr, true);
        botoes.Botao(s("btnvale"))->click();
        ASSERT_TRUE(abriu);
        const QString texto = TextoPdf(pdf);
        for (const QString& v : k.valores)
            EXPECT_TRUE(texto.contains(v)) << v.toStdString() << "\n" << texto.toStdString();
        for (const QString& v : k.fora)
            EXPECT_FALSE(texto.contains(v)) << v.toStdString();
        EXPECT_TRUE(texto.contains(s("1.284,50")));
        EXPECT_EQ(texto.contains(s("01/03/2026")) && texto.contains(s("31/03/2026")), k.bPeriodo) << texto.toStdString();
    }

    // Without advances: the blank one prints, the others refuse.
    b.Sql(s("DELETE FROM TAB_CAD_VAL"));
    bool abriu = false;
    QuandoAbrir<TFrmLancVale>([&](TFrmLancVale* w) {
        abriu = true;
        w->TimerSelFun->stop();
        w->EscolheProfissional = [] { return 1; };
        w->TimerSelFunTimer();
        w->cxButton3->click();
        w->cxButton2->click();
        EXPECT_TRUE(ImprimePreviaEmPDF([&] { w->cxButton1->click(); }, dir.filePath(s("vazio.pdf"))));
        w->reject();
    });
    TFrmBotoes botoes(*b.dm, nullptr, true);
    botoes.Botao(s("btnvale"))->click();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(b.msg.Textos().count(s("Nenhum vale para ser impresso.")), 2);
}

// "Imprimir" previews the control; "Enviar por e-mail": its PDF attached, fixed, to the kind's standard mail, sent to the
// loopback server, and the file gone afterwards.
TEST_F(ImpressoesStaff, ThePaymentsControlIsMailedAsItsPdf)
{
    b.msg.respostas = {true};
    TCadLancFolha(*b.dm).PadraoZavor();
    const QDate hoje = b.dm->DataServidor();
    TPagtoProf p(*b.dm);
    p.DefineProfissional(1);
    p.DefineReferencia(hoje.month(), hoje.year());
    b.msg.respostas = {true};
    ASSERT_TRUE(p.Novo(TTipoPagto::Decimo));
    ASSERT_TRUE(p.AlteraValor(p.Lancamentos().at(0).iCodCtr, 321.09));
    for (const auto& l : p.Lancamentos().mid(1))
        p.AlteraValor(l.iCodCtr, 0);
    TPagtoProf::TLancar l;
    l.iCodBco = 1;
    l.sMeio = s("DINHEIRO");
    l.data = hoje;
    ASSERT_TRUE(p.Lanca(l));

    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(b, srv, s("tpCtrPgtFun"), s("PAGAMENTOS DOS PROFISSIONAIS"), s("Segue o controle."));
    QString anexo;
    bool fixo = false;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
        if (envio->Anexos().size() == 1) {
            anexo = envio->Anexos().at(0)->caminho;
            fixo = envio->Anexos().at(0)->bNaoRemover;
        }
        EXPECT_EQ(envio->EdtAssunto->text(), s("PAGAMENTOS DOS PROFISSIONAIS"));
        envio->EdtPara->setText(s("contador@escritorio.test"));
        envio->BtnEnviar->click();
        if (envio->isVisible())
            envio->reject();
    });
    bool abriu = false;
    QTemporaryDir dir;
    const QString previa = dir.filePath(s("previa.pdf"));
    QuandoAbrir<TFrmCtrPgtFun>([&](TFrmCtrPgtFun* w) {
        abriu = true;
        ASSERT_EQ(w->DbGridHist->rowCount(), 1);
        // "Imprimir": the same list in the print preview.
        EXPECT_TRUE(ImprimePreviaEmPDF([&] { w->BtnImprimir->click(); }, previa));
        w->BtnEmail->click();
        w->reject();
    });
    TFrmBotoes botoes(*b.dm, nullptr, true);
    botoes.Botao(s("BtnCtrPgtFun"))->click();
    ASSERT_TRUE(abriu);
    EXPECT_TRUE(QFileInfo(anexo).fileName().startsWith(s("PAGTOSPROF"))) << anexo.toStdString();
    EXPECT_TRUE(fixo);
    EXPECT_FALSE(QFileInfo::exists(anexo));
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"contador@escritorio.test"});
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0"));
    const QString texto = TextoPdf(previa);
    EXPECT_TRUE(texto.contains(s("JOAO SILVA")) && texto.contains(s("321,09"))) << texto.toStdString();
}
