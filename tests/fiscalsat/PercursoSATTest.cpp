// The shop's road to a SAT CF-e, as its users walk it: the launcher's "SAT CF-e" opens the
// control window, whose "Configurações" set the simulated device up ("Testar comunicação com o
// SAT" answered); an order sent to the cash is invoiced there, "Receber", cash, "SAT", the draft
// in its window, "Transmitir": issued "EM", its extract on the roll printer's file and as a PDF
// whose QR and key zbarimg reads back; the receiving concluded; then the launcher again,
// "Cancelar  último CF-e", asked and answered: "CN", and its cancellation extract.
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/FrmLancDin.h"
#include "invoicing/FrmPgtFatura.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "devices/CaixasSAT.h"
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/FrmConfigSAT.h"
#include "fiscal/sat/FrmCtrSAT.h"
#include "fiscal/comum/FrmInfoPreencheNF.h"
#include "fiscal/sat/FrmPrepDocSAT.h"
#include "principal/FrmBotoes.h"
#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/SimuladorSat.h"
#include "ui/ModeloConsulta.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What zbarimg reads on the PDF's pages ("QR-Code:...", "CODE-128:...").
QStringList simbolosPercurso(const QString& pdf)
{
    QTemporaryDir paginas;
    Pdf::Roda(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf, paginas.filePath(QStringLiteral("p"))});
    QStringList r;
    for (const QString& pgm : QDir(paginas.path()).entryList({QStringLiteral("p*.pgm")}, QDir::Files, QDir::Name))
        r << Pdf::Roda(QStringLiteral("zbarimg"), {QStringLiteral("-q"), paginas.filePath(pgm)}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}

} // namespace

TEST(PercursoSAT, DoLancadorAoCFeEmitidoECancelado)
{
    TTesteBanco b;
    TSimuladorSat sim;
    TCaixasSATRoteiro caixas;
    TLigaCaixasSAT liga{caixas};
    QTemporaryDir pasta;
    FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal);
    Instalacao::GravaConfig(QStringLiteral("SAT/CNPJSoftwareHouse"), QStringLiteral("16716114000172"));
    b.dm->bCancelaRandom = true;
    b.dm->iCodLogado = -1; // the built-in user of a shop with no users yet: every right
    b.Sql(s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_NFCE = 'NIMP', CM_IMP_SAT = 'NIMP'"));
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
            "VALUES (60, 'Caixa da frente', 'A', 'A', 'N')"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
    b.dm->iCodCxaSel = 60;
    FixturaNFe::Ordem(*b.dm, 7);
    FixturaNFe::PecaOrdem(*b.dm, 71, 7, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 2, 10.5, 21);
    FixturaNFe::FechaOrdem(*b.dm, 7, 0);
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA', CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 7"));
    const QString bobina = pasta.filePath(QStringLiteral("bobina.prn"));

    // The launcher's "SAT CF-e", and from its window the settings.
    TFrmBotoes botoes(*b.dm);
    QAction* item = botoes.ItemMenu(s("PopCtrNF"), s("btnCtrSAT"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), s("SAT CF-e"));
    bool vistoControle = false, vistasConfiguracoes = false;
    QuandoAbrir<TFrmCtrSAT>([&](TFrmCtrSAT* ctr) {
        vistoControle = true;
        EXPECT_EQ(ctr->windowTitle(), s("CONTROLE DE SAT CF-e"));
        EXPECT_EQ(ctr->Grid->rowCount(), 0);
        QuandoAbrir<TFrmConfigSAT>([&](TFrmConfigSAT* w) {
            vistasConfiguracoes = true;
            DigitaEm(w->CM_COD_ATIV, TSimuladorSat::CodigoAtivacao());
            w->sArquivoDLL = TSimuladorSat::Biblioteca();
            w->BtnDLL->click();
            w->CM_REG_TRI->setCurrentIndex(w->CM_REG_TRI->findData(QStringLiteral("3")));
            w->RbBobina->setChecked(true);
            DigitaEm(w->CM_CMH_IMP_BOB, bobina);
            b.msg.ditas.clear();
            w->BtnTestar->click();
            EXPECT_EQ(b.msg.Textos(), QStringList{s("Comunicação estabelecida.")});
            b.msg.respostas = {true};
            w->BtnSalvar->click();
            EXPECT_EQ(b.msg.Textos().last(), s("Deseja salvar as configurações?"));
            w->close();
        });
        ctr->BtnConfiguracoes->click();
        ctr->BtnFechar->click();
    });
    item->trigger();
    ASSERT_TRUE(vistoControle);
    ASSERT_TRUE(vistasConfiguracoes);
    const TCfgSAT cfg = TConfigSAT::Le(*b.dm);
    ASSERT_FALSE(cfg.bNovo);
    EXPECT_EQ(cfg.sModImp, QStringLiteral("BOB80"));
    EXPECT_EQ(cfg.sCaminhoDLL, TSimuladorSat::Biblioteca());

    // The cash: the order invoiced, received in cash, its CF-e made and sent from receiving.
    std::unique_ptr<QDialog> janela;
    auto* caixa = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm);
    ASSERT_TRUE(caixa);
    caixa->TimerStartTimer();
    ASSERT_EQ(caixa->Caixa().Enviados().rowCount(), 1);
    int iCodSAT = -1;
    bool vistoRecebimento = false, vistaPreparacao = false, vistoAviso = false;
    QuandoAbrir<TFrmFatura>([&](TFrmFatura* f) {
        QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
            vistoRecebimento = true;
            QuandoAbrir<TFrmLancDin>([](TFrmLancDin* d) {
                DigitaEm(d->EdtValor, s("21"));
                QTest::keyClick(d->EdtValor, Qt::Key_Return);
            });
            w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
            w->Dinheiro1->trigger();
            QuandoAbrir<TFrmPrepDocSAT>([&](TFrmPrepDocSAT* p) {
                vistaPreparacao = true;
                iCodSAT = p->CodSAT();
                EXPECT_EQ(p->GridProdutos->model()->rowCount(), 1);
                EXPECT_EQ(p->GridPagamentos->model()->rowCount(), 1);
                b.msg.ditas.clear();
                // Sent past the draft's remarks, if any, and printed.
                b.msg.respostas = {true, true};
                p->BtnTransmitir->click();
                p->sCaminhoPDF = pasta.filePath(QStringLiteral("extrato"));
                p->BtnSalvarPDF->click();
                p->BtnFechar->click();
            });
            b.msg.ditas.clear();
            b.msg.respostas = {true, false, false}; // the products, no services, the buyer not identified
            // A new shop has no SAT fill-in defaults yet: it is offered to make them, and goes on.
            QuandoAbrir<TFrmInfoPreencheNF>([&](TFrmInfoPreencheNF* i) {
                vistoAviso = i->bSAT;
                i->BtnDepois->click();
            });
            w->BtnSat->click();
            b.msg.ditas.clear();
            b.msg.respostas = {true};
            w->BtnConcluir->click();
            EXPECT_EQ(b.msg.Textos().value(0), s("Deseja concluir o recebimento agora?"));
        });
        f->btnConcluir->click(); // "Receber"
    });
    caixa->BtnFaturar->click();
    ASSERT_TRUE(vistoRecebimento);
    ASSERT_TRUE(vistaPreparacao) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistoAviso);
    ASSERT_GT(iCodSAT, 0);
    const auto cfe = [&] { return b.Linha(s("SELECT * FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}); };
    ASSERT_EQ(cfe().value(s("CM_STA_TUS")).toString().trimmed(), s("EM")) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {cfe().value(s("CM_COD_FATURA"))}).toString().trimmed(),
              s("EM"));
    const QString chave = cfe().value(s("CM_CHA_VE")).toString().trimmed().mid(3);
    const QString qr = ExtratoSAT::GeraQRCode(cfe().value(s("CM_XML_SAT")).toString(), chave, QString());
    // The roll's bytes: the extract with its QR text; the PDF's pictures read back.
    QFile rolo(bobina);
    ASSERT_TRUE(rolo.open(QIODevice::ReadOnly));
    const QString texto = Codificacao::DeWindows1252(rolo.readAll());
    EXPECT_TRUE(texto.contains(s("CUPOM FISCAL ELETRONICO - SAT")));
    EXPECT_TRUE(texto.contains(qr));
    const QStringList lidos = simbolosPercurso(pasta.filePath(QStringLiteral("extrato.PDF")));
    EXPECT_TRUE(lidos.contains(s("QR-Code:") + qr)) << lidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lidos.contains(s("CODE-128:") + chave)) << lidos.join(QLatin1Char('\n')).toStdString();

    // The launcher again: "Cancelar  último CF-e", asked first, then its cancellation extract.
    bool vistoCancelamento = false;
    QuandoAbrir<TFrmCtrSAT>([&](TFrmCtrSAT* ctr) {
        vistoCancelamento = true;
        ASSERT_EQ(ctr->Grid->rowCount(), 1);
        ctr->Grid->setCurrentCell(0, 0);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        ctr->BtnCancelar->click();
        EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Deseja cancelar o último SAT CF-e emitido: Nº 000001, valor R$ 21,00")))
            << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.msg.Textos().last(), s("O ultímo SAT CF-e foi cancelado com sucesso."));
        EXPECT_EQ(ctr->Grid->item(0, 5)->text(), s("CANCELADO"));
        ctr->sCaminhoPDF = pasta.filePath(QStringLiteral("cancelado"));
        ctr->BtnSalvarPDF->click();
        ctr->BtnFechar->click();
    });
    item->trigger();
    ASSERT_TRUE(vistoCancelamento);
    EXPECT_EQ(cfe().value(s("CM_STA_TUS")).toString().trimmed(), s("CN"));
    const QString canc = cfe().value(s("CM_XML_CANCELA")).toString();
    const QString chaveCanc = ExtratoSAT::ChaveCancelamento(canc);
    const QString textoCanc = Pdf::Texto(pasta.filePath(QStringLiteral("cancelado.PDF")));
    EXPECT_TRUE(textoCanc.contains(s("DADOS DO CUPOM FISCAL ELETRONICO DE"))) << textoCanc.toStdString();
    const QStringList lidosCanc = simbolosPercurso(pasta.filePath(QStringLiteral("cancelado.PDF")));
    EXPECT_TRUE(lidosCanc.contains(s("CODE-128:") + chaveCanc)) << lidosCanc.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lidosCanc.contains(s("QR-Code:") + ExtratoSAT::GeraQRCodeCanc(chaveCanc, canc, QString())))
        << lidosCanc.join(QLatin1Char('\n')).toStdString();
}
